/*
 * Runs the remote channel change against fake base units and a dialog that answers by itself, then
 * checks what the units received and what the user saw. The fixture joins one fake library, one
 * dialog and one clock to the procedure; a test arranges units, calls Start or ChangeRemoteChannel
 * and reads the logged requests and messages. ChangeRemoteChannel returns a number for one unit,
 * while Start goes through the candidates and shows their results. A successful change is an
 * EISET, whose data block supplies identity, name and number, followed by an EIREG that carries
 * them back with the new channel.
 */
#include "core/radio/RemoteChannelProcedure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FakeDialogUi.h"
#include "FakeRadioUnits.h"
#include "core/text/Cp932.h"
#include "tests/core/registration/RegTestBlocks.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using dialogtest::Answer;
using dialogtest::FakeRadioUnits;
using dialogtest::FakeRemoteChannelUi;
using dialogtest::RemoteDataBlock;
using dialogtest::Request;
using dialogtest::Scripted;
using test::SerialOfType;

// The device type decides where FakeRadioUnits::Add lists a unit: 41 goes under the DC selector,
// 78 and 80 under the other one.
constexpr std::uint32_t kNW = SerialOfType(78, 0x0100);
constexpr std::uint32_t kAW = SerialOfType(80, 0x0001);  // a larger serial than kNW
constexpr std::uint32_t kDC = SerialOfType(41, 0x0002);

// Contains zero bytes and bytes above 0x7F, so code that stopped at a zero or converted the
// identity as text would fail the comparison of ID.
const Bytes kIdentity{0x11, 0x00, 0xB8, 0x00, 0x7F, 0x80, 0xFF, 0x01};

// Pads with zeros to eight bytes, and would cut a longer text: "ABC" becomes three letters and
// five zeros.
std::string Bytes8(std::string text) {
    text.resize(8, '\0');
    return text;
}

class RemoteChannelProcedureTest : public ::testing::Test {
  protected:
    RemoteChannelProcedureTest() {
        // CloseButton alone starts disabled, which lets the control log tell restoring the earlier
        // states from simply enabling everything.
        ui_.enabled = {{RemoteChannelControl::ChannelEdit, true},
                       {RemoteChannelControl::ChannelSpin, true},
                       {RemoteChannelControl::StartButton, true},
                       {RemoteChannelControl::CloseButton, false}};
    }

    // A base unit with a remote unit in optical contact.
    dialogtest::FakeBaseUnit& WithRemote(std::uint32_t serial, const std::string& name = "ABC",
                                         std::uint8_t number = 7) {
        // The unit belongs to units_, so a caller may still replace the block or add scripts
        // through the reference before the procedure runs.
        dialogtest::FakeBaseUnit& unit = units_.Add(serial);
        unit.remoteBlock = RemoteDataBlock(kIdentity, name, number);
        return unit;
    }

    std::vector<Request> Registrations(std::uint32_t serial) {
        // A unit that got no EIREG gives an empty list, and at(0) on it throws instead of reading
        // past the end. A serial that was not added throws here.
        return units_.Unit(serial).Of("EIREG");
    }

    FakeRadioUnits units_;
    FakeRemoteChannelUi ui_;
    test::FakeClock clock_;
    // Declared last because it is built from the three members above; they are constructed before
    // it and destroyed after it.
    RemoteChannelProcedure procedure_{ui_, units_.library, clock_};
};

TEST_F(RemoteChannelProcedureTest, SendsIdentityNameAndNumberBackWithTheNewChannel) {
    // 200 does not fit a signed byte: read as one it would come back as -56 and NUM would not
    // match.
    WithRemote(kNW, "ABC", 200);
    EXPECT_EQ(procedure_.Start("7"), RemoteChannelOutcome::Changed);

    // No serials are queued in ui_.units, so this wait answers 0, yet the change still goes ahead
    // with the listed unit.
    EXPECT_EQ(ui_.waitCaptions, std::vector<std::string>{""});
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "成功");
    EXPECT_EQ(ui_.messages[0].caption, "");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Plain);

    EXPECT_EQ(units_.Unit(kNW).Names(), (std::vector<std::string>{"EISET", "EIREG"}));
    EXPECT_EQ(units_.Unit(kNW).Of("EISET")[0].entries, (ParamMap{{"ACT", "1"}}));
    // The whole map is compared, so an extra entry fails as well as a missing one. CH and NUM
    // travel as decimal text, ID and NAME as eight raw bytes.
    const ParamMap expected{{"BAND", "0"},
                            {"CH", "7"},
                            {"ID", std::string(kIdentity.begin(), kIdentity.end())},
                            {"NAME", Bytes8("ABC")},
                            {"NUM", "200"}};
    EXPECT_EQ(Registrations(kNW)[0].entries, expected);
    EXPECT_TRUE(units_.AllLinksClosed());
    EXPECT_EQ(units_.Opens(kNW), 1);

    // The controls are switched off in one order and put back in the reverse order, each to the
    // state it had before. Control 2 was off from the start, so it appears twice with false.
    EXPECT_EQ(ui_.controlLog, (std::vector<std::pair<int, bool>>{{1006, false},
                                                                 {1007, false},
                                                                 {1008, false},
                                                                 {2, false},
                                                                 {2, false},
                                                                 {1008, true},
                                                                 {1007, true},
                                                                 {1006, true}}));
    // The fake counts enabled controls at the wait and at the message, so 0 also fixes the order:
    // switch off before the wait, restore after the message.
    EXPECT_EQ(ui_.enabledDuringModal, 0);
}

struct ChannelCase {
    const char* typed;
    const char* sent;
};

// Without this GoogleTest would print the struct as raw bytes, here two pointers, when a case
// fails.
void PrintTo(const ChannelCase& c, std::ostream* os) {
    *os << "\"" << c.typed << "\"";
}

class ChannelTextTest : public RemoteChannelProcedureTest,
                        public ::testing::WithParamInterface<ChannelCase> {};

TEST_P(ChannelTextTest, TheEditTextIsReadAsADecimalNumber) {
    WithRemote(kNW);
    ASSERT_EQ(procedure_.Start(GetParam().typed), RemoteChannelOutcome::Changed);
    EXPECT_EQ(Registrations(kNW).at(0).entries.at("CH"), GetParam().sent);
}

// Leading blanks are skipped, reading stops at the first character that is not a digit, and text
// without a leading number gives 0. An empty edit is therefore not refused but registers channel
// 0.
INSTANTIATE_TEST_SUITE_P(Typed, ChannelTextTest,
                         ::testing::Values(ChannelCase{"", "0"}, ChannelCase{"0", "0"},
                                           ChannelCase{"12", "12"}, ChannelCase{"99", "99"},
                                           ChannelCase{" 5", "5"}, ChannelCase{"3x", "3"},
                                           ChannelCase{"x3", "0"}));

TEST(ChannelFromText, ReadsLikeTheDialogsEdit) {
    EXPECT_EQ(ChannelFromText(""), 0);
    EXPECT_EQ(ChannelFromText("42"), 42);
    // A negative number comes through as it is, and one too large for 32 bits stops at INT32_MAX,
    // so the conversion applies no channel range of its own.
    EXPECT_EQ(ChannelFromText("-1"), -1);
    EXPECT_EQ(ChannelFromText("99999999999"), INT32_MAX);
}

struct NameCase {
    const char* name;
    // These two are std::string and not const char* because the names contain zero bytes, at which
    // a C string would end.
    std::string block;  // bytes 52 to 59 of the data block
    std::string sent;   // NAME
};

class RemoteNameTest : public RemoteChannelProcedureTest,
                       public ::testing::WithParamInterface<NameCase> {};

TEST_P(RemoteNameTest, TheNameGoesBackAsItsEightBytes) {
    WithRemote(kNW, GetParam().block);
    ASSERT_EQ(procedure_.Start("1"), RemoteChannelOutcome::Changed);
    EXPECT_EQ(Registrations(kNW).at(0).entries.at("NAME"), GetParam().sent);
}

// AllZero shows that an empty name still goes out as eight zeros. EightBytesNoEnd has no closing
// zero, so reading must stop after eight bytes; otherwise the number at byte 60 would be taken
// into the name. In StopsAtZero the explicit length 5 keeps the zero and the "CD" behind it in the
// block, and "CD" must not be sent back.
INSTANTIATE_TEST_SUITE_P(
    Names, RemoteNameTest,
    ::testing::Values(NameCase{"AllZero", std::string(8, '\0'), std::string(8, '\0')},
                      NameCase{"DoubleByte", ToCp932("東京"), Bytes8(ToCp932("東京"))},
                      NameCase{"EightBytesNoEnd", "ABCDEFGH", "ABCDEFGH"},
                      // Only the bytes up to the first zero are the name.
                      NameCase{"StopsAtZero", std::string("AB\0CD", 5), Bytes8("AB")}),
    [](const auto& test) { return std::string(test.param.name); });

struct AttemptCase {
    const char* name;
    // Called twice per case, before the direct call and again before Start, because queued open
    // results and scripted answers are used up by the first run. Being a plain function pointer,
    // it takes lambdas without captures.
    void (*arrange)(FakeRadioUnits& units, dialogtest::FakeBaseUnit& unit);
    int result;
    bool registered;  // an EIREG was sent
};

class AttemptFailureTest : public RemoteChannelProcedureTest,
                           public ::testing::WithParamInterface<AttemptCase> {};

TEST_P(AttemptFailureTest, EachFailureHasItsResultAndClosesTheLink) {
    dialogtest::FakeBaseUnit& unit = WithRemote(kNW);
    GetParam().arrange(units_, unit);
    EXPECT_EQ(procedure_.ChangeRemoteChannel(kNW, 5), GetParam().result);
    EXPECT_EQ(Registrations(kNW).size(), GetParam().registered ? 1u : 0u);
    EXPECT_TRUE(units_.AllLinksClosed());

    // Start shows the same result.
    units_.library.ClearCalls();
    unit.requests.clear();
    GetParam().arrange(units_, unit);
    EXPECT_EQ(procedure_.Start("5"), RemoteChannelOutcome::AllFailed);
    // The one listed unit gives one message with the result in brackets, as in 失敗(-19). As the
    // dialog's record is not cleared in between, this also shows that the direct call displayed
    // nothing.
    EXPECT_EQ(ui_.Texts(),
              std::vector<std::string>{"失敗(" + std::to_string(GetParam().result) + ")"});
    EXPECT_TRUE(units_.AllLinksClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, AttemptFailureTest,
    ::testing::Values(
        AttemptCase{"LinkNotOpened",
                    [](FakeRadioUnits& units, dialogtest::FakeBaseUnit&) {
                        // Three open errors in a row are enough for -1. No open succeeds, so
                        // AllLinksClosed compares 0 opens with 0 closes.
                        units.library.QueueOpenResults(
                            {kCommUsbOpenError, kCommUsbOpenError, kCommUsbOpenError});
                    },
                    -1, false},
        AttemptCase{
            "NothingInOpticalContact",
            [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) { unit.remoteBlock.reset(); }, -2,
            false},
        AttemptCase{"ReadAnsweredWithSettingsStatus",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // Detail 0 is not enough by itself: the read needs status 5, and 2 is what
                        // the fake gives for RSETF and WSETF.
                        unit.scripts["EISET"] = {Answer(2, 0)};
                    },
                    -2, false},
        AttemptCase{"ReadTimedOut",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        Scripted timeout;
                        // With this set the fake queues a receive failure and no reply frame;
                        // status and detail are not used.
                        timeout.receiveFailure = kCommReceiveTimeout;
                        unit.scripts["EISET"] = {timeout};
                    },
                    -2, false},
        // Blocks that end before the number byte are refused without reading past them.
        AttemptCase{"BlockOf60Bytes",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // Offsets end at 59, so just the number at 60 is missing. The 61-byte
                        // block in a later test is the other side of this limit.
                        unit.remoteBlock = RemoteDataBlock(kIdentity, "ABC", 7, 60);
                    },
                    -2, false},
        AttemptCase{"BlockEndingInsideTheIdentity",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        unit.remoteBlock = RemoteDataBlock(kIdentity, "ABC", 7, 46);
                    },
                    -2, false},
        AttemptCase{"AcceptedWithoutData",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // Status and detail are those of a successful read, but the scripted reply
                        // has no DATA entry to take the identity from.
                        unit.scripts["EISET"] = {Answer(5, 0)};
                    },
                    -2, false},
        // Bytes that name no character come back as a two-byte default character.
        AttemptCase{"NameLongerOnceConverted",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // Eight such bytes become sixteen, more than the eight that NAME has room
                        // for.
                        unit.remoteBlock = RemoteDataBlock(kIdentity, std::string(8, '\x80'), 7);
                    },
                    -11, false},
        AttemptCase{"NameCutInsideADoubleByteCharacter",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // In CP932 0x82 is the first half of a two-byte character, and as the
                        // eighth byte it has no second half within the name.
                        unit.remoteBlock = RemoteDataBlock(kIdentity, "ABCDEFG\x82", 7);
                    },
                    -11, false},
        AttemptCase{"NumberAbove250",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // The lowest number refused, as 250 passes in a later test. The check
                        // comes before the registration, so no EIREG is sent.
                        unit.remoteBlock = RemoteDataBlock(kIdentity, "ABC", 251);
                    },
                    -12, false},
        AttemptCase{"RegistrationRefused",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        // Status 5 is the expected one, so detail 2 alone makes this a refusal.
                        // The EIREG has gone out by then, hence registered is true.
                        unit.scripts["EIREG"] = {Answer(5, 2)};
                    },
                    -19, true},
        AttemptCase{"RegistrationTimedOut",
                    [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                        Scripted timeout;
                        timeout.receiveFailure = kCommReceiveTimeout;
                        // An unanswered registration gives the same -19 as a refused one, so the
                        // number does not tell which of them happened.
                        unit.scripts["EIREG"] = {timeout};
                    },
                    -19, true}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteChannelProcedureTest, BlockOf61BytesAndNumber250AreEnough) {
    dialogtest::FakeBaseUnit& unit = WithRemote(kNW);
    // Byte 60 is the last one needed, so a block of 61 bytes holds everything the registration
    // sends.
    unit.remoteBlock = RemoteDataBlock(kIdentity, "XY", 250, 61);
    EXPECT_EQ(procedure_.ChangeRemoteChannel(kNW, 25), 0);
    EXPECT_EQ(Registrations(kNW).at(0).entries.at("NUM"), "250");
    EXPECT_EQ(Registrations(kNW).at(0).entries.at("NAME"), Bytes8("XY"));
}

TEST_F(RemoteChannelProcedureTest, NoBaseUnitListedShowsItAndTriesNothing) {
    EXPECT_EQ(procedure_.Start("3"), RemoteChannelOutcome::NoBaseUnit);
    EXPECT_EQ(ui_.waitCaptions, std::vector<std::string>{""});
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "子機と光通信するための親機が見つかりません。");
    EXPECT_EQ(ui_.messages[0].caption, "");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Plain);
    // Looks for open attempts of whatever result, which Opens would miss because it counts
    // successful ones.
    for (const test::CommCallRecord& call : units_.library.Calls()) {
        EXPECT_NE(call.call, test::CommCall::OpenUSBComm);
    }
}

TEST_F(RemoteChannelProcedureTest, SmallerSerialIsTriedFirstAndAFailureMovesOnToTheNext) {
    WithRemote(kAW);  // added first, but the larger serial
    units_.Add(kNW);  // nothing in optical contact: -2
    EXPECT_EQ(procedure_.Candidates(), (std::vector<std::uint32_t>{kNW, kAW}));
    EXPECT_EQ(procedure_.Start("8"), RemoteChannelOutcome::Changed);
    EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"失敗(-2)", "成功"}));
    // A failed read must not be followed by a registration on the same unit.
    EXPECT_EQ(units_.Unit(kNW).Names(), std::vector<std::string>{"EISET"});
    EXPECT_EQ(Registrations(kAW).at(0).entries.at("CH"), "8");
    EXPECT_TRUE(units_.AllLinksClosed());
}

TEST_F(RemoteChannelProcedureTest, EveryCandidateFailingShowsEachFailure) {
    units_.Add(kNW);
    units_.Add(kAW);
    EXPECT_EQ(procedure_.Start("8"), RemoteChannelOutcome::AllFailed);
    // Each failing unit has its own message; equal texts are not merged.
    EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"失敗(-2)", "失敗(-2)"}));
}

TEST_F(RemoteChannelProcedureTest, TheDCIsTriedAfterTheOtherFamily) {
    WithRemote(kDC);
    units_.Add(kAW);
    // The DC was added first and still comes second, so the family decides and not the order of
    // adding.
    EXPECT_EQ(procedure_.Candidates(), (std::vector<std::uint32_t>{kAW, kDC}));
    EXPECT_EQ(procedure_.Start("2"), RemoteChannelOutcome::Changed);
    EXPECT_EQ(ui_.Texts(), (std::vector<std::string>{"失敗(-2)", "成功"}));
    EXPECT_EQ(Registrations(kDC).size(), 1u);
}

TEST_F(RemoteChannelProcedureTest, ADCAloneFailsThePreCheckWithoutOpeningALink) {
    WithRemote(kDC);
    // The DC is a candidate and has a remote unit, yet the change is refused because no unit of
    // the other family is listed. In the test above, kAW being listed is what lets the DC go
    // ahead.
    EXPECT_EQ(procedure_.ChangeRemoteChannel(kDC, 2), kRemoteNoLX900Listed);
    EXPECT_EQ(procedure_.Start("2"), RemoteChannelOutcome::AllFailed);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"失敗(-3)"});
    EXPECT_EQ(units_.Opens(kDC), 0);
    EXPECT_TRUE(units_.Unit(kDC).requests.empty());
}

struct PreCheckCase {
    const char* name;
    // A value replaces the result of that library call, and nullopt leaves the call as it is. Each
    // case replaces one of the two, so either listing alone must be enough to refuse.
    std::optional<std::int32_t> connectNum;
    std::optional<std::int32_t> serials;
};

class PreCheckTest : public RemoteChannelProcedureTest,
                     public ::testing::WithParamInterface<PreCheckCase> {};

TEST_P(PreCheckTest, BothListingsMustReportAUnit) {
    // The unit is present and would answer, so the refusal can come just from the replaced result.
    WithRemote(kNW);
    units_.library.SetConnectNumResult(GetParam().connectNum);
    units_.library.SetSerialResult(GetParam().serials);
    EXPECT_EQ(procedure_.ChangeRemoteChannel(kNW, 2), kRemoteNoLX900Listed);
    EXPECT_EQ(units_.Opens(kNW), 0);
}

// SerialFailure gives a negative count, which must be treated as no unit; converted to an unsigned
// size, -5 would become a huge number.
INSTANTIATE_TEST_SUITE_P(Listings, PreCheckTest,
                         ::testing::Values(PreCheckCase{"NoConnectNum", 0, std::nullopt},
                                           PreCheckCase{"NoSerials", std::nullopt, 0},
                                           PreCheckCase{"SerialFailure", std::nullopt, -5}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(RemoteChannelProcedureTest, ALibraryClaimingMoreSerialsThanRoomIsReadOnlyToTheRoom) {
    WithRemote(kNW);
    units_.library.SetSerialResult(100000);
    const std::vector<std::uint32_t> candidates = procedure_.Candidates();
    // One real unit yields 512 candidates because the unfilled places are kept too. Trusting the
    // claimed 100000 would read far beyond the 256 places of a listing.
    EXPECT_EQ(candidates.size(), 2 * 256u) << "256 per family, the room each listing had";
    EXPECT_EQ(std::count(candidates.begin(), candidates.end(), kNW), 1);
}

}  // namespace
}  // namespace vonnet
