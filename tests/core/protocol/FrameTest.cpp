/*
 * Checks both directions of the wire format: building a request frame from a name and a map, and
 * taking a reply apart again. A frame is 'T', a kind byte, a little-endian length, the payload
 * and, for kinds '1', '2' and '4', a checksum. ExtractPayload removes that wrapping, DecodePayload
 * splits the payload into name and entries, and DecodeStatus reads the two numbers in a STATUS
 * value. The tests of refused input fill the output beforehand, because a failed call must leave
 * it untouched.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/protocol/Frame.h"
#include "core/protocol/ParamMap.h"
#include "tests/support/FrameTestSupport.h"

namespace vonnet {
namespace {

using namespace std::string_literals;

using test::MakePayload;
using test::MakeReply;
using test::ToBytes;

// ---------------------------------------------------------------- EncodeFrame

TEST(EncodeFrame, CommandWithoutKeysIsNameAndColon) {
    // The length 06 00 counts the name with its colon. The checksum adds up the payload bytes
    // alone: 82 + 69 + 78 + 67 + 68 + 58 = 422, sent as A6 01.
    EXPECT_EQ(EncodeFrame("RENCD", {}),
              (Bytes{0x54, 0x32, 0x06, 0x00, 0x52, 0x45, 0x4E, 0x43, 0x44, 0x3A, 0xA6, 0x01}));
}

// MAIL goes into the map first, but FTP is sent first. The payload is 6 bytes of name and colon, 7
// for FTP and 8 for MAIL, together 21 or 0x15.
TEST(EncodeFrame, EntriesFollowTheNameInKeyOrder) {
    ParamMap map;
    map["MAIL"] = "1";
    map["FTP"] = "2";
    EXPECT_EQ(
        EncodeFrame("WENCD", map),
        (Bytes{0x54, 0x32, 0x15, 0x00, 0x57, 0x45, 0x4E, 0x43, 0x44, 0x3A, 0x46, 0x54, 0x50, 0x3D,
               0x01, 0x00, 0x32, 0x4D, 0x41, 0x49, 0x4C, 0x3D, 0x01, 0x00, 0x31, 0x97, 0x04}));
}

struct KeyOrderCase {
    const char* name;
    std::vector<std::string> inserted;  // in this order
    std::vector<std::string> sent;      // expected order on the wire
    friend void PrintTo(const KeyOrderCase& c, std::ostream* os) { *os << c.name; }
};

class EncodeFrameKeyOrder : public ::testing::TestWithParam<KeyOrderCase> {};

// Puts the expected payload together one entry at a time in the order given by the case, so the
// result does not depend on how a map sorts its keys.
TEST_P(EncodeFrameKeyOrder, SendsKeysByTheirBytesWhateverTheInsertionOrder) {
    const KeyOrderCase& c = GetParam();
    ParamMap map;
    for (const std::string& key : c.inserted) {
        // The first byte of the key serves as its value, which ties each value to its key on the
        // wire.
        map[key] = key.substr(0, 1);
    }
    Bytes expected = ToBytes("WX:");
    for (const std::string& key : c.sent) {
        const Bytes entry = MakePayload("", {{key, key.substr(0, 1)}});
        expected.insert(expected.end(), entry.begin() + 1, entry.end());  // skip the ':'
    }
    EXPECT_EQ(EncodeFrame("WX", map), MakeReply('2', expected));
}

// Keys compare as unsigned bytes, and a prefix comes before the longer key. With signed characters
// 0x80 would be negative and sort ahead of "A", which the two high-byte cases would show.
INSTANTIATE_TEST_SUITE_P(
    Cases, EncodeFrameKeyOrder,
    ::testing::Values(
        KeyOrderCase{"FtpBeforeMail", {"MAIL", "FTP"}, {"FTP", "MAIL"}},
        KeyOrderCase{"OffsetBeforeSize", {"SIZE", "OFFSET"}, {"OFFSET", "SIZE"}},
        KeyOrderCase{"PrefixBeforeLongerKey", {"EVT01", "EVT0", "EVT"}, {"EVT", "EVT0", "EVT01"}},
        KeyOrderCase{"DigitsBeforeLetters", {"EVTA", "EVT9"}, {"EVT9", "EVTA"}},
        KeyOrderCase{
            "HighBytesAfterAscii", {"\xC3\x81", "Z", "\x80", "A"}, {"A", "Z", "\x80", "\xC3\x81"}},
        KeyOrderCase{"HighByteInsideKey", {"A\x90", "AZ", "A"}, {"A", "AZ", "A\x90"}}),
    [](const auto& tested) { return std::string(tested.param.name); });

// An empty value is still sent as an entry, with length zero. Leaving the key out would be a
// different request.
TEST(EncodeFrame, EmptyValueIsKeyEqualsAndTwoZeroBytes) {
    ParamMap map;
    map["PASS"] = "";
    const Bytes payload{'W', 'X', ':', 'P', 'A', 'S', 'S', '=', 0x00, 0x00};
    EXPECT_EQ(EncodeFrame("WX", map), MakeReply('2', payload));
}

TEST(EncodeFrame, ValueBytesAreCopiedAsTheyAre) {
    ParamMap map;
    // The s suffix keeps the leading zero byte, which would end a plain C string. The value is
    // five bytes long, and its '=' and ':' are not escaped.
    map["DATA"] = "\x00\xFF=:\x80"s;
    const Bytes frame = EncodeFrame("WSETF", map);
    const Bytes payload{'W', 'S', 'E',  'T',  'F',  ':',  'D', 'A', 'T',
                        'A', '=', 0x05, 0x00, 0x00, 0xFF, '=', ':', 0x80};
    EXPECT_EQ(frame, MakeReply('2', payload));
}

// The value is long enough to need both length bytes and to push the sum beyond 16 bits. 306 is
// 0x0132 and 300 is 0x012C, so in each the low byte comes first.
TEST(EncodeFrame, LengthsAreLittleEndianAndChecksumWrapsAt16Bits) {
    ParamMap map;
    map["D"] = std::string(300, '\xFF');
    const Bytes frame = EncodeFrame("W", map);
    // In order: 'T' and the kind, the payload length, the six bytes "W:D=" plus value length, the
    // value and the checksum.
    ASSERT_EQ(frame.size(), 2 + 2 + 6 + 300 + 2u);
    EXPECT_EQ(frame[2], 0x32);  // payload 306 bytes
    EXPECT_EQ(frame[3], 0x01);
    EXPECT_EQ(frame[8], 0x2C);  // value 300 bytes
    EXPECT_EQ(frame[9], 0x01);
    // 145 + 68 + 61 + 45 + 300 * 255 = 76819, which is 0x2C13 modulo 65536.
    EXPECT_EQ(frame[frame.size() - 2], 0x13);
    EXPECT_EQ(frame[frame.size() - 1], 0x2C);
}

// The largest payload a 16-bit length can describe: 6 + 65529 = 65535. The frame adds two bytes
// each for the start, the length and the checksum.
TEST(EncodeFrame, PayloadOfExactly65535BytesStillFits) {
    ParamMap map;
    map["D"] = std::string(65529, 'a');  // "W:" + "D=" + 2 length bytes + value
    const Bytes frame = EncodeFrame("W", map);
    ASSERT_EQ(frame.size(), 65535 + 6u);
    EXPECT_EQ(frame[2], 0xFF);
    EXPECT_EQ(frame[3], 0xFF);
    EXPECT_EQ(frame[6], 'D');
}

// An oversized request gives an empty result and not a frame with a wrapped length: a payload of
// 65536 bytes would otherwise be announced as 0.
TEST(EncodeFrame, PayloadOver16BitsGivesNoFrameAtAll) {
    ParamMap oneByteTooMany;
    oneByteTooMany["D"] = std::string(65530, 'a');
    EXPECT_TRUE(EncodeFrame("W", oneByteTooMany).empty());

    // Here the value alone is too long for its own two length bytes.
    ParamMap valueTooLong;
    valueTooLong["D"] = std::string(70000, 'a');
    EXPECT_TRUE(EncodeFrame("W", valueTooLong).empty());

    // Each value fits its length field, but four times 20000 bytes exceed the payload's limit. The
    // sum has to be checked as well as the single values.
    ParamMap manyValues;
    for (char c = 'A'; c <= 'D'; ++c) {
        manyValues[std::string(1, c)] = std::string(20000, c);
    }
    EXPECT_TRUE(EncodeFrame("W", manyValues).empty());

    // The name alone would fit. Its colon makes the payload one byte too long.
    EXPECT_TRUE(EncodeFrame(std::string(65535, 'N'), {}).empty());
}

// Encodes and decodes without the test helpers, so the two directions have to agree with each
// other. The empty value must come back as an entry and not vanish.
TEST(EncodeFrame, DecodesBackToTheSameNameAndEntries) {
    ParamMap map;
    map["OFFSET"] = "2048";
    map["SIZE"] = "2048";
    map["DATA"] = std::string(2048, '\x5A');
    map["EMPTY"] = "";
    Bytes payload;
    ASSERT_EQ(ExtractPayload(EncodeFrame("WSETF", map), payload), 0);
    DecodedPayload decoded;
    ASSERT_EQ(DecodePayload(payload, decoded), 0);
    EXPECT_EQ(decoded.name, "WSETF");
    EXPECT_EQ(decoded.entries, map);
}

// ---------------------------------------------------------------- ExtractPayload

class ExtractPayloadKinds : public ::testing::TestWithParam<char> {};

// Runs for each of the four kinds, whose length and checksum fields differ in width.
TEST_P(ExtractPayloadKinds, CopiesThePayloadOutAndIgnoresBytesAfterTheChecksum) {
    const Bytes payload = MakePayload("RUINF", {{"STATUS", "0002 0000"}, {"NAME", "\x82\xA0"}});
    Bytes reply = MakeReply(GetParam(), payload);
    // Bytes left in the output must be replaced; appending to them would fail the comparison.
    Bytes out{9, 9, 9};
    ASSERT_EQ(ExtractPayload(reply, out), 0);
    EXPECT_EQ(out, payload);

    // The extra bytes look like the start of another frame. The end is found from the length
    // field, not from the size of the buffer.
    reply.insert(reply.end(), {'T', '2', 0xFF});
    // Emptied so that the second call cannot pass on the result of the first.
    out.clear();
    ASSERT_EQ(ExtractPayload(reply, out), 0);
    EXPECT_EQ(out, payload);
}

// A length of zero is valid, and success still has to clear what the output held before.
TEST_P(ExtractPayloadKinds, EmptyPayloadIsAccepted) {
    Bytes out{1};
    ASSERT_EQ(ExtractPayload(MakeReply(GetParam(), {}), out), 0);
    EXPECT_TRUE(out.empty());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ExtractPayloadKinds, ::testing::Values('1', '2', '4', 'E'),
                         [](const auto& tested) { return std::string("Kind") + tested.param; });

// Writes the frames by hand with sums too large for the narrower checksums, to show where each
// kind cuts the sum off.
TEST(ExtractPayload, ChecksumsAreTakenAtTheirOwnWidth) {
    // 200 bytes of 0xFF sum to 51000 = 0xC738: kind '1' keeps 0x38, '2' and '4' all of it.
    const Bytes payload(200, 0xFF);
    Bytes out;
    Bytes kind1{'T', '1', 200};
    kind1.insert(kind1.end(), payload.begin(), payload.end());
    kind1.push_back(0x38);
    EXPECT_EQ(ExtractPayload(kind1, out), 0);

    // 70000 bytes of 0xFF sum to 17850000 = 0x01105E90, beyond 16 bits.
    const Bytes big(70000, 0xFF);
    // 70000 is 0x00011170, sent low byte first. Only a length wider than 16 bits can announce this
    // payload.
    Bytes kind4{'T', '4', 0x70, 0x11, 0x01, 0x00};
    kind4.insert(kind4.end(), big.begin(), big.end());
    kind4.insert(kind4.end(), {0x90, 0x5E, 0x10, 0x01});
    EXPECT_EQ(ExtractPayload(kind4, out), 0);
    EXPECT_EQ(out, big);
    // The second byte from the end is the third of the four checksum bytes. Clearing it changes
    // the expected sum from 0x01105E90 to 0x01005E90, which a comparison of 16 bits would miss.
    kind4[kind4.size() - 2] = 0x00;  // right low 16 bits, wrong high ones
    EXPECT_EQ(ExtractPayload(kind4, out), kFrameChecksum32);
}

struct BadFrame {
    const char* name;
    Bytes reply;
    int code;
    friend void PrintTo(const BadFrame& c, std::ostream* os) { *os << c.name; }
};

// Works on its own copy of the frame and returns it. The index is not checked, so it must lie
// inside the frame.
Bytes WithByte(Bytes frame, std::size_t at, std::uint8_t value) {
    frame[at] = value;
    return frame;
}

// 24 bytes: "RUINF:" takes 6, "STATUS=" 7, the length 2 and the value 9. They add up to 1418 or
// 0x058A, so setting the low checksum byte to zero really makes it wrong.
const Bytes kPayload = MakePayload("RUINF", {{"STATUS", "0002 0000"}});

class ExtractPayloadRefuses : public ::testing::TestWithParam<BadFrame> {};

// Compares the code and then the output, which must still hold the three bytes put there before
// the call.
TEST_P(ExtractPayloadRefuses, WithItsCodeAndLeavesThePayloadAsItWas) {
    const BadFrame& c = GetParam();
    // An exactly sized copy, so that a read past the end shows under the sanitizer.
    const Bytes reply(c.reply.begin(), c.reply.end());
    Bytes out{1, 2, 3};
    EXPECT_EQ(ExtractPayload(reply, out), c.code);
    EXPECT_EQ(out, (Bytes{1, 2, 3}));
}

// A checksum starts after the two start bytes, the length field and the payload, so at 28 for kind
// '2'. Single bytes show that 'T' and the kind are judged before a missing length. HugeLengthE is
// 0xFFFFFFFA: adding the 6 header bytes in 32 bits gives 0, so a check that adds first would let
// it through. In Length16PastEnd the checksum 0x8C is right for "R:", so only the length is at
// fault.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExtractPayloadRefuses,
    ::testing::Values(
        BadFrame{"Empty", {}, kFrameTruncatedHeader},
        BadFrame{"OnlyT", {'T'}, kFrameTruncatedHeader},
        BadFrame{"FirstByteNotT", WithByte(MakeReply('2', kPayload), 0, 't'), kFrameNotT},
        BadFrame{"SingleByteNotT", {'X'}, kFrameNotT},
        BadFrame{"KindThree", WithByte(MakeReply('2', kPayload), 1, '3'), kFrameUnknownKind},
        BadFrame{"KindLowerE", WithByte(MakeReply('E', kPayload), 1, 'e'), kFrameUnknownKind},
        BadFrame{"KindZeroByte", {'T', 0x00}, kFrameUnknownKind},
        BadFrame{"Checksum8", WithByte(MakeReply('1', kPayload), 2 + 1 + kPayload.size(), 0),
                 kFrameChecksum8},
        BadFrame{"Checksum16Low", WithByte(MakeReply('2', kPayload), 2 + 2 + kPayload.size(), 0),
                 kFrameChecksum16},
        BadFrame{"Checksum16High",
                 WithByte(MakeReply('2', kPayload), 2 + 2 + kPayload.size() + 1, 0x77),
                 kFrameChecksum16},
        BadFrame{"Checksum32High",
                 WithByte(MakeReply('4', kPayload), 2 + 4 + kPayload.size() + 3, 0x01),
                 kFrameChecksum32},
        BadFrame{"PayloadByteChanged", WithByte(MakeReply('2', kPayload), 5, 'X'),
                 kFrameChecksum16},
        BadFrame{"HugeLength4",
                 {'T', '4', 0xFF, 0xFF, 0xFF, 0xFF, 'R', ':', 0, 0, 0, 0},
                 kFrameTruncatedPayload},
        BadFrame{
            "HugeLengthE", {'T', 'E', 0xFA, 0xFF, 0xFF, 0xFF, 'R', ':'}, kFrameTruncatedPayload},
        BadFrame{"LengthOnePastEnd",
                 {'T', 'E', 0x03, 0x00, 0x00, 0x00, 'R', ':'},
                 kFrameTruncatedPayload},
        BadFrame{"Length16PastEnd",
                 {'T', '2', 0x00, 0x01, 'R', ':', 0x8C, 0x00},
                 kFrameTruncatedPayload}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Every proper prefix of a valid frame is refused with the code of the field it ends in.
class ExtractPayloadCut : public ::testing::TestWithParam<char> {};

// Shortens a valid frame to every smaller size. For kind '2' the payload starts at 4 and the
// checksum at 28, so cuts 0 to 3 end in the header, 4 to 27 in the payload, and 28 and 29 in the
// checksum.
TEST_P(ExtractPayloadCut, AtEveryPointWithTheCodeOfTheFieldItEndsIn) {
    const char kind = GetParam();
    const Bytes full = MakeReply(kind, kPayload);
    const std::size_t payloadAt = 2 + test::LengthWidth(kind);
    const std::size_t checksumAt = payloadAt + kPayload.size();
    // Makes sure the computed offsets match the frame the helper built before expected codes are
    // derived from them.
    ASSERT_EQ(full.size(), checksumAt + test::ChecksumWidth(kind));

    for (std::size_t cut = 0; cut < full.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes reply(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        const int expected = cut < payloadAt    ? kFrameTruncatedHeader
                             : cut < checksumAt ? kFrameTruncatedPayload
                                                : kFrameTruncatedChecksum;
        Bytes out{7};
        EXPECT_EQ(ExtractPayload(reply, out), expected);
        EXPECT_EQ(out, Bytes{7});
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ExtractPayloadCut, ::testing::Values('1', '2', '4', 'E'),
                         [](const auto& tested) { return std::string("Kind") + tested.param; });

// ---------------------------------------------------------------- DecodePayload

TEST(DecodePayload, SplitsNameAndEntries) {
    // 258 is 0x0102, so both length bytes count and swapping them would give 513. The value
    // "a=b:c" shows that values are taken by length and not searched for separators.
    const std::string data(258, '\x01');
    const Bytes payload = MakePayload(
        "RSETF", {{"STATUS", "0002 0000"}, {"DATA", data}, {"EMPTY", ""}, {"ODD", "a=b:c"}});
    DecodedPayload out;
    ASSERT_EQ(DecodePayload(payload, out), 0);
    EXPECT_EQ(out.name, "RSETF");
    const ParamMap expected{
        {"STATUS", "0002 0000"}, {"DATA", data}, {"EMPTY", ""}, {"ODD", "a=b:c"}};
    EXPECT_EQ(out.entries, expected);
}

// The first colon ends the name, and after that only '=' ends a key. So "K:X" is one key.
TEST(DecodePayload, NameEndsAtTheFirstColonAndKeysMayHoldColons) {
    // The literal is split because a hex escape takes in all hex digits after it: written in one
    // piece, the zero byte and the "1" would become a single byte.
    const Bytes payload = ToBytes(
        "R:K:X=\x01\x00"
        "1"s);
    DecodedPayload out;
    ASSERT_EQ(DecodePayload(payload, out), 0);
    EXPECT_EQ(out.name, "R");
    EXPECT_EQ(out.entries, (ParamMap{{"K:X", "1"}}));
}

// A duplicate key is not an error. The later value wins and the other entries stay.
TEST(DecodePayload, RepeatedKeyKeepsItsLastValue) {
    const Bytes payload = MakePayload("R", {{"A", "first"}, {"B", "b"}, {"A", "last"}});
    DecodedPayload out;
    ASSERT_EQ(DecodePayload(payload, out), 0);
    EXPECT_EQ(out.entries, (ParamMap{{"A", "last"}, {"B", "b"}}));
}

TEST(DecodePayload, NameAndColonAloneHaveNoEntries) {
    DecodedPayload out;
    // An old entry must disappear: success replaces the whole result and does not merge into it.
    out.entries["OLD"] = "x";
    ASSERT_EQ(DecodePayload(ToBytes("RENCD:"), out), 0);
    EXPECT_EQ(out.name, "RENCD");
    EXPECT_TRUE(out.entries.empty());
}

// Neither the name nor a key needs to have any bytes. The payload is ':' and '=', the length 1 and
// the letter v.
TEST(DecodePayload, EmptyNameAndEmptyKeyAreTakenAsSent) {
    DecodedPayload out;
    ASSERT_EQ(DecodePayload(ToBytes(":=\x01\x00v"s), out), 0);
    EXPECT_EQ(out.name, "");
    EXPECT_EQ(out.entries, (ParamMap{{"", "v"}}));
}

struct BadPayload {
    const char* name;
    // A std::string, since several payloads hold zero bytes. Those literals need the s suffix or
    // they would end at the first zero.
    std::string payload;
    int code;
    friend void PrintTo(const BadPayload& c, std::ostream* os) { *os << c.name; }
};

class DecodePayloadRefuses : public ::testing::TestWithParam<BadPayload> {};

// Name and entries must both keep their old contents, even when a good entry comes before the bad
// one.
TEST_P(DecodePayloadRefuses, WithItsCodeAndLeavesTheResultAsItWas) {
    const BadPayload& c = GetParam();
    const Bytes payload = ToBytes(c.payload);
    DecodedPayload out;
    out.name = "OLD";
    out.entries["KEEP"] = "1";
    EXPECT_EQ(DecodePayload(payload, out), c.code);
    EXPECT_EQ(out.name, "OLD");
    EXPECT_EQ(out.entries, (ParamMap{{"KEEP", "1"}}));
}

// ValueOneByteShort claims 3 bytes and has 2. LengthHighByte claims 256, and reading only its low
// byte would take it for an empty value. GoodEntryThenBad fails at the second entry, so the first
// must not have reached the caller's result by then.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodePayloadRefuses,
    ::testing::Values(BadPayload{"Empty", "", kPayloadNoColon},
                      BadPayload{"NameOnly", "RSETF", kPayloadNoColon},
                      BadPayload{"KeyWithoutEquals", "RSETF:STATUS", kPayloadNoEquals},
                      BadPayload{"SecondKeyWithoutEquals",
                                 "R:A=\x00\x00"
                                 "B"s,
                                 kPayloadNoEquals},
                      BadPayload{"NoLengthBytes", "R:K=", kPayloadNoLength},
                      BadPayload{"OneLengthByte", "R:K=\x01", kPayloadNoLength},
                      BadPayload{"ValueOneByteShort",
                                 "R:K=\x03\x00"
                                 "ab"s,
                                 kPayloadValueTooLong},
                      BadPayload{"ValueNothingLeft", "R:K=\x01\x00"s, kPayloadValueTooLong},
                      BadPayload{"LengthHighByte",
                                 "R:K=\x00\x01"
                                 "abc"s,
                                 kPayloadValueTooLong},
                      BadPayload{"LengthFFFF",
                                 "R:K=\xFF\xFF"
                                 "abc"s,
                                 kPayloadValueTooLong},
                      BadPayload{"GoodEntryThenBad",
                                 "R:A=\x01\x00"
                                 "1B=\x09"s,
                                 kPayloadNoLength}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Nine bytes cut at each size from 0 to 8. Size 2 is "N:", a complete payload without entries, and
// so the one cut that succeeds.
TEST(DecodePayload, EveryCutOfAPayloadGivesTheCodeOfWhereItEnds) {
    // "N:" "AB=" 02 00 "xy"
    const Bytes full = MakePayload("N", {{"AB", "xy"}});
    const std::vector<int> expected{kPayloadNoColon,  kPayloadNoColon,      0,
                                    kPayloadNoEquals, kPayloadNoEquals,     kPayloadNoLength,
                                    kPayloadNoLength, kPayloadValueTooLong, kPayloadValueTooLong};
    // Keeps the table in step with the payload, as it is indexed by the size of the cut.
    ASSERT_EQ(full.size(), expected.size());
    DecodedPayload whole;
    EXPECT_EQ(DecodePayload(full, whole), 0);
    for (std::size_t cut = 0; cut < expected.size(); ++cut) {
        SCOPED_TRACE(cut);
        const Bytes payload(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        DecodedPayload out;
        EXPECT_EQ(DecodePayload(payload, out), expected[cut]);
    }
}

// ---------------------------------------------------------------- DecodeStatus

struct StatusCase {
    const char* name;
    // Bytes 0 to 3 hold the status and bytes 5 to 8 the detail. Byte 4 separates them and may be
    // anything.
    std::string value;
    std::uint16_t status;
    std::uint16_t detail;
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeStatusReads : public ::testing::TestWithParam<StatusCase> {};

TEST_P(DecodeStatusReads, BothFieldsAsAtoiWithinTheirFourBytes) {
    const StatusCase& c = GetParam();
    // 77 is not expected by any case, so a number that was not written would show even where zero
    // is the right answer.
    std::uint16_t status = 77;
    std::uint16_t detail = 77;
    ASSERT_EQ(DecodeStatus(c.value, status, detail), 0);
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(detail, c.detail);
}

// Each field is read on its own: blanks are skipped, one sign is taken, and digits count up to the
// first other byte. "000210005" splits into 0002, a separator "1" and 0005. Negative numbers wrap
// to 16 bits, so -999 becomes 65536 - 999 = 64537. A sign followed by a blank gives 0, as does a
// field without digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeStatusReads,
    ::testing::Values(StatusCase{"Success", "0002x0000", 2, 0},
                      StatusCase{"SeparatorNotExamined",
                                 "0003\x00"
                                 "0090"s,
                                 3, 90},
                      StatusCase{"SeparatorIsADigit", "000210005", 2, 5},
                      StatusCase{"LongerValueIgnoresTheRest", "0001 0003999", 1, 3},
                      StatusCase{"LargestFields", "9999 9999", 9999, 9999},
                      StatusCase{"LeadingBlanks", "  12\t\n\v 7", 12, 7},
                      StatusCase{"AllBlanks", "    \r\f   ", 0, 0},
                      StatusCase{"PlusSign", "+005 +009", 5, 9},
                      StatusCase{"MinusWrapsTo16Bits", "-001 -999", 65535, 64537},
                      StatusCase{"DigitsStopAtOtherByte", "12ab 7x9z", 12, 7},
                      StatusCase{"NoDigits", "abcd efgh", 0, 0},
                      StatusCase{"SignThenBlank", "- 12 + 34", 0, 0},
                      StatusCase{"BlankAfterDigits", " 1 2 3 4 ", 1, 3},
                      StatusCase{"HighBytes",
                                 "\xFF\x80"
                                 "12 0001",
                                 0, 1}),
    [](const auto& tested) { return std::string(tested.param.name); });

// Nine bytes are the minimum: four, the separator and four more. Two of the values have eight, one
// byte short, and "00020000" shows that the separator cannot be left out.
TEST(DecodeStatus, ShorterThanNineBytesIsRefusedAndKeepsTheNumbers) {
    for (const std::string value : {"", "0", "0002 000", "00020000"}) {
        SCOPED_TRACE(value);
        std::uint16_t status = 3;
        std::uint16_t detail = 4;
        EXPECT_EQ(DecodeStatus(value, status, detail), kStatusTooShort);
        EXPECT_EQ(status, 3);
        EXPECT_EQ(detail, 4);
    }
}

}  // namespace
}  // namespace vonnet
