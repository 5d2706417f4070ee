// The wire protocol between the daemon and its clients: every message survives a round
// trip, and nothing malformed, cut short or out of bounds is ever taken.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <array>

#include "emulator/posix/UnixSocket.h"
#include "emulator/wire/MessageStream.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu::wire {
namespace {

Request MakeRequest(MessageType type) {
    Request request;
    request.type = type;
    request.serial = 0x0A340001;
    request.selector = 0xDC01;
    request.flag = 1;
    request.direction = 1;
    request.frame = {0x02, 'W', 'U', 'I', 'N', 'F', 0x00, 0xFF};
    request.capacity = 65536;
    request.timeout = -5;
    request.model = "LX-900DC";
    request.hasSerial = true;
    request.args = {"delay", "1500", ""};
    request.json = true;
    request.showSecrets = true;
    request.follow = true;
    request.after = 1500;
    return request;
}

// Likewise for replies: a negative result, the largest serial, text with a line break and a
// multi-byte character, and units with the link flag both ways.
Reply MakeReply(MessageType type) {
    Reply reply;
    reply.type = type;
    reply.result = -28;
    reply.serials = {1, 0x00A40002, 0xFFFFFFFF};
    reply.frame = {0x02, 0x00, 0x7F};
    reply.status = OutcomeStatus::kUsage;
    reply.serial = 0x0A340001;
    reply.text = "unknown fault 'x'\n\xE6\x97\xA5";
    reply.units = {{0x00A00001, "LX-900NW", true}, {0x00A40002, "LX-900DC", false}};
    return reply;
}

// The fields each type carries, compared after a round trip.
void ExpectSameRequest(const Request& sent, const Request& got) {
    ASSERT_EQ(got.type, sent.type);
    switch (sent.type) {
        case MessageType::kListFamily:
            EXPECT_EQ(got.selector, sent.selector);
            EXPECT_EQ(got.flag, sent.flag);
            break;
        case MessageType::kOpen:
        case MessageType::kClose:
            EXPECT_EQ(got.serial, sent.serial);
            break;
        case MessageType::kUnplug:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.after, sent.after);
            break;
        case MessageType::kClear:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.direction, sent.direction);
            break;
        case MessageType::kSend:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.frame, sent.frame);
            break;
        case MessageType::kReceive:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.capacity, sent.capacity);
            EXPECT_EQ(got.timeout, sent.timeout);
            break;
        case MessageType::kPlug:
            EXPECT_EQ(got.model, sent.model);
            EXPECT_EQ(got.hasSerial, sent.hasSerial);
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.args, sent.args);
            EXPECT_EQ(got.after, sent.after);
            break;
        case MessageType::kDump:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.json, sent.json);
            EXPECT_EQ(got.showSecrets, sent.showSecrets);
            break;
        case MessageType::kFault:
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.args, sent.args);
            break;
        case MessageType::kTrace:
            EXPECT_EQ(got.follow, sent.follow);
            break;
        default:
            break;
    }
}

void ExpectSameReply(const Reply& sent, const Reply& got) {
    ASSERT_EQ(got.type, sent.type);
    switch (sent.type) {
        case MessageType::kResult:
            EXPECT_EQ(got.result, sent.result);
            break;
        case MessageType::kSerials:
            EXPECT_EQ(got.serials, sent.serials);
            break;
        case MessageType::kReceived:
            EXPECT_EQ(got.result, sent.result);
            EXPECT_EQ(got.frame, sent.frame);
            break;
        case MessageType::kOutcome:
            EXPECT_EQ(got.status, sent.status);
            EXPECT_EQ(got.text, sent.text);
            break;
        case MessageType::kPlugged:
            EXPECT_EQ(got.status, sent.status);
            EXPECT_EQ(got.serial, sent.serial);
            EXPECT_EQ(got.text, sent.text);
            break;
        case MessageType::kUnits:
            EXPECT_EQ(got.units, sent.units);
            break;
        case MessageType::kTraceLine:
        case MessageType::kRefused:
            EXPECT_EQ(got.text, sent.text);
            break;
        default:
            break;
    }
}

constexpr MessageType kRequestTypes[] = {
    MessageType::kListFamily, MessageType::kOpen,    MessageType::kClose, MessageType::kClear,
    MessageType::kSend,       MessageType::kReceive, MessageType::kPlug,  MessageType::kUnplug,
    MessageType::kList,       MessageType::kDump,    MessageType::kFault, MessageType::kTrace,
    MessageType::kStop};
constexpr MessageType kReplyTypes[] = {
    MessageType::kResult,    MessageType::kSerials,  MessageType::kReceived,
    MessageType::kOutcome,   MessageType::kPlugged,  MessageType::kUnits,
    MessageType::kTraceLine, MessageType::kTraceEnd, MessageType::kRefused};

class RequestTypeTest : public ::testing::TestWithParam<MessageType> {};

// Runs once for each request type. Decoding must use up the body exactly: a body that ends early
// and one with a byte left over are both refused.
TEST_P(RequestTypeTest, SurvivesRoundTripAndRefusesEveryCutAndExtraByte) {
    const Request sent = MakeRequest(GetParam());
    const Bytes body = EncodeRequest(sent);
    ASSERT_FALSE(body.empty());
    EXPECT_EQ(body[0], kWireVersion);
    const std::optional<Request> got = DecodeRequest(body);
    ASSERT_TRUE(got.has_value());
    ExpectSameRequest(sent, *got);
    // Trace is the one request that is answered with trace lines.
    EXPECT_EQ(wire::ReplyTypeOf(sent.type) == MessageType::kTraceLine,
              sent.type == MessageType::kTrace);

    // Tries each shorter length, from the empty body up to one byte short of the whole.
    for (std::size_t size = 0; size < body.size(); ++size) {
        EXPECT_FALSE(DecodeRequest(ByteView(body).first(size))) << "cut at " << size;
    }
    Bytes longer = body;
    longer.push_back(0);
    EXPECT_FALSE(DecodeRequest(longer));
    // A request is never taken for a reply.
    EXPECT_FALSE(DecodeReply(body));
}

INSTANTIATE_TEST_SUITE_P(EveryRequest, RequestTypeTest, ::testing::ValuesIn(kRequestTypes));

class ReplyTypeTest : public ::testing::TestWithParam<MessageType> {};

// The same checks for replies, ending with the reverse of the direction check: a reply is not
// accepted as a request.
TEST_P(ReplyTypeTest, SurvivesRoundTripAndRefusesEveryCutAndExtraByte) {
    const Reply sent = MakeReply(GetParam());
    const Bytes body = EncodeReply(sent);
    ASSERT_FALSE(body.empty());
    const std::optional<Reply> got = DecodeReply(body);
    ASSERT_TRUE(got.has_value());
    ExpectSameReply(sent, *got);

    for (std::size_t size = 0; size < body.size(); ++size) {
        EXPECT_FALSE(DecodeReply(ByteView(body).first(size))) << "cut at " << size;
    }
    Bytes longer = body;
    longer.push_back(0);
    EXPECT_FALSE(DecodeReply(longer));
    EXPECT_FALSE(DecodeRequest(body));
}

INSTANTIATE_TEST_SUITE_P(EveryReply, ReplyTypeTest, ::testing::ValuesIn(kReplyTypes));

TEST(WireProtocolTest, RefusesOtherVersionsAndUnknownTypes) {
    Bytes body = EncodeRequest(MakeRequest(MessageType::kOpen));
    // The rest of the body is still valid, so the version alone causes the refusal.
    body[0] = kWireVersion + 1;
    EXPECT_FALSE(DecodeRequest(body));

    // Codes that belong to neither direction, so both decoders must refuse them; 17, for one, is
    // the code right after Stop.
    for (const int code : {0, 7, 9, 17, 99, 108, 255}) {
        const auto type = static_cast<std::uint8_t>(code);
        const Bytes unknown = {kWireVersion, type};
        EXPECT_FALSE(DecodeRequest(unknown)) << int{type};
        EXPECT_FALSE(DecodeReply(unknown)) << int{type};
    }
    // Stop carries nothing: version and type are the whole body.
    EXPECT_TRUE(DecodeRequest(Bytes{kWireVersion, 16}));
}

TEST(WireProtocolTest, EncodingRefusesFieldsBeyondTheirBounds) {
    Request send = MakeRequest(MessageType::kSend);
    send.frame.assign(kMaxFrameBytes, 0x55);
    EXPECT_FALSE(EncodeRequest(send).empty());
    send.frame.push_back(0x55);
    EXPECT_TRUE(EncodeRequest(send).empty());

    Request fault = MakeRequest(MessageType::kFault);
    fault.args.assign(kMaxArgs + 1, "x");
    EXPECT_TRUE(EncodeRequest(fault).empty());
    fault.args = {std::string(kMaxArgBytes + 1, 'x')};
    EXPECT_TRUE(EncodeRequest(fault).empty());

    Request plug = MakeRequest(MessageType::kPlug);
    plug.model = std::string(kMaxModelBytes + 1, 'L');
    EXPECT_TRUE(EncodeRequest(plug).empty());

    // A wait of up to an hour.
    for (const MessageType type : {MessageType::kPlug, MessageType::kUnplug}) {
        Request waits = MakeRequest(type);
        waits.after = kMaxWaitMilliseconds;
        EXPECT_FALSE(EncodeRequest(waits).empty());
        waits.after = kMaxWaitMilliseconds + 1;
        EXPECT_TRUE(EncodeRequest(waits).empty());
    }

    Reply serials = MakeReply(MessageType::kSerials);
    serials.serials.assign(kMaxSerials + 1, 1);
    EXPECT_TRUE(EncodeReply(serials).empty());

    Reply outcome = MakeReply(MessageType::kOutcome);
    outcome.text.assign(kMaxTextBytes + 1, 'x');
    EXPECT_TRUE(EncodeReply(outcome).empty());

    // The other direction's types are not encoded at all.
    Request backwards;
    backwards.type = MessageType::kResult;
    EXPECT_TRUE(EncodeRequest(backwards).empty());
    Reply wrong;
    wrong.type = MessageType::kOpen;
    EXPECT_TRUE(EncodeReply(wrong).empty());
}

TEST(WireProtocolTest, DecodingRefusesDeclaredLengthsBeyondTheBounds) {
    // A Send whose frame claims 65537 bytes, and a Fault with 33 arguments: refused from
    // the declared length alone.
    Bytes send = {kWireVersion, 5, 1, 0, 0, 0, 0x01, 0x00, 0x01, 0x00};
    EXPECT_FALSE(DecodeRequest(send));
    Bytes fault = {kWireVersion, 14, 1, 0, 0, 0, 33, 0, 0, 0};
    for (int i = 0; i < 33; ++i) {
        fault.insert(fault.end(), {0, 0, 0, 0});
    }
    EXPECT_FALSE(DecodeRequest(fault));
    // A serial list of 257 entries.
    Bytes serials = {kWireVersion, 101, 0x01, 0x01, 0, 0};
    serials.resize(serials.size() + 257 * 4, 0);
    EXPECT_FALSE(DecodeReply(serials));
    // An unplug that waits an hour, and one that waits a millisecond longer.
    Bytes unplug = {kWireVersion, 11, 1, 0, 0, 0, 0x80, 0xEE, 0x36, 0x00};
    const std::optional<Request> hour = DecodeRequest(unplug);
    ASSERT_TRUE(hour.has_value());
    EXPECT_EQ(hour->after, 3'600'000u);
    unplug[6] = 0x81;
    EXPECT_FALSE(DecodeRequest(unplug));
    // A flag that is neither 0 nor 1.
    EXPECT_FALSE(DecodeRequest(Bytes{kWireVersion, 15, 2}));
    // An outcome status that is not one of the three.
    EXPECT_FALSE(DecodeReply(Bytes{kWireVersion, 103, 3, 0, 0, 0, 0}));
}

// Two connected sockets in one process stand in for client and daemon: the tests write to a_ and
// read from b_.
class MessageStreamTest : public ::testing::Test {
  protected:
    void SetUp() override {
        int fds[2];
        ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds), 0);
        a_ = posix::UnixSocket(posix::FileDescriptor(fds[0]));
        b_ = posix::UnixSocket(posix::FileDescriptor(fds[1]));
    }

    // Bypasses WriteMessage, so a test can send a length that does not match its body.
    void WriteRaw(const Bytes& bytes) {
        ASSERT_EQ(a_.WriteAll(bytes, posix::DeadlineIn(std::chrono::seconds(1))),
                  posix::IoResult::kOk);
    }

    posix::UnixSocket a_;
    posix::UnixSocket b_;
};

TEST_F(MessageStreamTest, CarriesWholeMessages) {
    const Bytes body = EncodeRequest(MakeRequest(MessageType::kSend));
    ASSERT_EQ(WriteMessage(a_, body, std::nullopt), posix::IoResult::kOk);
    Bytes got;
    ASSERT_EQ(ReadMessage(b_, got, posix::DeadlineIn(std::chrono::seconds(1))),
              posix::IoResult::kOk);
    EXPECT_EQ(got, body);
}

// A bad length fails at once, although no body follows and the sender is still connected. Waiting
// for the body would end in a timeout instead of kFailed.
TEST_F(MessageStreamTest, RefusesEmptyAndOversizeLengthsBeforeReadingTheBody) {
    WriteRaw({0, 0, 0, 0});
    Bytes got;
    EXPECT_EQ(ReadMessage(b_, got, posix::DeadlineIn(std::chrono::seconds(1))),
              posix::IoResult::kFailed);
    // 2 MiB + 1 declared: refused without waiting for (or allocating) the body.
    WriteRaw({0x01, 0x00, 0x20, 0x00});
    // The bytes 01 00 20 00 are 0x00200001 = 2097153. This read starts cleanly at them because the
    // refused message before it was a length and nothing more.
    EXPECT_EQ(ReadMessage(b_, got, posix::DeadlineIn(std::chrono::seconds(1))),
              posix::IoResult::kFailed);
    EXPECT_TRUE(got.empty());
    EXPECT_EQ(WriteMessage(a_, Bytes{}, std::nullopt), posix::IoResult::kFailed);
}

TEST_F(MessageStreamTest, ReportsACutMessageAsClosedAndASilentPeerAsTimeout) {
    Bytes got;
    // Nothing has been written yet and the peer is still open, so only the deadline can end this
    // read.
    EXPECT_EQ(ReadMessage(b_, got, posix::DeadlineIn(std::chrono::milliseconds(50))),
              posix::IoResult::kTimeout);
    // Declares 10 bytes but sends 2. Closing the sender before the read makes it meet the end of
    // the stream in the middle of the body.
    WriteRaw({10, 0, 0, 0, kWireVersion, 2});
    a_.Close();
    EXPECT_EQ(ReadMessage(b_, got, posix::DeadlineIn(std::chrono::seconds(1))),
              posix::IoResult::kClosed);
}

}  // namespace
}  // namespace vonnet::emu::wire
