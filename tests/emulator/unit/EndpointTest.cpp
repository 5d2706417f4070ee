// The library's calls on one unit: the link, the pending reply, and frames the unit cannot
// read.
#include <gtest/gtest.h>

#include "UnitTestSupport.h"
#include "core/protocol/Frame.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

// A T2 frame around the payload bytes, with their sum.
Bytes FrameAround(const std::string& payload) {
    // The length takes two bytes, low byte first, and so does the sum at the end. For RENCD that
    // is 05 00, the five letters, and their sum 364 (0x016C) as 6C 01.
    Bytes frame{'T', '2', static_cast<std::uint8_t>(payload.size()),
                static_cast<std::uint8_t>(payload.size() >> 8)};
    unsigned sum = 0;
    for (const char c : payload) {
        frame.push_back(static_cast<std::uint8_t>(c));
        // Added as unsigned, since a byte from 0x80 up could otherwise count as negative and spoil
        // the sum.
        sum += static_cast<unsigned char>(c);
    }
    frame.push_back(static_cast<std::uint8_t>(sum));
    frame.push_back(static_cast<std::uint8_t>(sum >> 8));
    return frame;
}

// The unit starts with its link closed, so each test opens it at the point it needs.
class EndpointTest : public ::testing::Test {
  protected:
    EmulatedUnit unit{Model::LX900NW, kNwSerial, {}};
    const Bytes request = EncodeFrame("RENCD", {});
    Bytes reply;
};

TEST_F(EndpointTest, NothingMovesWithoutAnOpenLink) {
    EXPECT_EQ(unit.Send(request), kCommUsbOpenError);
    EXPECT_EQ(unit.Receive(reply), kCommUsbOpenError);
    ASSERT_EQ(unit.Open(), 0);
    EXPECT_EQ(unit.Open(), 0) << "opening again keeps the link";
    EXPECT_EQ(unit.Send(request), 0);
    unit.Close();
    // Reopened first, because Receive on a closed link would give the open error and say nothing
    // about the dropped reply.
    EXPECT_EQ(unit.Open(), 0);
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout) << "closing dropped the reply";
}

TEST_F(EndpointTest, OneReplyPerRequest) {
    ASSERT_EQ(unit.Open(), 0);
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    ASSERT_EQ(unit.Send(request), 0);
    EXPECT_GT(unit.Receive(reply), 0);
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
}

TEST_F(EndpointTest, ClearingDropsTheReplyAndALaterSendReplacesIt) {
    ASSERT_EQ(unit.Open(), 0);
    ASSERT_EQ(unit.Send(request), 0);
    unit.ClearBuffers(1);
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    ASSERT_EQ(unit.Send(request), 0);
    // Tried with 0 as well as 1: the pending reply is dropped for both arguments.
    unit.ClearBuffers(0);
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);

    // Two requests without a Receive between them. Only one reply is held, so the name read back
    // must be RENCD and not WUINF.
    ASSERT_EQ(unit.Send(EncodeFrame("WUINF", {{"NAME", "x"}})), 0);
    ASSERT_EQ(unit.Send(request), 0);
    ASSERT_GT(unit.Receive(reply), 0);
    Bytes payload;
    DecodedPayload decoded;
    ASSERT_EQ(ExtractPayload(reply, payload), 0);
    ASSERT_EQ(DecodePayload(payload, decoded), 0);
    EXPECT_EQ(decoded.name, "RENCD");
}

TEST_F(EndpointTest, FramesTheUnitCannotReadGetNoReply) {
    ASSERT_EQ(unit.Open(), 0);
    Bytes spoilt = request;
    // One bit turned over in the frame's closing sum, while the payload stays intact.
    spoilt.back() ^= 0x01;
    const Bytes unreadable[] = {spoilt, BytesOf("T2"), BytesOf("X2\x01"),
                                FrameAround("RENCD")};  // no ':' after the name
    for (const Bytes& frame : unreadable) {
        EXPECT_EQ(unit.Send(frame), 0);
        EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
    }
    // Unlike the frames above, which are taken and then ignored, an empty one and one of 65537
    // bytes are refused by Send itself.
    EXPECT_EQ(unit.Send(Bytes{}), kCommSendError);
    EXPECT_EQ(unit.Send(Bytes(65537, 'T')), kCommSendError);
}

TEST_F(EndpointTest, EntriesThatDoNotDecodeAreRefused) {
    ASSERT_EQ(unit.Open(), 0);
    // No '=', a length cut to one byte, a value longer than what is left.
    for (const std::string& payload :
         {std::string("WUINF:NAME"), std::string("WUINF:NAME=\x05", 12),
          std::string("WUINF:NAME=\x05\x00"
                      "ab",
                      15)}) {
        // The frame and its sum are correct, so the unit can read the name and answer. In the last
        // payload the length says 5 while only the two bytes "ab" follow.
        ASSERT_EQ(unit.Send(FrameAround(payload)), 0);
        ASSERT_GT(unit.Receive(reply), 0);
        Bytes body;
        DecodedPayload decoded;
        ASSERT_EQ(ExtractPayload(reply, body), 0);
        ASSERT_EQ(DecodePayload(body, decoded), 0);
        EXPECT_EQ(decoded.name, "WUINF");
        EXPECT_EQ(decoded.entries["STATUS"], "0002:0002") << payload.size();
    }
}

TEST(EndpointRepliesTest, RepliesAreT2FramesNamedLikeTheRequest) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    const Reply reply = Exchange(unit, "WUINF", {{"NAME", "x"}});
    EXPECT_EQ(reply.name, "WUINF");
    EXPECT_EQ(reply.entries, (ParamMap{{"STATUS", "0002:0000"}}));
    // Works without an Open here because Exchange has left the link open.
    ASSERT_EQ(unit.Send(EncodeFrame("RENCD", {})), 0);
    Bytes frame;
    ASSERT_GT(unit.Receive(frame), 0);
    // Compared byte for byte, which covers the length and the sum as well as the entries.
    EXPECT_EQ(frame, EncodeFrame("RENCD", {{"STATUS", "0002:0000"}}));
}

}  // namespace
}  // namespace vonnet::emu::test
