// The listing of the supported base units connected now, and its agreement with the wait.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <vector>

#include "WaitTestSupport.h"
#include "core/wait/WaitForBaseUnit.h"
#include "tests/support/FakeClock.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::CommCall;
using test::FakeClock;
using test::FakeCommLibrary;
using waittest::kAW, waittest::kC, waittest::kDC41, waittest::kDC42, waittest::kGSM,
    waittest::kLX911, waittest::kMBS, waittest::kNW;
using waittest::SerialOf;

struct Listed {
    bool dcFamily;
    std::uint32_t serial;
};

struct ListingCase {
    const char* name;
    std::vector<Listed> units;
    std::vector<std::uint32_t> expected;
};

void PrintTo(const ListingCase& value, std::ostream* out) {
    *out << value.name;
}

void AddUnits(FakeCommLibrary& library, const std::vector<Listed>& units) {
    for (const Listed& unit : units) {
        library.AddUnit(unit.dcFamily ? kSelectorLX900DC : kSelectorLX900, unit.serial);
    }
}

class ConnectedBaseUnitsTest : public ::testing::TestWithParam<ListingCase> {};

TEST_P(ConnectedBaseUnitsTest, ListsTheUnitsTheWaitAcceptsAscending) {
    FakeCommLibrary library;
    AddUnits(library, GetParam().units);
    EXPECT_EQ(ConnectedBaseUnits(library), GetParam().expected);
}

// A unit listed is one that a wait for it finds at its first look, without sleeping; a unit
// connected but not listed is one that a wait for it does not find.
TEST_P(ConnectedBaseUnitsTest, AWaitForAUnitFindsItExactlyWhenItIsListed) {
    if (GetParam().units.empty()) {
        GTEST_SKIP() << "no unit to wait for";
    }
    const std::vector<std::uint32_t>& listed = GetParam().expected;
    for (const Listed& unit : GetParam().units) {
        FakeCommLibrary library;
        AddUnits(library, GetParam().units);
        FakeClock clock;
        std::atomic<bool> cancel{false};
        WaitHooks hooks;
        hooks.wanted = unit.serial;
        hooks.cancel = &cancel;
        hooks.onTick = [&cancel] { cancel = true; };
        const bool isListed = std::find(listed.begin(), listed.end(), unit.serial) != listed.end();
        EXPECT_EQ(WaitForBaseUnit(library, clock, hooks), isListed ? unit.serial : 0u)
            << std::hex << unit.serial;
        EXPECT_EQ(clock.sleeps().size(), isListed ? 0u : 2u) << std::hex << unit.serial;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Units, ConnectedBaseUnitsTest,
    ::testing::Values(
        ListingCase{"None", {}, {}},
        ListingCase{"TwoUnitsBothListed",
                    {{false, SerialOf(kAW, 9)}, {false, SerialOf(kNW, 0x1FFFF)}},
                    {SerialOf(kNW, 0x1FFFF), SerialOf(kAW, 9)}},
        ListingCase{"TheDcFamilyToo",
                    {{true, SerialOf(kDC42, 3)}, {false, SerialOf(kMBS)}, {true, SerialOf(kDC41)}},
                    {SerialOf(kDC41), SerialOf(kDC42, 3), SerialOf(kMBS)}},
        ListingCase{
            "EveryAcceptedModel",
            {{false, SerialOf(kGSM)},
             {false, SerialOf(kMBS)},
             {true, SerialOf(kDC41)},
             {false, SerialOf(kNW)},
             {false, SerialOf(kAW)}},
            {SerialOf(kDC41), SerialOf(kNW), SerialOf(kGSM), SerialOf(kAW), SerialOf(kMBS)}},
        ListingCase{"NotTheLX900CNorARemoteUnit",
                    {{false, SerialOf(kC)}, {false, SerialOf(kLX911)}, {false, SerialOf(kNW)}},
                    {SerialOf(kNW)}},
        // The wait looks for each family's own models in its listing only.
        ListingCase{"NotAUnitUnderTheOtherFamilysSelector",
                    {{false, SerialOf(kDC41)}, {true, SerialOf(kAW)}, {true, SerialOf(kDC42)}},
                    {SerialOf(kDC42)}},
        ListingCase{"AUnitListedTwiceOnce",
                    {{false, SerialOf(kNW)}, {false, SerialOf(kNW)}, {true, SerialOf(kDC41)}},
                    {SerialOf(kDC41), SerialOf(kNW)}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ConnectedBaseUnits, AListingTheLibraryRefusesListsNothing) {
    for (const std::int32_t result : {0, -1, -28}) {
        FakeCommLibrary library;
        library.AddUnit(kSelectorLX900, SerialOf(kNW));
        library.AddUnit(kSelectorLX900DC, SerialOf(kDC41));
        library.SetSerialResult(result);
        EXPECT_TRUE(ConnectedBaseUnits(library).empty()) << result;
    }
    FakeCommLibrary none;
    none.AddUnit(kSelectorLX900, SerialOf(kNW));
    none.SetConnectNumResult(0);
    EXPECT_TRUE(ConnectedBaseUnits(none).empty());
}

TEST(ConnectedBaseUnits, AsksBothFamiliesWithTheListingCapacity) {
    FakeCommLibrary library;
    library.AddUnit(kSelectorLX900, SerialOf(kAW));
    library.AddUnit(kSelectorLX900DC, SerialOf(kDC41));
    ASSERT_EQ(ConnectedBaseUnits(library).size(), 2u);
    std::vector<std::uint32_t> listedFamilies;
    for (const auto& call : library.Calls()) {
        if (call.call == CommCall::GetSerial) {
            EXPECT_EQ(call.size, kListingCapacity);
            listedFamilies.push_back(call.family.selector);
        }
    }
    EXPECT_EQ(listedFamilies, (std::vector<std::uint32_t>{0x500, 0xDC01}));
    EXPECT_EQ(library.OpenLinkCount(), 0u) << "a listing opens no link";
}

}  // namespace
}  // namespace vonnet
