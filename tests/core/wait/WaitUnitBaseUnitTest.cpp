/*
 * Checks how a strategy picks one base unit from what the communication library reports. It asks
 * the library for the number of units of a family, fetches their serials if there are some, drops
 * those that its accept switches or wanted serial rule out, and answers the smallest one left,
 * with the DC family asked last. The first tests use the wait's switches from
 * MakeBaseUnitStrategy, the next ones mostly the bare class with its defaults. FakeCommLibrary
 * supplies the units and records the calls, so a case can check both the choice and what was
 * asked.
 */
#include "core/wait/WaitUnit_BaseUnit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "WaitTestSupport.h"
#include "core/wait/WaitForBaseUnit.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet {
namespace {

using test::CommCall;
using test::FakeCommLibrary;
using waittest::SerialOf;

// dcFamily says under which selector the fake lists the unit, independently of the type in the
// serial, so a case can list a DC serial among the others or the reverse.
struct Connected {
    bool dcFamily;
    std::uint32_t serial;
};

struct DetectCase {
    const char* name;
    std::vector<Connected> units;
    std::uint32_t expected;  // 0: nothing accepted
};

// GoogleTest finds this by the argument's type, so it has to stay in the namespace of DetectCase;
// without it a failure would show the raw bytes of the case.
void PrintTo(const DetectCase& value, std::ostream* out) {
    *out << value.name;
}

class DetectWithWaitSwitches : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectWithWaitSwitches, ChoosesTheUnitThatTheWaitAccepts) {
    FakeCommLibrary library;
    for (const Connected& unit : GetParam().units) {
        library.AddUnit(unit.dcFamily ? kSelectorLX900DC : kSelectorLX900, unit.serial);
    }
    const auto strategy = MakeBaseUnitStrategy(library);
    // A value that no case uses, which shows that Check leaves the caller's serial untouched when
    // it finds nothing.
    std::uint32_t serial = 0xDEADBEEF;
    EXPECT_EQ(strategy->Check(serial), GetParam().expected != 0);
    EXPECT_EQ(serial, GetParam().expected != 0 ? GetParam().expected : 0xDEADBEEF);
}

using waittest::kAW, waittest::kC, waittest::kDC41, waittest::kDC42, waittest::kGSM,
    waittest::kLX911, waittest::kMBS, waittest::kNW;

// The type sits above the low 17 bits, so serials of different models compare by type first: an NW
// with the highest low bits, 0x9DFFFF, is still below an AW with low bits 1, 0xA00001. Within a
// family the smallest accepted serial wins, but the DC family counts only when the other gives
// nothing, which is why 0xA01234 beats the DC's 0x521234. The case names become test names, so
// they have to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Units, DetectWithWaitSwitches,
    ::testing::Values(DetectCase{"NoUnit", {}, 0},
                      DetectCase{"OneNW", {{false, SerialOf(kNW)}}, SerialOf(kNW)},
                      DetectCase{"SmallerOfTwoAW",
                                 {{false, SerialOf(kAW, 0x500)}, {false, SerialOf(kAW, 0x100)}},
                                 SerialOf(kAW, 0x100)},
                      DetectCase{"SmallerAcrossModels",
                                 {{false, SerialOf(kAW, 1)}, {false, SerialOf(kNW, 0x1FFFF)}},
                                 SerialOf(kNW, 0x1FFFF)},
                      // The DC's serial number is the smaller one, yet the other unit wins.
                      DetectCase{"NonDcWinsOverDc",
                                 {{true, SerialOf(kDC41)}, {false, SerialOf(kAW)}},
                                 SerialOf(kAW)},
                      DetectCase{"Dc41Alone", {{true, SerialOf(kDC41)}}, SerialOf(kDC41)},
                      DetectCase{"Dc42Alone", {{true, SerialOf(kDC42)}}, SerialOf(kDC42)},
                      DetectCase{"SmallerOfTwoDc",
                                 {{true, SerialOf(kDC42, 1)}, {true, SerialOf(kDC41, 9)}},
                                 SerialOf(kDC41, 9)},
                      DetectCase{"LX900CNeverAccepted", {{false, SerialOf(kC)}}, 0},
                      DetectCase{"LX900CSkippedForGSM",
                                 {{false, SerialOf(kC)}, {false, SerialOf(kGSM)}},
                                 SerialOf(kGSM)},
                      DetectCase{"MBSAccepted", {{false, SerialOf(kMBS)}}, SerialOf(kMBS)},
                      DetectCase{"RemoteUnitIsNoBaseUnit", {{false, SerialOf(kLX911)}}, 0},
                      DetectCase{"DcListedAmongOthersIsNotTakenFirst",
                                 {{false, SerialOf(kDC41)}, {false, SerialOf(kNW)}},
                                 SerialOf(kNW)},
                      DetectCase{"NonDcListedAsDcIsIgnored", {{true, SerialOf(kAW)}}, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(WaitUnitBaseUnit, DefaultSwitchesAcceptTheLX900CButNotTheMBS) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900, SerialOf(kMBS));
    std::uint32_t serial = 0;
    // Checked with the MBS alone, since beside an LX-900C, whose serial is smaller, a wrongly
    // accepted MBS would not show.
    EXPECT_FALSE(strategy.Check(serial));
    library.AddUnit(kSelectorLX900, SerialOf(kC));
    EXPECT_TRUE(strategy.Check(serial));
    EXPECT_EQ(serial, SerialOf(kC));
}

TEST(WaitUnitBaseUnit, EnumerateKeepsTheAcceptedUnitsAscending) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    for (const std::uint32_t serial : {SerialOf(kAW, 7), SerialOf(kMBS, 1), SerialOf(kNW, 3),
                                       SerialOf(kAW, 2), SerialOf(kLX911)}) {
        library.AddUnit(kSelectorLX900, serial);
    }
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Enumerate(kSelectorLX900, serial));
    EXPECT_EQ(serial, SerialOf(kNW, 3));
    // Five units go in; the MBS and the remote unit are dropped and the other three are sorted,
    // 0x9C0003, 0xA00002, 0xA00007, so the answer is the front of the list.
    EXPECT_EQ(strategy.found,
              (std::vector<std::uint32_t>{SerialOf(kNW, 3), SerialOf(kAW, 2), SerialOf(kAW, 7)}));
}

TEST(WaitUnitBaseUnit, ListsWithTheLibrarysArgumentsAndSkipsTheSerialsWhenNoneIsConnected) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900DC, SerialOf(kDC41));
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Check(serial));

    const auto calls = library.Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].call, CommCall::GetConnectNum);  // the other family: none, no listing
    EXPECT_EQ(calls[0].family.selector, 0x500u);
    EXPECT_EQ(calls[0].family.flag, 0);
    EXPECT_EQ(calls[1].call, CommCall::GetConnectNum);
    EXPECT_EQ(calls[1].family.selector, 0xDC01u);
    EXPECT_EQ(calls[1].family.flag, 1);
    EXPECT_EQ(calls[2].call, CommCall::GetSerial);
    EXPECT_EQ(calls[2].family.selector, 0xDC01u);
    EXPECT_EQ(calls[2].size, kListingCapacity);
}

TEST(WaitUnitBaseUnit, SwitchesOffSkipTheirFamily) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900, SerialOf(kNW));
    library.AddUnit(kSelectorLX900DC, SerialOf(kDC41));
    strategy.acceptC = strategy.acceptGSM = strategy.acceptMBS = strategy.acceptNW =
        strategy.acceptAW = false;
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Check(serial));
    EXPECT_EQ(serial, SerialOf(kDC41));
    // A family with its switches off costs no library call, not even the count.
    for (const auto& call : library.Calls()) {
        EXPECT_EQ(call.family.selector, 0xDC01u);
    }

    library.ClearCalls();
    strategy.acceptNW = true;
    strategy.acceptDC = false;
    library.RemoveUnits();
    library.AddUnit(kSelectorLX900DC, SerialOf(kDC41));
    EXPECT_FALSE(strategy.Check(serial));
    for (const auto& call : library.Calls()) {
        EXPECT_EQ(call.family.selector, 0x500u);
    }
}

TEST(WaitUnitBaseUnit, ListingThatGivesNoSerialsFindsNothing) {
    for (const std::int32_t result : {0, -1, -28}) {
        FakeCommLibrary library;
        WaitUnit_BaseUnit strategy(library);
        // The unit is connected so that the count lets the strategy go on to the listing, whose
        // zero or negative result is what is tested.
        library.AddUnit(kSelectorLX900, SerialOf(kNW));
        library.SetSerialResult(result);
        std::uint32_t serial = 0;
        EXPECT_FALSE(strategy.Enumerate(kSelectorLX900, serial)) << result;
        EXPECT_TRUE(strategy.found.empty());
    }
}

TEST(WaitUnitBaseUnit, KeepsOnlyAsManyEntriesAsTheLibraryCounted) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900, SerialOf(kNW, 9));
    library.AddUnit(kSelectorLX900, SerialOf(kNW, 1));  // written, but past the count
    library.SetSerialResult(1);
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Enumerate(kSelectorLX900, serial));
    // Low bits 1 would win as the smaller serial if entries past the reported count were read.
    EXPECT_EQ(serial, SerialOf(kNW, 9));
    EXPECT_EQ(strategy.found.size(), 1u);
}

// Taking the count as it is would read past the array. Entries inside it that the library did not
// write must not turn up as units either, hence the single element in found.
TEST(WaitUnitBaseUnit, CountBeyondTheArrayIsCutToTheArray) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900, SerialOf(kAW));
    library.SetSerialResult(100000);  // more than the 256 entries handed over
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Enumerate(kSelectorLX900, serial));
    EXPECT_EQ(serial, SerialOf(kAW));
    EXPECT_EQ(strategy.found, std::vector<std::uint32_t>{SerialOf(kAW)});
}

TEST(WaitUnitBaseUnit, WantedSerialIsTheOnlyOneAccepted) {
    FakeCommLibrary library;
    WaitUnit_BaseUnit strategy(library);
    library.AddUnit(kSelectorLX900, SerialOf(kNW, 1));
    library.AddUnit(kSelectorLX900, SerialOf(kNW, 2));
    // wanted is 0 unless a serial is asked for; with it set, the smaller serial is passed over
    // although its model is accepted.
    strategy.wanted = SerialOf(kNW, 2);
    std::uint32_t serial = 0;
    ASSERT_TRUE(strategy.Check(serial));
    EXPECT_EQ(serial, SerialOf(kNW, 2));
    strategy.wanted = SerialOf(kNW, 3);
    EXPECT_FALSE(strategy.Check(serial));
}

// Records what it is asked and refuses, so a test can tell a Confirm that was not called from one
// that said no.
class RefusingConfirm : public WaitUnit_BaseUnit {
  public:
    using WaitUnit_BaseUnit::WaitUnit_BaseUnit;
    bool Confirm(std::uint32_t serial) override {
        confirmed.push_back(serial);
        return false;
    }
    std::vector<std::uint32_t> confirmed;
};

TEST(WaitUnitBaseUnit, ConfirmRunsOnlyWhenSwitchedOn) {
    FakeCommLibrary library;
    library.AddUnit(kSelectorLX900, SerialOf(kAW));
    RefusingConfirm strategy(library);
    std::uint32_t serial = 0;
    EXPECT_TRUE(strategy.Check(serial));
    EXPECT_TRUE(strategy.confirmed.empty());

    strategy.confirm = true;
    // Cleared so that the check below shows that a refused unit is not written to the caller.
    serial = 0;
    EXPECT_FALSE(strategy.Check(serial));
    EXPECT_EQ(serial, 0u);
    EXPECT_EQ(strategy.confirmed, std::vector<std::uint32_t>{SerialOf(kAW)});

    WaitUnit_BaseUnit plain(library);
    plain.confirm = true;
    EXPECT_TRUE(plain.Check(serial));  // the base's Confirm passes every unit
}

TEST(WaitForBaseUnitSwitches, EveryBaseModelButTheLX900C) {
    FakeCommLibrary library;
    const auto strategy = MakeBaseUnitStrategy(library);
    for (const int type : {41, 42, 78, 79, 80, 81}) {
        EXPECT_TRUE(strategy->Accepts(static_cast<DeviceType>(type))) << type;
    }
    // Includes the direct neighbours of the accepted types, 40, 43, 77 and 82, where a range with
    // a wrong limit would show.
    for (const int type : {0, 40, 43, 63, 77, 82, 92, 97, 127}) {
        EXPECT_FALSE(strategy->Accepts(static_cast<DeviceType>(type))) << type;
    }
    EXPECT_EQ(strategy->wanted, 0u);
    EXPECT_FALSE(strategy->confirm);
}

TEST(WaitForBaseUnitSwitches, MessageIsString2108) {
    EXPECT_EQ(BaseUnitWaitMessage(), "設定を書き込む機器をUSB接続して下さい。");
}

}  // namespace
}  // namespace vonnet
