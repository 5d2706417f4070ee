// The dump (text and JSON) and the trace lines: what they show and the secrets they mask.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "core/base/Utf8.h"
#include "core/protocol/Frame.h"
#include "core/text/Base64.h"
#include "core/text/Cp932.h"
#include "emulator/unit/JsonText.h"
#include "emulator/unit/RemoteUnit.h"
#include "tests/support/JsonShape.h"

namespace vonnet::emu::test {
namespace {

// Header naming the AW, one group "GRP" on channel 5 with byte 6 = 0x2B (BAND 3), one
// repeater (an LX-912 serial) and one LX-934 remote unit with number 3.
Bytes SampleTable() {
    // Each record opens with its own length in the first byte and its kind in the third. The
    // header's 8 counts these four bytes and the four of the serial number.
    Bytes table{8, 0, 0xFB, 1};
    for (std::size_t i = 0; i < 4; ++i) {
        // Serial numbers are stored low byte first, so 00A00123 becomes 23 01 A0 00.
        table.push_back(static_cast<std::uint8_t>(kAwSerial >> (8 * i)));
    }
    Bytes group(24, 0);
    group[0] = 24;
    group[2] = 0xFC;
    group[3] = 1;
    group[4] = 1;
    group[5] = 5;
    group[6] = 0x2B;
    // The name starts at byte 16, and the zeros after it fill the record up to its 24 bytes.
    group[16] = 'G';
    group[17] = 'R';
    group[18] = 'P';
    Bytes repeater{10, 0, 0xFD, 2, 0, 0};
    // The device type stands in the bits from 17 up and a running number below: 93 shifted by 17
    // is 0xBA0000, so this serial number is shown as 00BA0005.
    const std::uint32_t repeaterSerial = (93u << 17) | 5;
    for (std::size_t i = 0; i < 4; ++i) {
        repeater.push_back(static_cast<std::uint8_t>(repeaterSerial >> (8 * i)));
    }
    // Byte 3 holds the number and bytes 6 to 9 the serial number, the same places as in the
    // repeater's record. 96 shifted by 17, with 9 below, is shown as 00C00009.
    Bytes remote(40, 0);
    remote[0] = 40;
    remote[2] = 0xF8;
    remote[3] = 3;
    const std::uint32_t remoteSerial = (96u << 17) | 9;
    for (std::size_t i = 0; i < 4; ++i) {
        remote[6 + i] = static_cast<std::uint8_t>(remoteSerial >> (8 * i));
    }
    // The repeater and the remote unit come after the group, and the dump shows them as members of
    // it. The whole table is 8 + 24 + 10 + 40 = 82 bytes.
    table.insert(table.end(), group.begin(), group.end());
    table.insert(table.end(), repeater.begin(), repeater.end());
    table.insert(table.end(), remote.begin(), remote.end());
    return table;
}

// Takes the unit as const and sends it no request, so taking a dump does not alter the exchange
// counts that a later dump shows.
std::string DumpOf(const EmulatedUnit& unit, bool json, bool showSecrets) {
    std::ostringstream out;
    unit.Dump(out, json, showSecrets);
    return out.str();
}

// A unit that holds two secrets, a plain address, a Japanese name and a full registration table,
// so that each form of the dump has something to show and something to mask.
class DumpTest : public ::testing::Test {
  protected:
    // Sends each of four commands exactly once. The tests compare the exchange counts, so another
    // request here changes what they must expect.
    void SetUp() override {
        ASSERT_EQ(Exchange(unit, "WNETP", {{"IP", "10.0.0.5"}, {"PW", "netsecret"}}).code(), 20000);
        ASSERT_EQ(
            Exchange(unit, "WNSRV", {{"AUTHPW", "mailsecret"}, {"SMTPSV", "smtp.example"}}).code(),
            20000);
        // The unit is sent CP932 bytes, while the dump has to show the same name in UTF-8.
        ASSERT_EQ(Exchange(unit, "WUINF", {{"NAME", ToCp932("親機一号")}}).code(), 20000);
        ASSERT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", Text(SampleTable())}}).code(),
                  20000);
    }

    EmulatedUnit unit{Model::LX900AW, kAwSerial, {}};
};

TEST_F(DumpTest, SecretsAreMaskedUnlessAskedFor) {
    // Both forms are checked, text first and then JSON, so that masking in one cannot hide a
    // secret shown by the other.
    for (const bool json : {false, true}) {
        const std::string masked = DumpOf(unit, json, false);
        EXPECT_EQ(masked.find("netsecret"), std::string::npos);
        EXPECT_EQ(masked.find("mailsecret"), std::string::npos);
        EXPECT_NE(masked.find("********"), std::string::npos);
        // The plain address must stay readable; a dump that masked every value would otherwise
        // pass.
        EXPECT_NE(masked.find("10.0.0.5"), std::string::npos);
        EXPECT_NE(masked.find("親機一号"), std::string::npos) << "texts shown in UTF-8";
        const std::string shown = DumpOf(unit, json, true);
        EXPECT_NE(shown.find("netsecret"), std::string::npos);
        EXPECT_NE(shown.find("mailsecret"), std::string::npos);
    }
    EXPECT_NE(DumpOf(unit, true, false).find("\"NETP\":{\"IP\":\"10.0.0.5\",\"PW\":\"********\"}"),
              std::string::npos);
}

TEST_F(DumpTest, JsonCarriesTheAreaAndItsDecodedTable) {
    const std::string json = DumpOf(unit, true, false);
    // A position of 0 means the dump starts with this text, which fixes the order of the first two
    // keys as well as their values.
    EXPECT_EQ(json.rfind("{\"model\":\"LX-900AW\",\"serial\":\"00A00123\",", 0), 0u) << json;
    Bytes area = SampleTable();
    // The table's 82 bytes are followed by zeros up to the size of the area.
    area.resize(8192, 0);
    EXPECT_NE(json.find("\"base64\":\"" + EncodeBase64(area) + "\""), std::string::npos);
    EXPECT_NE(
        json.find("\"registration\":{\"kind\":251,\"baseSerial\":\"00A00123\",\"groups\":["
                  "{\"name\":\"GRP\",\"channel\":5,\"band\":3,"
                  "\"repeaters\":[{\"number\":2,\"serial\":\"00BA0005\",\"model\":\"LX-912\"}],"
                  "\"remotes\":[{\"number\":\"3, 4\",\"serial\":\"00C00009\","
                  "\"model\":\"LX-934\"}]}]}"),
        std::string::npos)
        << json;
    // One exchange for each write in SetUp, listed in order of name and not in the order sent.
    EXPECT_NE(json.find("\"exchanges\":{\"WNETP\":1,\"WNSRV\":1,\"WSETF\":1,\"WUINF\":1}"),
              std::string::npos);
    EXPECT_NE(json.find("\"remote\":null"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
}

// Every dump fits the shape docs/cli-json.md gives it: with a registration table, with an
// area that does not decode, with a remote unit in contact.
TEST_F(DumpTest, JsonFitsTheDocumentedShape) {
    const vonnet::test::OrderedJson shape =
        vonnet::test::ShapeBlock(vonnet::test::CliJsonDoc(), "emu-dump");
    ASSERT_TRUE(shape.contains("output"));
    // Four bytes written over the start of a fresh area are enough to leave a registration table
    // that does not decode.
    EmulatedUnit spoilt(Model::LX900DC, kDcSerial, {});
    // The length is given because the second byte is zero: built from the literal alone, the
    // string would end after \x08.
    ASSERT_EQ(
        Exchange(spoilt, "WSETF", {{"OFFSET", "0"}, {"DATA", std::string("\x08\x00\xFB\x01", 4)}})
            .code(),
        20000);
    UnitOptions withRemote;
    ASSERT_EQ(ParseUnitOptions(std::vector<std::string>{"--remote", "LX-934,name=ab"}, withRemote),
              "");
    EmulatedUnit remote(Model::LX900NW, kNwSerial, withRemote);
    // Three units, each dumped with and without secrets, make six documents. The same shape has to
    // fit them all, as masking replaces values and not keys.
    for (const EmulatedUnit* each : {&unit, &spoilt, &remote}) {
        for (const bool showSecrets : {false, true}) {
            const Json dump = Json::parse(DumpOf(*each, true, showSecrets));
            EXPECT_EQ(vonnet::test::ShapeErrors(dump, shape), std::vector<std::string>{})
                << dump.dump();
        }
    }
    // These three checks show that the units really gave the variants meant: a decoded table, a
    // decoding error and a remote unit. Without them the shape could fit while one of the variants
    // never came up.
    EXPECT_TRUE(Json::parse(DumpOf(unit, true, false))["settingsArea"].contains("registration"));
    EXPECT_TRUE(
        Json::parse(DumpOf(spoilt, true, false))["settingsArea"].contains("registrationError"));
    EXPECT_TRUE(Json::parse(DumpOf(remote, true, false))["remote"].is_object());
}

TEST_F(DumpTest, TextShowsTheTableForPeople) {
    const std::string text = DumpOf(unit, false, false);
    EXPECT_NE(text.find("model: LX-900AW\nserial: 00A00123\n"), std::string::npos) << text;
    EXPECT_NE(text.find("registration: kind 0xFB, base serial 00A00123, 1 group(s)\n"
                        "  group \"GRP\": channel 5, band 3\n"
                        "    repeater 2: 00BA0005 LX-912\n"
                        "    remote 3, 4: 00C00009 LX-934\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("  PW = ********\n"), std::string::npos);
    EXPECT_NE(text.find("exchanges: WNETP 1 WNSRV 1 WSETF 1 WUINF 1\nfaults: none\n"),
              std::string::npos);
    // A unit that has had no request shows the word none for its exchanges, not an empty list.
    EmulatedUnit fresh(Model::LX900DC, kDcSerial, {});
    EXPECT_NE(DumpOf(fresh, false, false).find("commands: WUINF WSETF RSETF\n"), std::string::npos);
    EXPECT_NE(DumpOf(fresh, false, false).find("exchanges: none\nfaults: none\n"),
              std::string::npos);
}

TEST(DumpAreaTest, AnAreaThatDoesNotDecodeSaysSo) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    ASSERT_EQ(
        Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", std::string("\x08\x00\xFB\x01", 4)}})
            .code(),
        20000);
    // The searched text stops after 90, so only the start of the error code is fixed here.
    EXPECT_NE(DumpOf(unit, true, false).find("\"registrationError\":{\"code\":90"),
              std::string::npos);
    EXPECT_NE(DumpOf(unit, false, false).find("registration: does not decode (90"),
              std::string::npos);
}

// The test supplies the time itself, so it can move it on without waiting and compare whole
// seconds.
TEST(DumpClockTest, WdtimSetsTheUnitClock) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    std::int64_t now = 1700000000;  // 2023-11-14 22:13:20 UTC
    // The source reads the variable by reference, so changing now moves the unit's clock from then
    // on.
    unit.SetUtcSource([&now] { return now; });
    EXPECT_NE(DumpOf(unit, false, false).find("clock: 2023-11-14 22:13:20 UTC"), std::string::npos);
    ASSERT_EQ(Exchange(unit, "WDTIM", {{"DTIME", "20240229235950"}}).code(), 20000);
    // Fifteen seconds after 23:59:50 on 29 February 2024, a leap day, is 00:00:05 on 1 March. The
    // clock runs on from the time that was set.
    now += 15;
    EXPECT_NE(DumpOf(unit, true, false).find("\"clock\":\"2024-03-01 00:00:05\""),
              std::string::npos);
    // The section keeps the text that was sent and does not follow the running clock.
    EXPECT_NE(DumpOf(unit, true, false).find("\"DTIM\":{\"DTIME\":\"20240229235950\"}"),
              std::string::npos);
}

TEST(DumpRemoteTest, TheRemoteUnitInContactIsShown) {
    UnitOptions options;
    // No serial number or band is given, so the dump shows defaults: band 0, and 00C20001, which
    // is 97 shifted by 17 with 1 below.
    const std::vector<std::string> args{"--remote", "LX-915-P,name=ab,number=4,channel=6"};
    ASSERT_EQ(ParseUnitOptions(args, options), "");
    EmulatedUnit unit(Model::LX900NW, kNwSerial, options);
    // The searched text ends at the opening quote of data, so the content of that field is left
    // open.
    EXPECT_NE(DumpOf(unit, true, false)
                  .find("\"remote\":{\"model\":\"LX-915-P\",\"serial\":\"00C20001\","
                        "\"name\":\"ab\",\"number\":4,\"channel\":6,\"band\":0,"
                        "\"registrations\":0,\"data\":\""),
              std::string::npos)
        << DumpOf(unit, true, false);
    EXPECT_NE(DumpOf(unit, false, false)
                  .find("remote in optical contact: LX-915-P 00C20001, name \"ab\", number 4, "
                        "channel 6, band 0, registered 0 time(s)"),
              std::string::npos);
}

TEST(JsonTextTest, EscapesKeepsOrderAndEndsTheLine) {
    Json json;
    json["z\"b"] = JsonText("x\\y\n\x01\t");
    json["n"] = -3;
    json["l"] = Json::array({true, nullptr, Json::object()});
    json["a"] = JsonText("検査棟");
    EXPECT_EQ(
        JsonLine(json),
        "{\"z\\\"b\":\"x\\\\y\\n\\u0001\\t\",\"n\":-3,\"l\":[true,null,{}],\"a\":\"検査棟\"}\n");
}

TEST(JsonTextTest, IllFormedBytesBecomeReplacementCharacters) {
    const std::string kFffd = "\xEF\xBF\xBD";
    // The literal is split because 'b' is also a hexadecimal digit: written together, \xFFb would
    // be read as a single escape.
    EXPECT_EQ(JsonText(std::string("a\xFF") + "b").get<std::string>(), "a" + kFffd + "b");
    EXPECT_EQ(JsonText("\xE6\xA4\x9C").get<std::string>(), "検") << "well-formed text is kept";
    // A surrogate, an overlong slash, a cut-short character, a byte above U+10FFFF: none
    // passes, and the line stays valid UTF-8.
    for (const std::string bad : {"\xED\xA0\x80", "\xC0\xAF", "x\xE6\xA4", "\xF5\x80\x80\x80"}) {
        // How many replacement characters stand for each sequence is left open. What counts is
        // that at least one appears and that the result is valid UTF-8.
        const std::string text = JsonText(bad).get<std::string>();
        EXPECT_TRUE(IsValidUtf8(text)) << text;
        EXPECT_NE(text.find(kFffd), std::string::npos) << text;
        EXPECT_TRUE(IsValidUtf8(JsonLine(JsonText(bad))));
    }
}

// The plug options refuse a name that is not UTF-8, but the unit itself does not rely on it:
// a remote unit named with any bytes still dumps valid UTF-8 JSON.
TEST(DumpRemoteTest, ANameOfInvalidBytesDumpsAsValidJson) {
    UnitOptions options;
    const std::optional<RemoteModelInfo> model = FindRemoteModel("LX-911");
    ASSERT_TRUE(model.has_value());
    RemoteSpec remote;
    // Composed as in the sample table, with the model's device type from bit 17 up and 1 as the
    // running number, so that the dump can name the model.
    remote.serial = (std::uint32_t{model->deviceType} << 17) | 1u;
    remote.name = std::string("a\xFF") + "b\xED\xA0\x80";
    // Set in the options directly, as ParseUnitOptions would not let this name through.
    options.remote = remote;
    EmulatedUnit unit(Model::LX900NW, kNwSerial, options);
    const std::string dump = DumpOf(unit, true, false);
    ASSERT_TRUE(IsValidUtf8(dump)) << dump;
    const Json parsed = Json::parse(dump);
    const std::string fffd = "\xEF\xBF\xBD";
    // Only the start is compared. The three bytes ED A0 80 may give more than one replacement
    // character, and the text after the first is not fixed.
    EXPECT_EQ(parsed["remote"]["name"].get<std::string>().rfind("a" + fffd + "b" + fffd, 0), 0u)
        << dump;
    EXPECT_EQ(parsed["remote"]["model"], "LX-911");
}

// Collects the trace in lines. A full exchange adds two, the request at an even index and its
// reply at the odd one after it.
class TraceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        unit.SetTraceSink([this](const std::string& line) { lines.push_back(line); });
    }

    EmulatedUnit unit{Model::LX900AW, kAwSerial, {}};
    std::vector<std::string> lines;
};

TEST_F(TraceTest, OneLinePerFrameWithKeysAndLengths) {
    ASSERT_EQ(Exchange(unit, "WNETP", {{"IP", "10.0.0.5"}, {"PW", "netsecret"}}).code(), 20000);
    ASSERT_EQ(lines.size(), 2u);
    // Plain values appear only as a length, here 8 for the eight characters of 10.0.0.5. A secret
    // shows the mask instead.
    EXPECT_EQ(lines[0], "00A00123 <- WNETP IP[8] PW=********");
    EXPECT_EQ(lines[1], "00A00123 -> WNETP STATUS=0002:0000");
    ASSERT_EQ(Exchange(unit, "WUINF", {{"UNITS", "3"}}).code(), 20008);
    // Index 3 is the reply of the second exchange. Its status 0002:0008 is the code 20008: the
    // first part times 10000 plus the second.
    EXPECT_EQ(lines[3], "00A00123 -> WUINF STATUS=0002:0008 (refused UNITS)");
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("netsecret"), std::string::npos);
        // The password has nine characters, so a [9] would give away its length.
        EXPECT_EQ(line.find("[9]"), std::string::npos) << "not even a secret's length";
    }
}

TEST_F(TraceTest, EverySecretKeyIsMasked) {
    ASSERT_EQ(Exchange(unit, "WNSRV", {{"AUTHPW", "s1"}, {"POPPW", "s2"}, {"FTPPW", "s3"}}).code(),
              20000);
    ASSERT_EQ(Exchange(unit, "WWLAN", {{"WEP", "s4"}, {"PSK", "s5"}}).code(), 20000);
    // The keys come in order of name and not as sent, so FTPPW stands before POPPW.
    EXPECT_EQ(lines[0], "00A00123 <- WNSRV AUTHPW=******** FTPPW=******** POPPW=********");
    EXPECT_EQ(lines[2], "00A00123 <- WWLAN PSK=******** WEP=********");
}

TEST_F(TraceTest, FaultsAndUnreadableFramesAreTraced) {
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"checksum", "1"}), "");
    // The link is driven by hand from here, because the test needs the result of each single call
    // and sends bytes that are no proper request.
    ASSERT_EQ(unit.Open(), 0);
    ASSERT_EQ(unit.Send(EncodeFrame("RENCD", {})), 0);
    Bytes spoilt;
    // Receive still returns the frame with its wrong sum; the fault shows in the bytes and in the
    // trace, not in the result of the call.
    ASSERT_GT(unit.Receive(spoilt), 0);
    EXPECT_EQ(lines.back(), "00A00123 -> RENCD STATUS=0002:0000 (checksum fault)");
    ASSERT_EQ(unit.SetFault(std::vector<std::string>{"busy", "1"}), "");
    // The busy answer comes although these bytes are no readable frame, and the trace does not
    // mention that. The fault was set for one frame, so the next Send goes through.
    EXPECT_EQ(unit.Send(BytesOf("T2xx")), kCommBusy);
    EXPECT_EQ(lines.back(), "00A00123 <- (busy fault: frame not taken)");
    EXPECT_EQ(unit.Send(BytesOf("X2\x01")), 0);
    EXPECT_EQ(lines.back(), "00A00123 <- (frame not readable (20), no reply)");
    Bytes reply;
    // An unreadable frame is taken with 0 and never answered, so the caller learns of it only by
    // the timeout.
    EXPECT_EQ(unit.Receive(reply), kCommReceiveTimeout);
}

TEST_F(TraceTest, RequestBytesStayOnOneLineAndInPrintableText) {
    // A command name and a key of any bytes: a line break, a terminal escape, a byte of no
    // UTF-8 character, a backslash.
    const std::string name = "W\nX\x1B[2J\xFF\\";
    ASSERT_EQ(Exchange(unit, name, {{"K\r", "v"}}).code(), 20001);
    ASSERT_EQ(lines.size(), 2u);
    // The backslash of the name is itself written as \x5C, so an escape in the trace cannot be
    // confused with the same characters sent as text.
    EXPECT_EQ(lines[0], "00A00123 <- W\\x0AX\\x1B[2J\\xFF\\x5C K\\x0D[1]");
    EXPECT_EQ(lines[1],
              "00A00123 -> W\\x0AX\\x1B[2J\\xFF\\x5C STATUS=0002:0001 (command not taken by "
              "this unit)");
    // The dump counts the request under the same printable name, in UTF-8 and on one line.
    EXPECT_NE(
        DumpOf(unit, true, false).find("\"exchanges\":{\"W\\\\x0AX\\\\x1B[2J\\\\xFF\\\\x5C\":1}"),
        std::string::npos)
        << DumpOf(unit, true, false);
    EXPECT_NE(DumpOf(unit, false, false).find("exchanges: W\\x0AX\\x1B[2J\\xFF\\x5C 1\n"),
              std::string::npos)
        << DumpOf(unit, false, false);
}

TEST_F(TraceTest, TheSinkMayCallBackIntoTheUnit) {
    std::string dumped;
    // The sink dumps the unit while the Exchange that caused the line is still running, so the
    // unit must allow such a nested call. Each line overwrites dumped, and the one for the reply
    // comes last.
    unit.SetTraceSink([&](const std::string&) { dumped = DumpOf(unit, true, false); });
    Exchange(unit, "RENCD");
    // By the time the reply is traced, the request is already counted.
    EXPECT_NE(dumped.find("\"RENCD\":1"), std::string::npos);
}

}  // namespace
}  // namespace vonnet::emu::test
