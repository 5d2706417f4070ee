#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <typeinfo>

#include "core/protocol/CmdBase.h"
#include "core/protocol/Frame.h"
#include "tests/support/FrameTestSupport.h"

namespace vonnet {
namespace {

using namespace std::string_literals;

using test::MakePayload;
using test::MakeReply;
using test::ToBytes;

// ---------------------------------------------------------------- construction and slots

TEST(CmdBase, ConstructionSetsNameAndBothTargetsAndNothingElse) {
    const CmdBase cmd(0x8A1B2C3Du, "RUINF");
    EXPECT_EQ(cmd.name, "RUINF");
    EXPECT_EQ(cmd.target, 0x8A1B2C3Du);
    EXPECT_EQ(cmd.targetCopy, 0x8A1B2C3Du);
    EXPECT_TRUE(cmd.text1.empty());
    EXPECT_TRUE(cmd.text2.empty());
    EXPECT_EQ(cmd.number1, 0);
    EXPECT_EQ(cmd.number2, 0);
    EXPECT_EQ(cmd.flag1, 0);
    EXPECT_EQ(cmd.flag2, 0);
    EXPECT_EQ(cmd.step, 0);
    EXPECT_EQ(cmd.status, 0);
    EXPECT_EQ(cmd.detail, 0);
    EXPECT_TRUE(cmd.requestFrame.empty());
    EXPECT_TRUE(cmd.responseFrame.empty());
    EXPECT_TRUE(cmd.request.empty());
    EXPECT_TRUE(cmd.response.empty());
}

// These are the answers a derived command gets if it overrides nothing; changing one here changes
// the behaviour of such commands.
TEST(CmdBase, FixedSlotsGiveTheBaseValuesAtEveryPhase) {
    CmdBase cmd(0, "RUINF");
    EXPECT_EQ(cmd.GetName(), "RUINF");
    EXPECT_EQ(cmd.Prepare(), 0);
    EXPECT_EQ(cmd.GetFollowUpMode(), 3);
    EXPECT_EQ(cmd.GetPollInterval(), 0);
    EXPECT_EQ(cmd.NeedsPoll(), 0);
    for (const int step : {3, 4, 6, 7, 8, 10, 15, 19}) {
        EXPECT_EQ(cmd.GetTimeout(step), 5) << step;
    }
}

// The base class ignores the entries in request, so a command that has parameters to send must
// supply its own BuildRequest.
TEST(CmdBase, BuildRequestSendsTheNameOnlyEvenWithRequestEntries) {
    CmdBase cmd(0x1234, "RENCD");
    cmd.SetValue("MAIL", "1");
    // Old bytes in the buffer, and the second pass over the loop, show that the frame is replaced
    // and not appended to.
    Bytes frame{0xAA, 0xBB};
    for (const int step : {3, 7}) {
        EXPECT_EQ(cmd.BuildRequest(step, frame), 0);
        EXPECT_EQ(frame,
                  (Bytes{0x54, 0x32, 0x06, 0x00, 0x52, 0x45, 0x4E, 0x43, 0x44, 0x3A, 0xA6, 0x01}));
    }
}

TEST(CmdBase, BuildCancelEmptiesTheFrame) {
    CmdBase cmd(0, "RSETF");
    // Starts from a real frame, so that the test fails if BuildCancel does nothing.
    Bytes frame = EncodeFrame("RSETF", {});
    EXPECT_EQ(cmd.BuildCancel(15, frame), 0);
    EXPECT_TRUE(frame.empty());
}

// ---------------------------------------------------------------- ParseResponse

// A command that has been through one exchange already, so that what a later reply must
// leave alone is visible.
class ParseResponseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        cmd.request = {{"OFFSET", "0"}, {"SIZE", "2048"}};
        cmd.response = {{"STATUS", "0002 0003"}, {"OLD", "x"}};
        cmd.status = 2;
        cmd.detail = 3;
    }

    // Repeats the values from SetUp, so the two must be changed together. The old status and
    // detail are non-zero, which makes a reset to zero visible.
    void ExpectUntouched() const {
        EXPECT_EQ(cmd.response, (ParamMap{{"STATUS", "0002 0003"}, {"OLD", "x"}}));
        EXPECT_EQ(cmd.request, (ParamMap{{"OFFSET", "0"}, {"SIZE", "2048"}}));
        EXPECT_EQ(cmd.status, 2);
        EXPECT_EQ(cmd.detail, 3);
    }

    CmdBase cmd{0x00C8'0001u, "RSETF"};
};

TEST_F(ParseResponseTest, TakesEntriesAndStatusOfAGoodReply) {
    const std::string data(2048, '\xA5');
    // STATUS is four digits, one separator and four digits. The separator can be any character,
    // here an x, and the text is read as status 2 and detail 0.
    const Bytes reply =
        MakeReply('2', MakePayload("RSETF", {{"DATA", data}, {"STATUS", "0002x0000"}}));
    ASSERT_EQ(cmd.ParseResponse(4, reply), 0);
    EXPECT_EQ(cmd.response, (ParamMap{{"DATA", data}, {"STATUS", "0002x0000"}}));
    EXPECT_EQ(cmd.status, 2);
    EXPECT_EQ(cmd.detail, 0);
    EXPECT_EQ(cmd.resultCode(), 20000);
    EXPECT_EQ(cmd.request, (ParamMap{{"OFFSET", "0"}, {"SIZE", "2048"}}));
}

// Entries go into a map, so the second STATUS overwrites the first: 3 and 90 give 30090.
TEST_F(ParseResponseTest, RepeatedStatusCountsWithItsLastValue) {
    const Bytes reply =
        MakeReply('2', MakePayload("WUINF", {{"STATUS", "0002 0000"}, {"STATUS", "0003 0090"}}));
    ASSERT_EQ(cmd.ParseResponse(4, reply), 0);
    EXPECT_EQ(cmd.resultCode(), 30090);
}

// The command is an RSETF and the reply names EIREG; ParseResponse does not compare the two, so a
// caller that cares has to do so itself.
TEST_F(ParseResponseTest, ReplyForAnotherCommandNameIsStillTaken) {
    const Bytes reply = MakeReply('2', MakePayload("EIREG", {{"STATUS", "0005 0000"}}));
    ASSERT_EQ(cmd.ParseResponse(4, reply), 0);
    EXPECT_EQ(cmd.resultCode(), 50000);
}

// The response is stored before STATUS is looked up. After this error status and detail, and with
// them resultCode, still belong to the earlier reply and must not be read as the result of this
// one.
TEST_F(ParseResponseTest, ReplyWithoutStatusReplacesResponseButKeepsTheNumbers) {
    const Bytes reply = MakeReply('2', MakePayload("RSETF", {{"DATA", "abc"}}));
    EXPECT_EQ(cmd.ParseResponse(4, reply), kFrameNoStatus);
    EXPECT_EQ(cmd.response, (ParamMap{{"DATA", "abc"}}));
    EXPECT_EQ(cmd.status, 2);
    EXPECT_EQ(cmd.detail, 3);
    EXPECT_EQ(cmd.request, (ParamMap{{"OFFSET", "0"}, {"SIZE", "2048"}}));
}

TEST_F(ParseResponseTest, ReplyWithNoEntriesAtAllHasNoStatus) {
    EXPECT_EQ(cmd.ParseResponse(4, MakeReply('2', ToBytes("RSETF:"))), kFrameNoStatus);
    EXPECT_TRUE(cmd.response.empty());
}

TEST_F(ParseResponseTest, ShortStatusReplacesResponseButKeepsTheNumbers) {
    // Eight characters without a separator, one fewer than the nine needed, although all the
    // digits are there.
    const Bytes reply = MakeReply('2', MakePayload("RSETF", {{"STATUS", "00020000"}}));
    EXPECT_EQ(cmd.ParseResponse(4, reply), kStatusTooShort);
    EXPECT_EQ(cmd.response, (ParamMap{{"STATUS", "00020000"}}));
    EXPECT_EQ(cmd.status, 2);
    EXPECT_EQ(cmd.detail, 3);
}

TEST_F(ParseResponseTest, EmptyStatusIsTooShort) {
    const Bytes reply = MakeReply('2', MakePayload("RSETF", {{"STATUS", ""}}));
    EXPECT_EQ(cmd.ParseResponse(4, reply), kStatusTooShort);
    EXPECT_EQ(cmd.status, 2);
    EXPECT_EQ(cmd.detail, 3);
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// gtest Test base beside the one of the fixture.
class ParseResponseKinds : public ParseResponseTest, public ::testing::WithParamInterface<char> {};

TEST_P(ParseResponseKinds, DecodesEveryKindAlike) {
    // The NAME bytes are not ASCII and must come back unchanged: ParseResponse does not convert
    // text.
    const Bytes payload =
        MakePayload("RUINF", {{"STATUS", "0002 0005"}, {"NAME", "\x8A\xEE\x92\x6E"}});
    Bytes reply = MakeReply(GetParam(), payload);
    reply.push_back(0xEE);  // trailing bytes are not part of the reply
    // A non-zero detail is still a well-formed reply, so parsing succeeds; refusing it is left to
    // CheckStatus.
    ASSERT_EQ(cmd.ParseResponse(8, reply), 0);
    EXPECT_EQ(cmd.response, (ParamMap{{"NAME", "\x8A\xEE\x92\x6E"}, {"STATUS", "0002 0005"}}));
    EXPECT_EQ(cmd.resultCode(), 20005);
    EXPECT_EQ(cmd.request, (ParamMap{{"OFFSET", "0"}, {"SIZE", "2048"}}));
}

TEST_P(ParseResponseKinds, EveryCutOfAReplyIsRefusedAndChangesNothing) {
    const char kind = GetParam();
    const Bytes full = MakeReply(kind, MakePayload("RUINF", {{"STATUS", "0002 0000"}}));
    // The payload starts after 'T', the kind and a length field whose width depends on the kind,
    // as does the width of the checksum at the end.
    const std::size_t payloadAt = 2 + test::LengthWidth(kind);
    const std::size_t checksumAt = full.size() - test::ChecksumWidth(kind);
    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        // Exactly sized, so that a read past the received bytes shows under the sanitizer.
        const Bytes reply(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        // For kind '2' the frame has 30 bytes: a 4-byte header, 24 of payload and 2 of checksum.
        // Cuts at 0 to 3 end in the header, 4 to 27 in the payload, and 28 and 29 in the checksum.
        const int expected = cut < payloadAt    ? kFrameTruncatedHeader
                             : cut < checksumAt ? kFrameTruncatedPayload
                                                : kFrameTruncatedChecksum;
        EXPECT_EQ(cmd.ParseResponse(4, reply), expected);
        ExpectUntouched();
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ParseResponseKinds, ::testing::Values('1', '2', '4', 'E'),
                         [](const auto& tested) { return std::string("Kind") + tested.param; });

struct BadReply {
    const char* name;
    Bytes reply;
    int code;
    friend void PrintTo(const BadReply& c, std::ostream* os) { *os << c.name; }
};

// Flips one bit in a copy of the frame. fromEnd counts from 1 for the last byte and must not
// exceed the frame's size; 0 would index past the end.
Bytes Corrupt(Bytes frame, std::size_t fromEnd) {
    frame[frame.size() - fromEnd] ^= 0x01;
    return frame;
}

// A payload that decodes without error, so that in the checksum cases the damaged checksum is the
// only thing wrong.
const Bytes kGood = MakePayload("RSETF", {{"STATUS", "0002 0000"}, {"DATA", "z"}});

class ParseResponseRefuses : public ParseResponseTest,
                             public ::testing::WithParamInterface<BadReply> {};

TEST_P(ParseResponseRefuses, WithTheDecodeCodeLeavingTheCommandAsItWas) {
    const BadReply& c = GetParam();
    // Built anew from the range, so that the buffer has no spare room and a read past its end can
    // be detected.
    const Bytes reply(c.reply.begin(), c.reply.end());
    EXPECT_EQ(cmd.ParseResponse(4, reply), c.code);
    ExpectUntouched();
}

// The number given to Corrupt is the width of the checksum, so the flipped bit is in the checksum
// and not in the payload. ValueTooLong declares 10 bytes where 9 follow. GoodStatusThenBrokenEntry
// shows that nothing is stored until the whole payload has been decoded. The literals are split
// because a hex escape would swallow the digits after it, and the s suffix keeps their zero bytes.
// HugeDeclaredLength announces almost 4 GiB with four bytes following.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseResponseRefuses,
    ::testing::Values(
        BadReply{"Empty", {}, kFrameTruncatedHeader},
        BadReply{"NotT", {'S', '2', 0x00, 0x00, 0x00, 0x00}, kFrameNotT},
        BadReply{"UnknownKind", {'T', '8', 0x00, 0x00, 0x00, 0x00}, kFrameUnknownKind},
        BadReply{"Checksum8", Corrupt(MakeReply('1', kGood), 1), kFrameChecksum8},
        BadReply{"Checksum16", Corrupt(MakeReply('2', kGood), 2), kFrameChecksum16},
        BadReply{"Checksum32", Corrupt(MakeReply('4', kGood), 4), kFrameChecksum32},
        BadReply{"NoColon", MakeReply('2', ToBytes("RSETF")), kPayloadNoColon},
        BadReply{"NoEquals", MakeReply('E', ToBytes("RSETF:STATUS")), kPayloadNoEquals},
        BadReply{"NoLength", MakeReply('2', ToBytes("RSETF:STATUS=\x09")), kPayloadNoLength},
        BadReply{"ValueTooLong",
                 MakeReply('4', ToBytes("RSETF:STATUS=\x0A\x00"
                                        "0002 0000"s)),
                 kPayloadValueTooLong},
        BadReply{"GoodStatusThenBrokenEntry",
                 MakeReply('2', ToBytes("RSETF:STATUS=\x09\x00"
                                        "0002 0000X"s)),
                 kPayloadNoEquals},
        BadReply{"HugeDeclaredLength",
                 {'T', '4', 0xF0, 0xFF, 0xFF, 0xFF, 'R', ':', 0, 0},
                 kFrameTruncatedPayload}),
    [](const auto& tested) { return std::string(tested.param.name); });

// ---------------------------------------------------------------- CheckStatus, Complete

TEST(CmdBaseCheckStatus, AcceptsDetailZeroWhateverTheStatus) {
    // The list type is spelled out so that the loop variable matches the 16-bit field without
    // narrowing. detail keeps the 0 it has from construction.
    for (const std::uint16_t status : std::initializer_list<std::uint16_t>{0, 2, 3, 9999}) {
        SCOPED_TRACE(status);
        CmdBase cmd(0, "WUINF");
        cmd.request = {{"NAME", "a"}};
        cmd.response = {{"STATUS", "0002 0000"}, {"R", "1"}};
        cmd.status = status;
        EXPECT_EQ(cmd.CheckStatus(6), 0);
        EXPECT_EQ(cmd.request, cmd.response);
    }
}

// The request survives a refusal, so the same command can still be sent again with its parameters.
// The answer is the same for either step number.
TEST(CmdBaseCheckStatus, RefusesNonZeroDetailAndKeepsTheRequest) {
    CmdBase cmd(0, "WUINF");
    cmd.request = {{"NAME", "a"}};
    cmd.response = {{"STATUS", "0002 0005"}};
    cmd.status = 2;
    cmd.detail = 5;
    EXPECT_EQ(cmd.CheckStatus(6), kStatusRefused);
    EXPECT_EQ(cmd.CheckStatus(10), 4);
    EXPECT_EQ(cmd.request, (ParamMap{{"NAME", "a"}}));
    EXPECT_EQ(cmd.response, (ParamMap{{"STATUS", "0002 0005"}}));
}

// Complete does not look at detail, so CheckStatus has to come first wherever a refusal matters.
// The key ONLY disappears because request is replaced, not merged.
TEST(CmdBaseComplete, TakesTheResponseWhateverTheDetail) {
    CmdBase cmd(0, "WUINF");
    cmd.request = {{"NAME", "a"}, {"ONLY", "request"}};
    cmd.response = {{"STATUS", "0002 0005"}};
    cmd.detail = 5;
    EXPECT_EQ(cmd.Complete(), 0);
    EXPECT_EQ(cmd.request, (ParamMap{{"STATUS", "0002 0005"}}));
}

TEST(CmdBaseComplete, AfterAGoodReplyRequestHoldsTheReplyIncludingStatus) {
    CmdBase cmd(0, "RUINF");
    cmd.SetValue("SEND", "1");
    const Bytes reply =
        MakeReply('2', MakePayload("RUINF", {{"STATUS", "0002 0000"}, {"NAME", "n"}}));
    ASSERT_EQ(cmd.ParseResponse(4, reply), 0);
    ASSERT_EQ(cmd.CheckStatus(6), 0);
    // CheckStatus has already copied the response; copying it once more changes nothing. SEND, set
    // before the exchange, is gone by now.
    ASSERT_EQ(cmd.Complete(), 0);
    EXPECT_EQ(cmd.request, (ParamMap{{"NAME", "n"}, {"STATUS", "0002 0000"}}));
}

// ---------------------------------------------------------------- key access

TEST(CmdBaseKeys, SetReplacesAndGetGivesTheBytes) {
    CmdBase cmd(0, "WNSRV");
    EXPECT_FALSE(cmd.HasValue("SMTPSV"));
    cmd.SetValue("SMTPSV", "old");
    // Values are raw bytes and may hold zeros. Without the s suffix the literal would end at its
    // leading zero and the test would store an empty string.
    cmd.SetValue("SMTPSV", "\x00\x82\xA0"s);
    EXPECT_TRUE(cmd.HasValue("SMTPSV"));
    std::string value;
    EXPECT_EQ(cmd.GetValue("SMTPSV", value), 0);
    EXPECT_EQ(value, "\x00\x82\xA0"s);
    EXPECT_EQ(cmd.request.size(), 1u);
}

TEST(CmdBaseKeys, MissingKeyGivesOneAndLeavesTheValueAlone) {
    CmdBase cmd(0, "WNSRV");
    // An empty value still counts as present, so GetValue gives 0 for it, whereas a missing key
    // gives 1.
    cmd.SetValue("SMTPSV", "");
    // Key access reads request only, so an entry that exists just in response is not found.
    cmd.response["POP"] = "in the reply only";
    std::string value = "unchanged";
    EXPECT_EQ(cmd.GetValue("POP", value), 1);
    EXPECT_EQ(cmd.GetValue("SMTP", value), 1);  // a prefix of a present key is another key
    EXPECT_EQ(value, "unchanged");
    EXPECT_FALSE(cmd.HasValue("POP"));
    EXPECT_FALSE(cmd.HasValue("SMTP"));
    EXPECT_EQ(cmd.GetValue("SMTPSV", value), 0);
    EXPECT_EQ(value, "");
}

// ---------------------------------------------------------------- Clone

CmdBase FilledCommand() {
    CmdBase cmd(0xABCD0123u, "WSETF");
    cmd.targetCopy = 0x11111111u;  // differs from target, so that a swap would show
    cmd.text1 = "first";
    cmd.text2 = "second";
    cmd.number1 = -7;
    cmd.number2 = 123456;
    cmd.flag1 = 1;
    cmd.flag2 = 0xFE;
    cmd.step = 6;
    cmd.status = 2;
    cmd.detail = 5;
    cmd.requestFrame = {1, 2, 3};
    cmd.responseFrame = {4, 5};
    cmd.request = {{"OFFSET", "0"}};
    cmd.response = {{"STATUS", "0002 0005"}};
    return cmd;
}

void ExpectSameMembers(const CmdBase& a, const CmdBase& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.targetCopy, b.targetCopy);
    EXPECT_EQ(a.text1, b.text1);
    EXPECT_EQ(a.text2, b.text2);
    EXPECT_EQ(a.number1, b.number1);
    EXPECT_EQ(a.number2, b.number2);
    EXPECT_EQ(a.flag1, b.flag1);
    EXPECT_EQ(a.flag2, b.flag2);
    EXPECT_EQ(a.step, b.step);
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.detail, b.detail);
    EXPECT_EQ(a.requestFrame, b.requestFrame);
    EXPECT_EQ(a.responseFrame, b.responseFrame);
    EXPECT_EQ(a.request, b.request);
    EXPECT_EQ(a.response, b.response);
}

TEST(CmdBaseClone, CopiesEveryMemberAndSharesNothing) {
    const CmdBase original = FilledCommand();
    const std::shared_ptr<CmdBase> copy = original.Clone();
    ASSERT_NE(copy, nullptr);
    const CmdBase& cloned = *copy;
    // typeid gives the dynamic type behind the reference, here CmdBase itself.
    EXPECT_EQ(typeid(cloned), typeid(CmdBase));
    ExpectSameMembers(*copy, original);

    copy->name[0] = 'R';
    copy->text1 += "!";
    copy->requestFrame[0] = 9;
    copy->responseFrame.clear();
    copy->request["OFFSET"] = "2048";
    copy->response.clear();
    // After the copy has been changed, the original is compared with a newly filled command, which
    // shows that strings, frames and maps are not shared between the two.
    ExpectSameMembers(original, FilledCommand());
}

// A command class with a member of its own, cloned through CmdClone.
class CmdWithExtra : public CmdClone<CmdWithExtra, CmdBase> {
  public:
    using CmdClone::CmdClone;
    // Differs from the 5 of the base class, so a call through a CmdBase pointer shows whether the
    // clone kept its own override.
    int GetTimeout(int /*step*/) override { return 60; }
    std::string extra;
};

// Covers both halves of a derived clone: the member the class adds and the ones it inherits. The
// cast gives null if the copy was sliced down to CmdBase.
TEST(CmdBaseClone, DerivedCommandsCloneAsTheirOwnClass) {
    CmdWithExtra original(7, "WGSMP");
    original.extra = "own";
    original.request = {{"APN", "x"}};
    const std::shared_ptr<CmdBase> copy = original.Clone();
    const auto* derived = dynamic_cast<const CmdWithExtra*>(copy.get());
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->extra, "own");
    EXPECT_EQ(copy->GetTimeout(3), 60);
    ExpectSameMembers(*copy, original);
}

}  // namespace
}  // namespace vonnet
