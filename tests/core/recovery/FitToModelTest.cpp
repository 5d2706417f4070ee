// Fitting registration tables to the three models: what is kept, what is dropped and why,
// the count fields, and the bytes of the fitted table read back.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "RegTableBuilder.h"
#include "core/identity/DeviceType.h"
#include "core/recovery/FactoryWSETF_LX900DC.h"
#include "core/recovery/FactoryWSETF_LX900MBS.h"
#include "core/recovery/FactoryWSETF_LX900W.h"
#include "core/recovery/FitToModel.h"

namespace vonnet {

// Found by argument-dependent lookup when a drop is shown in a failure.
void PrintTo(const FitDrop& d, std::ostream* os) {
    *os << "{kind " << static_cast<int>(d.kind) << ", " << FitDropReasonName(d.reason) << ", g"
        << d.group << ", u" << d.unit << ", w" << d.weight << "}";
}

namespace test {
namespace {

// Selects the factory a case runs against. A new enumerator also needs its own case in FactoryOf,
// which otherwise hands back the MBS factory for it.
enum class Model { W, DC, MBS };

// The factories are function statics, built once on the first call and shared by every case, so
// the returned reference stays valid for the whole run. FitToModel is called on them through a
// const reference.
const FactoryWSETF& FactoryOf(Model model) {
    static const FactoryWSETF_LX900W w;
    static const FactoryWSETF_LX900DC dc;
    static const FactoryWSETF_LX900MBS mbs;
    switch (model) {
        case Model::W:
            return w;
        case Model::DC:
            return dc;
        // MBS leaves the switch instead of returning inside it, so that the function ends in a
        // return on every path.
        case Model::MBS:
            break;
    }
    return mbs;
}

// A dropped group has no unit to name, so unit index, number, serial and weight are all zero. The
// index g is the group's place in the table before fitting.
FitDrop GroupDrop(std::size_t g, FitDropReason reason) {
    return {FitDropKind::Group, reason, g, 0, 0, 0, 0};
}

// The index i counts from 0 in the unfitted group, while the byte after it counts from 1: the
// seventeenth unit has i = 16 and number 17. The weight stays 0 for units that were not accepted
// or that merely follow the end of the walk; a unit that itself hit a limit carries its own
// weight, such as 2 for an LX934 on the DC.
FitDrop RemoteDrop(std::size_t g, std::size_t i, unsigned type, FitDropReason reason,
                   std::uint32_t weight = 0) {
    return {FitDropKind::Remote,    reason, g, i, static_cast<std::uint8_t>(i + 1),
            UnitSerial(type, g, i), weight};
}

// Always states RepeaterLimit, with weight 0 because repeaters use up no remote numbers. Repeaters
// dropped for the count byte have another reason and need their fields checked one by one.
FitDrop RepeaterDrop(std::size_t g, std::size_t i) {
    return {FitDropKind::Repeater,
            FitDropReason::RepeaterLimit,
            g,
            i,
            static_cast<std::uint8_t>(i + 1),
            UnitSerial(kRepeaterType, g, i),
            0};
}

// One table and its expected outcome. Indexes in kept and drops refer to the table as it was
// before fitting, so a surviving group keeps its old label even when groups before it are gone.
// The order of drops matters, since the whole vector is compared: first the groups beyond the
// limit, then group by group the remotes, the repeaters and finally the group itself if nothing is
// left in it.
struct FitCase {
    std::string name;
    Model model;
    std::vector<GroupLayout> table;
    std::vector<GroupShape> kept;
    std::vector<FitDrop> drops;
};

class Fitting : public ::testing::TestWithParam<FitCase> {};

// Fits the same table twice, once with a report and once without, and then sends the result
// through the writer and the parser. A count field that disagreed with the blocks kept would show
// up in that round trip.
TEST_P(Fitting, KeepsAndDropsAsTheModelSays) {
    const FitCase& c = GetParam();
    const FactoryWSETF& factory = FactoryOf(c.model);
    RegInfoHeader table = MakeTable(c.table);
    // The copy has to be taken before the first fit, because FitToModel changes the table in
    // place.
    RegInfoHeader plain = table;

    std::vector<FitDrop> drops;
    factory.FitToModel(table, &drops);
    factory.FitToModel(plain);

    EXPECT_EQ(ShapeOf(table), c.kept);
    EXPECT_EQ(drops, c.drops);
    ExpectCountsMatch(table);
    // Reporting changes nothing in the result.
    EXPECT_EQ(BytesOf(plain), BytesOf(table));

    // The writer's bytes read back into exactly what was kept.
    const Bytes bytes = BytesOf(table);
    // Parsing starts from a fresh header, so whatever is compared below comes from the bytes
    // alone.
    RegInfoHeader reread;
    ASSERT_NO_THROW(ParseRegistration(bytes, reread));
    EXPECT_EQ(ShapeOf(reread), c.kept);
    EXPECT_EQ(BytesOf(reread), bytes);
    EXPECT_EQ(GetBaseSerial(reread), kTableBaseSerial);
}

// Describes a surviving group by its original index g. Repeaters are kept from the front, so a
// number is enough for them; remotes need a list of places because refused units leave gaps.
// Places is half open: Places(5, 25) stands for the twenty places 5 to 24.
GroupShape Kept(std::size_t g, std::size_t repeaters, std::vector<std::size_t> remotes) {
    return {GroupLabel(g), Places(0, repeaters), std::move(remotes)};
}

// The cases sit on the edges of each model's limits: the last unit that fits, the first that does
// not, and mixes where two rules meet. Where sums are involved, the weights in the expected drops
// show which unit went over.
std::vector<FitCase> FitCases() {
    std::vector<FitCase> cases;

    {
        // Groups 1 and 3 are empty: of the first four only 0 and 2 remain.
        FitCase c{"MbsTwelveGroupsKeepsTheFirstFourThenDropsTheEmptyOnes", Model::MBS, {}, {}, {}};
        for (std::size_t g = 0; g < 12; ++g) {
            c.table.push_back(g == 1 || g == 3 ? GroupLayout{} : GroupLayout{0, {kLX911}});
        }
        c.kept = {Kept(0, 0, {0}), Kept(2, 0, {0})};
        // The group limit is applied before empty groups are removed, so groups 4 to 11 are
        // reported ahead of groups 1 and 3 although their indexes are higher.
        for (std::size_t g = 4; g < 12; ++g) {
            c.drops.push_back(GroupDrop(g, FitDropReason::GroupLimit));
        }
        c.drops.push_back(GroupDrop(1, FitDropReason::EmptyGroup));
        c.drops.push_back(GroupDrop(3, FitDropReason::EmptyGroup));
        cases.push_back(c);
    }
    cases.push_back({"DcSixteenLx934KeepsAllOfThem",
                     Model::DC,
                     {{0, Units(16, kLX934)}},
                     {Kept(0, 0, Places(0, 16))},
                     {}});
    // Each LX934 takes two numbers here, so sixteen make 32 and the seventeenth would need 34.
    cases.push_back({"DcSeventeenthLx934IsDropped",
                     Model::DC,
                     {{0, Units(17, kLX934)}},
                     {Kept(0, 0, Places(0, 16))},
                     {RemoteDrop(0, 16, kLX934, FitDropReason::RemoteNumberLimit, 2)}});
    // An LX911 weighs 1 and the MBS has 20 numbers per group, so the unit at index 20 would be
    // number 21.
    cases.push_back({"MbsTwentyOneLx911KeepsTwenty",
                     Model::MBS,
                     {{0, Units(21, kLX911)}},
                     {Kept(0, 0, Places(0, 20))},
                     {RemoteDrop(0, 20, kLX911, FitDropReason::RemoteNumberLimit, 1)}});
    // Neither model accepts the LX961. Group 0 loses both units, becomes empty and is then dropped
    // itself, which is why its own entry follows those of its units. The other group moves to the
    // front but keeps label 1.
    for (const Model model : {Model::DC, Model::MBS}) {
        cases.push_back(
            {model == Model::DC ? "DcDropsAGroupOfLx961Only" : "MbsDropsAGroupOfLx961Only",
             model,
             {{0, Units(2, kLX961)}, {0, {kLX911}}},
             {Kept(1, 0, {0})},
             {RemoteDrop(0, 0, kLX961, FitDropReason::RemoteNotAccepted),
              RemoteDrop(0, 1, kLX961, FitDropReason::RemoteNotAccepted),
              GroupDrop(0, FitDropReason::EmptyGroup)}});
    }
    // The same table as for the DC and MBS, but the W takes the LX961, so nothing is dropped.
    cases.push_back({"WKeepsAGroupOfLx961Only",
                     Model::W,
                     {{0, Units(2, kLX961)}, {0, {kLX911}}},
                     {Kept(0, 0, {0, 1}), Kept(1, 0, {0})},
                     {}});
    // Twenty LX911 fill the MBS group exactly. If the five refused units before them used up
    // numbers, the last LX911 would be lost as well.
    cases.push_back({"UnitsOfWeightZeroTakeNoNumber",
                     Model::MBS,
                     {{0, Units(5, kLX961) + Units(20, kLX911)}},
                     {Kept(0, 0, Places(5, 25))},
                     {RemoteDrop(0, 0, kLX961, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 1, kLX961, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 2, kLX961, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 3, kLX961, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 4, kLX961, FitDropReason::RemoteNotAccepted)}});
    // A refused unit does not end the walk: the units at 2 and 5 are kept although 1, 3 and 4 are
    // refused around them. Kept units stay in their original order.
    cases.push_back({"UnknownTypesAreDroppedAndTheWalkGoesOn",
                     Model::W,
                     {{1, {kLX911, 0, kLX912, 50, 127, kLX917}}},
                     {Kept(0, 1, {0, 2, 5})},
                     {RemoteDrop(0, 1, 0, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 3, 50, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 4, 127, FitDropReason::RemoteNotAccepted)}});
    // Nineteen numbers are taken, and the LX934 would bring the sum to 21. The LX911 after it
    // would fit by itself as number 20, but the walk has ended and it goes too, so a kept group is
    // never filled up from behind the unit that failed.
    cases.push_back({"WalkEndsAtTheUnitThatNoLongerFits",
                     Model::MBS,
                     {{0, Units(19, kLX911) + std::vector<unsigned>{kLX934, kLX911}}},
                     {Kept(0, 0, Places(0, 19))},
                     {RemoteDrop(0, 19, kLX934, FitDropReason::RemoteNumberLimit, 2),
                      RemoteDrop(0, 20, kLX911, FitDropReason::FollowsRemoteLimit)}});
    // 18 + 2 = 20 is exactly the limit, so the comparison has to refuse only sums above it.
    cases.push_back({"SumEqualToTheLimitStillFits",
                     Model::MBS,
                     {{0, Units(18, kLX911) + std::vector<unsigned>{kLX936}}},
                     {Kept(0, 0, Places(0, 19))},
                     {}});
    // Ten LX934 use all 20 numbers and the LX913 ends the walk at 21. Behind that point the LX961
    // is reported as following the limit, not as refused, because its weight is no longer looked
    // at.
    cases.push_back({"UnitsAfterTheEndGoWhateverTheirWeight",
                     Model::MBS,
                     {{0, Units(10, kLX934) + std::vector<unsigned>{kLX913, kLX961, kLX911}}},
                     {Kept(0, 0, Places(0, 10))},
                     {RemoteDrop(0, 10, kLX913, FitDropReason::RemoteNumberLimit, 1),
                      RemoteDrop(0, 11, kLX961, FitDropReason::FollowsRemoteLimit),
                      RemoteDrop(0, 12, kLX911, FitDropReason::FollowsRemoteLimit)}});
    // Sixteen LX915 at two numbers each reach 32, so even a unit of weight 1 is one too many. This
    // also pins the DC limit at exactly 32.
    cases.push_back({"Lx915TakesTwoNumbersOnTheDc",
                     Model::DC,
                     {{0, Units(16, kLX915) + std::vector<unsigned>{kLX911}}},
                     {Kept(0, 0, Places(0, 16))},
                     {RemoteDrop(0, 16, kLX911, FitDropReason::RemoteNumberLimit, 1)}});
    cases.push_back({"Lx915TakesOneNumberOnTheW",
                     Model::W,
                     {{0, Units(16, kLX915) + std::vector<unsigned>{kLX911}}},
                     {Kept(0, 0, Places(0, 17))},
                     {}});
    // Fifty LX936 at two numbers each reach 100, and the LX911 would be 101. The second group
    // shows that the sum starts again at 0 for each group: its hundred LX912 all fit.
    cases.push_back(
        {"WHundredNumbersPerGroup",
         Model::W,
         {{0, Units(50, kLX936) + std::vector<unsigned>{kLX911}}, {0, Units(100, kLX912)}},
         {Kept(0, 0, Places(0, 50)), Kept(1, 0, Places(0, 100))},
         {RemoteDrop(0, 50, kLX911, FitDropReason::RemoteNumberLimit, 1)}});
    // The limit applies to each group separately: group 1 keeps all of its five although group 0
    // has already lost two. Group 0 has no remotes and still stays, because repeaters are enough
    // to make it non-empty.
    cases.push_back({"MbsFiveRepeatersPerGroup",
                     Model::MBS,
                     {{7, {}}, {5, {kLX911}}},
                     {Kept(0, 5, {}), Kept(1, 5, {0})},
                     {RepeaterDrop(0, 5), RepeaterDrop(0, 6)}});
    cases.push_back({"DcFifteenRepeatersPerGroup",
                     Model::DC,
                     {{16, {kLX911}}},
                     {Kept(0, 15, {0})},
                     {RepeaterDrop(0, 15)}});
    cases.push_back({"WTenRepeatersPerGroup",
                     Model::W,
                     {{11, {}}, {10, {}}},
                     {Kept(0, 10, {}), Kept(1, 10, {})},
                     {RepeaterDrop(0, 10)}});
    // Both limits are exceeded in one group, by one unit each. The expected order of the two drops
    // is what fixes that remotes come first.
    cases.push_back(
        {"RemotesAreFittedBeforeRepeaters",
         Model::MBS,
         {{6, Units(21, kLX911)}},
         {Kept(0, 5, Places(0, 20))},
         {RemoteDrop(0, 20, kLX911, FitDropReason::RemoteNumberLimit, 1), RepeaterDrop(0, 5)}});
    // Both remotes are refused, yet the group stays because of its repeater. Emptiness has to be
    // judged after fitting and over both kinds of unit.
    cases.push_back({"GroupKeptByItsRepeaterAlone",
                     Model::DC,
                     {{1, Units(2, kLX961)}},
                     {Kept(0, 1, {})},
                     {RemoteDrop(0, 0, kLX961, FitDropReason::RemoteNotAccepted),
                      RemoteDrop(0, 1, kLX961, FitDropReason::RemoteNotAccepted)}});
    {
        // An empty group among the first ten still takes its place.
        FitCase c{"EmptyGroupsAmongTheFirstUseUpPlaces", Model::W, {}, {}, {}};
        c.table.push_back(GroupLayout{});
        for (std::size_t g = 1; g < 12; ++g) {
            c.table.push_back(GroupLayout{0, {kLX911}});
        }
        // Group 10 is cut by the limit of ten before the empty group 0 is removed, so nine groups
        // remain and not ten.
        for (std::size_t g = 1; g < 10; ++g) {
            c.kept.push_back(Kept(g, 0, {0}));
        }
        c.drops = {GroupDrop(10, FitDropReason::GroupLimit),
                   GroupDrop(11, FitDropReason::GroupLimit),
                   GroupDrop(0, FitDropReason::EmptyGroup)};
        cases.push_back(c);
    }
    // Eight groups with one repeater each, so none is empty and the group limit alone decides:
    // index 7 is the first beyond the seven.
    cases.push_back({"DcSevenGroups",
                     Model::DC,
                     std::vector<GroupLayout>(8, GroupLayout{1, {}}),
                     {Kept(0, 1, {}), Kept(1, 1, {}), Kept(2, 1, {}), Kept(3, 1, {}),
                      Kept(4, 1, {}), Kept(5, 1, {}), Kept(6, 1, {})},
                     {GroupDrop(7, FitDropReason::GroupLimit)}});
    // Group 0 is emptied by fitting and group 1 was empty from the start; both get the same
    // reason. The table left without groups must still be written and read back.
    cases.push_back(
        {"EveryGroupEmptied",
         Model::MBS,
         {{0, {kLX961}}, {}},
         {},
         {RemoteDrop(0, 0, kLX961, FitDropReason::RemoteNotAccepted),
          GroupDrop(0, FitDropReason::EmptyGroup), GroupDrop(1, FitDropReason::EmptyGroup)}});
    cases.push_back({"TableWithoutGroups", Model::W, {}, {}, {}});
    return cases;
}

// The case name becomes part of the test name, so names have to be unique and made of letters and
// digits, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Models, Fitting, ::testing::ValuesIn(FitCases()),
                         [](const auto& param) { return param.param.name; });

// Looks at the raw count bytes instead of the accessors. Group 0 goes from 7 repeaters to 5 and
// from 5 remotes to 2, the empty group 1 disappears, and the header's count falls from 3 to 2.
TEST(FitToModel, RewritesTheCountFieldsInTheBytes) {
    RegInfoHeader table = MakeTable({{7, Units(3, kLX961) + Units(2, kLX911)}, {}, {2, {}}});
    FactoryWSETF_LX900MBS().FitToModel(table);
    const Bytes bytes = BytesOf(table);
    ASSERT_GE(bytes.size(), 12u + 32u);
    EXPECT_EQ(bytes[3], 2);  // groups
    ASSERT_EQ(table.groups().size(), 2u);
    EXPECT_EQ(table.groups()[0].bytes()[3], 5);  // repeaters
    EXPECT_EQ(table.groups()[0].bytes()[4], 2);  // remote units
    // Index 1 is now the former group 2, which moved up when the empty group was removed.
    EXPECT_EQ(table.groups()[1].bytes()[3], 2);
    EXPECT_EQ(table.groups()[1].bytes()[4], 0);
}

TEST(FitToModel, HeaderWithoutTableGetsCountZero) {
    // A header of kind 0 holds no group whatever its count says; the count is set to what
    // is there.
    RegInfoHeader table = MakeTable({{0, {kLX911}}, {0, {kLX911}}}, RegInfoHeader::kKindNone);
    // Both preconditions matter: the count claims two groups while the list holds none. Without
    // that mismatch the test would not show that the count is rewritten.
    ASSERT_EQ(table.groupCount(), 2);
    ASSERT_TRUE(table.groups().empty());
    FactoryWSETF_LX900W().FitToModel(table);
    EXPECT_EQ(table.groupCount(), 0);
    // The written table is as long as the header block alone, so no group follows it.
    EXPECT_EQ(BytesOf(table).size(), table.bytes().size());
}

// A default-constructed header has no block whose count could be set, so fitting must neither
// create one nor report anything.
TEST(FitToModel, EmptyHeaderIsLeftEmpty) {
    RegInfoHeader table;
    std::vector<FitDrop> drops;
    FactoryWSETF_LX900DC().FitToModel(table, &drops);
    EXPECT_TRUE(table.empty());
    EXPECT_TRUE(drops.empty());
}

// One entry is there beforehand, and fitting adds two: the refused LX961 and the group it leaves
// empty. A FitToModel that cleared the vector would return 2 entries and lose group 99.
TEST(FitToModel, ReportAppendsToWhatTheCallerHas) {
    RegInfoHeader table = MakeTable({{0, {kLX961}}});
    std::vector<FitDrop> drops = {GroupDrop(99, FitDropReason::GroupLimit)};
    FactoryWSETF_LX900MBS().FitToModel(table, &drops);
    ASSERT_EQ(drops.size(), 3u);
    EXPECT_EQ(drops[0].group, 99u);
    EXPECT_EQ(drops[1].reason, FitDropReason::RemoteNotAccepted);
    EXPECT_EQ(drops[2].reason, FitDropReason::EmptyGroup);
}

// A model with limits of its own: every known unit weighs what weights says, and the
// limits are free to go beyond what the table's count fields can hold.
class TestModel : public FactoryWSETF {
  public:
    // All four arguments have the same type, so a swapped pair compiles. The order is groups,
    // numbers per group, weight limit of a single unit, repeaters.
    TestModel(std::uint32_t maxGroups, std::uint32_t numbers, std::uint32_t unitLimit,
              std::uint32_t repeaters)
        : maxGroups_(maxGroups), numbers_(numbers), unitLimit_(unitLimit), repeaters_(repeaters) {}

    std::uint32_t MaxGroups() const override { return maxGroups_; }
    std::uint32_t RemoteUnitLimit() const override { return unitLimit_; }
    std::uint32_t RemoteNumbersPerGroup() const override { return numbers_; }
    std::uint32_t RepeaterLimit() const override { return repeaters_; }
    // One more than RepeaterLimit, so that RepeaterLimit is the tighter of the two bounds in every
    // test using this model.
    std::uint32_t RepeatersPerGroup() const override { return repeaters_ + 1; }
    // Never returns 0, so no remote is refused as not accepted here; drops come from the limits
    // alone.
    std::uint32_t RemoteWeight(const RegRemote& remote) const override {
        return DeviceTypeOf(remote.unitSerial()) == kLX934 ? 2 : 1;
    }

  private:
    std::uint32_t maxGroups_, numbers_, unitLimit_, repeaters_;
};

// With 100 numbers free, the LX934 fails only because its weight 2 exceeds the limit of 1 for a
// single unit. It ends the walk just as a full group does, so the LX911 after it goes too.
TEST(FitToModel, UnitHeavierThanTheUnitLimitEndsTheWalk) {
    RegInfoHeader table = MakeTable({{0, {kLX911, kLX934, kLX911}}});
    std::vector<FitDrop> drops;
    TestModel(10, 100, 1, 10).FitToModel(table, &drops);
    EXPECT_EQ(ShapeOf(table), (std::vector<GroupShape>{Kept(0, 0, {0})}));
    EXPECT_EQ(drops,
              (std::vector<FitDrop>{RemoteDrop(0, 1, kLX934, FitDropReason::RemoteUnitLimit, 2),
                                    RemoteDrop(0, 2, kLX911, FitDropReason::FollowsRemoteLimit)}));
}

// The model allows 3 repeaters per group but has a RepeaterLimit of 2. Of four repeaters two stay,
// so the smaller bound decides; the per-group number alone would have kept the third.
TEST(FitToModel, RepeaterLimitBelowThePerGroupNumberBounds) {
    RegInfoHeader table = MakeTable({{4, {}}});
    std::vector<FitDrop> drops;
    TestModel(10, 100, 100, 2).FitToModel(table, &drops);
    EXPECT_EQ(ShapeOf(table), (std::vector<GroupShape>{Kept(0, 2, {})}));
    EXPECT_EQ(drops, (std::vector<FitDrop>{RepeaterDrop(0, 2), RepeaterDrop(0, 3)}));
}

// Tables with more blocks than a count byte can number can only be made in memory.
RegInfoHeader WideTable(std::size_t groups, std::size_t repeaters, std::size_t remotes) {
    // The cast wraps: 300 groups are announced as 44. The vector filled below holds the true
    // number, which is what fitting has to go by.
    RegInfoHeader table(HeaderBlock(RegInfoHeader::kKindPresent, static_cast<std::uint8_t>(groups),
                                    kTableBaseSerial));
    for (std::size_t g = 0; g < groups; ++g) {
        RegGroup group(GroupBlockOf(g, repeaters, remotes));
        for (std::size_t i = 0; i < repeaters; ++i) {
            group.repeaters().emplace_back(RepeaterBlockOf(g, i));
        }
        for (std::size_t i = 0; i < remotes; ++i) {
            group.remotes().emplace_back(RemoteBlockOf(g, i, kLX911));
        }
        // The group is complete before it is moved into the table, and the moved-from object is
        // not used again.
        table.groups().push_back(std::move(group));
    }
    return table;
}

// The model would allow 260 groups, but the count is one byte. A table of 260 groups would be
// written with the count 4 (260 - 256) and read back short.
TEST(FitToModel, KeepsNoMoreGroupsThanTheCountByteHolds) {
    RegInfoHeader table = WideTable(300, 1, 0);
    std::vector<FitDrop> drops;
    TestModel(260, 1000, 1000, 1000).FitToModel(table, &drops);
    ASSERT_EQ(table.groups().size(), 255u);
    EXPECT_EQ(table.groupCount(), 255);
    ASSERT_EQ(drops.size(), 45u);
    for (std::size_t i = 0; i < drops.size(); ++i) {
        // Drops come in ascending order from group 255. Groups 255 to 259 would have satisfied the
        // model and give way to the count byte, which makes 5; groups 260 to 299 are beyond the
        // model's own limit, which makes 40.
        const std::size_t g = 255 + i;
        EXPECT_EQ(drops[i], GroupDrop(g, g < 260 ? FitDropReason::CountFieldLimit
                                                 : FitDropReason::GroupLimit));
    }
    RegInfoHeader reread;
    ParseRegistration(BytesOf(table), reread);
    EXPECT_EQ(reread.groups().size(), 255u);
    EXPECT_EQ(ShapeOf(reread), ShapeOf(table));
}

// The model's limits all lie above 300, so only the two count bytes can stop anything, each at 255
// of its own kind.
TEST(FitToModel, KeepsNoMoreUnitsInAGroupThanTheCountBytesHold) {
    RegInfoHeader table = WideTable(1, 300, 300);
    std::vector<FitDrop> drops;
    TestModel(10, 100000, 1000, 1000).FitToModel(table, &drops);
    ASSERT_EQ(table.groups().size(), 1u);
    const RegGroup& group = table.groups()[0];
    EXPECT_EQ(group.remotes().size(), 255u);
    EXPECT_EQ(group.repeaters().size(), 255u);
    EXPECT_EQ(group.remoteCount(), 255);
    EXPECT_EQ(group.repeaterCount(), 255);

    ASSERT_EQ(drops.size(), 45u + 45u);
    EXPECT_EQ(drops[0], RemoteDrop(0, 255, kLX911, FitDropReason::CountFieldLimit, 1));
    // Only the first remote past the end names the count byte as its reason. The other 44 are
    // reported as following it, with their original places 256 to 299.
    for (std::size_t i = 1; i < 45; ++i) {
        EXPECT_EQ(drops[i].reason, FitDropReason::FollowsRemoteLimit);
        EXPECT_EQ(drops[i].unit, 255 + i);
    }
    // Repeaters have no walk that ends, so each of the 45 carries the reason itself. Their entries
    // come after those of all the remotes.
    for (std::size_t i = 45; i < 90; ++i) {
        EXPECT_EQ(drops[i].kind, FitDropKind::Repeater);
        EXPECT_EQ(drops[i].reason, FitDropReason::CountFieldLimit);
        EXPECT_EQ(drops[i].unit, 255 + (i - 45));
    }

    RegInfoHeader reread;
    ParseRegistration(BytesOf(table), reread);
    EXPECT_EQ(ShapeOf(reread), ShapeOf(table));
}

}  // namespace
}  // namespace test
}  // namespace vonnet
