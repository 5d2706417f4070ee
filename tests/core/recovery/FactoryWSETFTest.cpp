// The registration write factory: the model constants and weights, the command it makes
// from a history, and that the history's own table is never touched.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FactoryTestSupport.h"
#include "RegTableBuilder.h"
#include "core/recovery/FactoryWSETF_LX900DC.h"
#include "core/recovery/FactoryWSETF_LX900MBS.h"
#include "core/recovery/FactoryWSETF_LX900W.h"
#include "tests/core/registration/FailsWith.h"

namespace vonnet::test {
namespace {

// Checks three registration write factories against tables of expected values: their limits, the
// weight they give a unit by its device type, and the command they make from a history. A row of
// kModels pairs a factory with the numbers it must answer and also drives the Create tests. Those
// build a fresh history, let Create put in the unit's serial and fit the table, then read the
// command's bytes back. A header without a serial must fail, and one without a table must be
// written alone.
struct ModelCase {
    std::string name;
    std::shared_ptr<const FactoryWSETF> factory;
    std::uint32_t chunkSize, maxGroups, remoteUnitLimit, remoteNumbersPerGroup, repeaterLimit,
        repeatersPerGroup;
};

// The numbers are typed out in the member order of ModelCase: 7 groups of 32 make the DC's 224,
// but the W's unit limit of 100 is far below 10 groups of 100.
const std::vector<ModelCase> kModels = {
    {"LX900W", std::make_shared<FactoryWSETF_LX900W>(), 2048, 10, 100, 100, 100, 10},
    {"LX900DC", std::make_shared<FactoryWSETF_LX900DC>(), 512, 7, 224, 32, 105, 15},
    {"LX900MBS", std::make_shared<FactoryWSETF_LX900MBS>(), 2048, 4, 20, 20, 20, 5},
};

class ModelConstants : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelConstants, AreTheModelsOwn) {
    const ModelCase& c = GetParam();
    EXPECT_EQ(c.factory->ChunkSize(), c.chunkSize);
    EXPECT_EQ(c.factory->MaxGroups(), c.maxGroups);
    EXPECT_EQ(c.factory->RemoteUnitLimit(), c.remoteUnitLimit);
    EXPECT_EQ(c.factory->RemoteNumbersPerGroup(), c.remoteNumbersPerGroup);
    EXPECT_EQ(c.factory->RepeaterLimit(), c.repeaterLimit);
    EXPECT_EQ(c.factory->RepeatersPerGroup(), c.repeatersPerGroup);
}

INSTANTIATE_TEST_SUITE_P(Models, ModelConstants, ::testing::ValuesIn(kModels),
                         [](const auto& param) { return param.param.name; });

struct WeightCase {
    unsigned type;
    std::uint32_t w, dc, mbs;
};

class RemoteWeight : public ::testing::TestWithParam<WeightCase> {};

TEST_P(RemoteWeight, FollowsTheDeviceTypeOfTheSerial) {
    const WeightCase& c = GetParam();
    // The other bits of the serial play no part.
    for (const std::uint32_t other : {0u, 0x1FFFFu, 0xFF000000u | 0x1234u}) {
        const RegRemote remote(RemoteBlock(1, SerialOfType(c.type, other)));
        EXPECT_EQ(FactoryWSETF_LX900W().RemoteWeight(remote), c.w) << other;
        EXPECT_EQ(FactoryWSETF_LX900DC().RemoteWeight(remote), c.dc) << other;
        EXPECT_EQ(FactoryWSETF_LX900MBS().RemoteWeight(remote), c.mbs) << other;
    }
}

// Types 63 and 97 tell the models apart: 63 counts on the W alone, and 97 takes two numbers on the
// DC but one elsewhere. Several zeros sit right beside accepted types (62 and 64 around 63, 95
// between 94 and 96, 100 after 99), so a range check that is one too wide fails.
INSTANTIATE_TEST_SUITE_P(
    Types, RemoteWeight,
    ::testing::Values(WeightCase{63, 1, 0, 0}, WeightCase{92, 1, 1, 1}, WeightCase{93, 1, 1, 1},
                      WeightCase{94, 1, 1, 1}, WeightCase{96, 2, 2, 2}, WeightCase{97, 1, 2, 1},
                      WeightCase{98, 2, 2, 2}, WeightCase{99, 1, 1, 1},
                      // Base units, types without a model, and the edges.
                      WeightCase{0, 0, 0, 0}, WeightCase{41, 0, 0, 0}, WeightCase{81, 0, 0, 0},
                      WeightCase{62, 0, 0, 0}, WeightCase{64, 0, 0, 0}, WeightCase{95, 0, 0, 0},
                      WeightCase{100, 0, 0, 0}, WeightCase{127, 0, 0, 0}),
    [](const auto& param) { return "Type" + std::to_string(param.param.type); });

TEST(RemoteWeight, RecordTooShortForASerialWeighsNothing) {
    // Bytes 6 to 9 are missing: the serial reads as 0, a type no model accepts.
    const RegRemote remote(MakeBlock(8, 0xF8));
    // The W gives a weight to each type that any model in the cases above accepts, so it is the
    // strictest one to ask.
    EXPECT_EQ(FactoryWSETF_LX900W().RemoteWeight(remote), 0u);
}

// A history whose table the three models fit differently.
std::unique_ptr<SettingsHistory> HistoryWithTable() {
    auto history = HistoryWith("SETF", {{"DATA", "(decoded into Registration)"}});
    // 18 LX-934 at two numbers each need 36, more than the DC's 32 and the MBS's 20 but within the
    // W's 100. Twelve repeaters exceed the W's 10 and the MBS's 5 but not the DC's 15. The empty
    // group goes on all three models, and the fifth lies beyond the MBS's four.
    history->Registration = MakeTable({{12, Units(2, kLX961) + Units(18, kLX934)},
                                       {0, Units(3, kLX915)},
                                       {},
                                       {1, {kLX917}},
                                       {0, {kLX911}}});
    return history;
}

// Has to differ from kTableBaseSerial, or the tests could not tell the unit's serial from the one
// already in the table. Its four bytes differ from each other, so a wrong byte order shows.
constexpr std::uint32_t kUnitSerial = 0x50A03A7C;

class Create : public ::testing::TestWithParam<ModelCase> {};

TEST_P(Create, NeverChangesTheHistorysTable) {
    const auto history = HistoryWithTable();
    const Bytes before = BytesOf(history->Registration);
    const std::vector<GroupShape> shapeBefore = ShapeOf(history->Registration);

    // The const on history covers the pointer, not the object behind it, so a write through
    // *history would compile; the snapshots are what would catch it.
    const auto cmd = GetParam().factory->Create(*history, kUnitSerial);
    ASSERT_NE(cmd, nullptr);

    EXPECT_EQ(BytesOf(history->Registration), before);
    EXPECT_EQ(ShapeOf(history->Registration), shapeBefore);
    EXPECT_EQ(GetBaseSerial(history->Registration), kTableBaseSerial);
    // The empty group is gone on each model, so the equal snapshots above do not come from a fit
    // that had nothing to do.
    EXPECT_NE(cmd->data, before);
}

TEST_P(Create, WritesTheFittedTableNamingTheUnit) {
    const ModelCase& c = GetParam();
    const auto history = HistoryWithTable();
    const auto cmd = c.factory->Create(*history, kUnitSerial);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->name, "WSETF");
    EXPECT_EQ(cmd->chunkSize, c.chunkSize);
    EXPECT_FALSE(cmd->withSave);
    EXPECT_EQ(cmd->sent, 0u);

    RegInfoHeader expected = history->Registration;
    SetBaseSerial(expected, kUnitSerial);
    c.factory->FitToModel(expected);
    EXPECT_EQ(cmd->data, BytesOf(expected));

    RegInfoHeader written;
    ASSERT_NO_THROW(ParseRegistration(cmd->data, written));
    EXPECT_EQ(GetBaseSerial(written), kUnitSerial);
    EXPECT_EQ(ShapeOf(written), ShapeOf(expected));
    ExpectCountsMatch(written);
    // The header's bytes other than the serial and the count are carried unchanged.
    const Bytes& header = history->Registration.bytes();
    ASSERT_EQ(written.bytes().size(), header.size());
    for (std::size_t i = 0; i < header.size(); ++i) {
        // Byte 3 is the group count, which falls from 5 to 4 on the W and the DC and to 3 on the
        // MBS; bytes 4 to 7 are the serial.
        if (i < 3 || i > 7) {
            EXPECT_EQ(written.bytes()[i], header[i]) << i;
        }
    }
}

TEST_P(Create, FittedRegistrationIsWhatCreateWritesWithItsDrops) {
    const ModelCase& c = GetParam();
    const auto history = HistoryWithTable();
    std::vector<FitDrop> drops;
    const RegInfoHeader fitted = c.factory->FittedRegistration(*history, kUnitSerial, &drops);
    EXPECT_EQ(BytesOf(fitted), c.factory->Create(*history, kUnitSerial)->data);

    // Every block of the history's table is either written or accounted for by one drop.
    std::size_t remotesBefore = 0, remotesAfter = 0, remoteDrops = 0;
    for (const RegGroup& g : history->Registration.groups()) {
        remotesBefore += g.remotes().size();
    }
    for (const RegGroup& g : fitted.groups()) {
        remotesAfter += g.remotes().size();
    }
    std::vector<bool> groupLimit(history->Registration.groups().size(), false);
    for (const FitDrop& d : drops) {
        if (d.kind == FitDropKind::Group && d.reason == FitDropReason::GroupLimit) {
            groupLimit[d.group] = true;
        }
    }
    for (const FitDrop& d : drops) {
        remoteDrops += d.kind == FitDropKind::Remote ? 1 : 0;
    }
    for (std::size_t g = 0; g < groupLimit.size(); ++g) {
        // A group over the limit has one drop and none for its units, so those are counted in the
        // history's table, which d.group indexes. A group dropped as empty is not added: its units
        // already have drops of their own.
        if (groupLimit[g]) {
            remoteDrops += history->Registration.groups()[g].remotes().size();
        }
    }
    // On the MBS 14 units are written, 10 are dropped from the first group and 1 goes with the
    // fifth, which makes the history's 25.
    EXPECT_EQ(remotesAfter + remoteDrops, remotesBefore);
}

INSTANTIATE_TEST_SUITE_P(Models, Create, ::testing::ValuesIn(kModels),
                         [](const auto& param) { return param.param.name; });

TEST(Create, FitsPerModel) {
    const auto history = HistoryWithTable();
    const auto shapeFor = [&](const FactoryWSETF& factory) {
        RegInfoHeader written;
        ParseRegistration(factory.Create(*history, kUnitSerial)->data, written);
        return ShapeOf(written);
    };
    // G0: 2 LX-961 then 18 LX-934; 12 repeaters. G1: 3 of the LX-915 family. G2 empty.
    EXPECT_EQ(shapeFor(FactoryWSETF_LX900W()),
              (std::vector<GroupShape>{{"G0", Places(0, 10), Places(0, 20)},
                                       {"G1", {}, Places(0, 3)},
                                       {"G3", {0}, {0}},
                                       {"G4", {}, {0}}}));
    // Both LX-961 are refused, so the kept places start at 2, and 16 LX-934 use up the 32 numbers.
    EXPECT_EQ(shapeFor(FactoryWSETF_LX900DC()),
              (std::vector<GroupShape>{{"G0", Places(0, 12), Places(2, 18)},
                                       {"G1", {}, Places(0, 3)},
                                       {"G3", {0}, {0}},
                                       {"G4", {}, {0}}}));
    // Ten LX-934 use up the 20 numbers, and G4 is cut even though the empty G2 is removed as well.
    EXPECT_EQ(
        shapeFor(FactoryWSETF_LX900MBS()),
        (std::vector<GroupShape>{
            {"G0", Places(0, 5), Places(2, 12)}, {"G1", {}, Places(0, 3)}, {"G3", {0}, {0}}}));
}

class EmptyHeader : public ::testing::TestWithParam<ModelCase> {};

TEST_P(EmptyHeader, FailsWith9015) {
    const auto fresh = HistoryWith("SETF", {});
    EXPECT_TRUE(FailsWith([&] { GetParam().factory->Create(*fresh, kUnitSerial); }, 9015));

    // A header that ends before the serial has none to take either.
    const auto shortHeader = HistoryWith("SETF", {});
    shortHeader->Registration = RegInfoHeader(MakeBlock(6, 0xFB));
    EXPECT_TRUE(FailsWith([&] { GetParam().factory->Create(*shortHeader, kUnitSerial); }, 9015));
    EXPECT_EQ(shortHeader->Registration.bytes(), MakeBlock(6, 0xFB));
}

INSTANTIATE_TEST_SUITE_P(Models, EmptyHeader, ::testing::ValuesIn(kModels),
                         [](const auto& param) { return param.param.name; });

TEST(Create, HeaderWithoutTableWritesTheHeaderAlone) {
    const auto history = HistoryWith("SETF", {});
    history->Registration = MakeTable({{0, {kLX911}}}, RegInfoHeader::kKindNone);
    const auto cmd = FactoryWSETF_LX900DC().Create(*history, kUnitSerial);
    Bytes expected = history->Registration.bytes();
    // The layout lists one group, but a header of this kind holds none, so the count becomes 0.
    // The serial follows with its low byte first.
    expected[3] = 0;
    expected[4] = 0x7C;
    expected[5] = 0x3A;
    expected[6] = 0xA0;
    expected[7] = 0x50;
    EXPECT_EQ(cmd->data, expected);
}

}  // namespace
}  // namespace vonnet::test
