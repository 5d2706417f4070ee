// The corrupt-store fault: a write answered as usual and kept changed, in the settings area
// (one byte) and in the settings sections (the first key's value), and the words it takes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "core/text/Base64.h"
#include "emulator/unit/JsonText.h"
#include "emulator/unit/ModelTable.h"
#include "emulator/unit/SettingsArea.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

// Sets the corrupt-store fault on an emulated unit, sends it writes, and compares what it keeps
// with what was sent. What was kept is read in two ways: by the unit's own read commands through
// Exchange, and from the JSON dump, which also gives sections that no read command here answers.
// Some tests drive SettingsArea directly, to follow which single byte is held changed as later
// writes arrive. Others run a plain and a faulty unit side by side to show equal replies, and the
// last ones check the words SetFault takes, its error texts and the dump's list of faults.
Json DumpJson(const EmulatedUnit& unit) {
    std::ostringstream out;
    // The two flags ask for JSON and for secrets in clear, so that a kept PW can be compared by
    // its value and not by its mask.
    unit.Dump(out, true, true);
    return Json::parse(out.str());
}

// Takes the area from the dump and not by a read command, so a test can hold it against ReadArea
// and see that both show the same bytes.
Bytes DumpedArea(const EmulatedUnit& unit) {
    return DecodeBase64(DumpJson(unit)["settingsArea"]["base64"].get<std::string>());
}

Bytes ReadArea(EmulatedUnit& unit) {
    // One request covers all 8192 bytes from offset 0, so an index into the result is also an
    // offset in the area.
    const Reply reply = Exchange(unit, "RSETF", {{"OFFSET", "0"}, {"SIZE", "8192"}});
    EXPECT_EQ(reply.code(), 20000);
    return BytesOf(reply.Entry("DATA"));
}

// Offsets at which the two areas differ.
std::vector<std::size_t> Differences(const Bytes& a, const Bytes& b) {
    // A size mismatch is reported here, and the loop stops at the shorter of the two, so unequal
    // areas never cause a read past the end.
    EXPECT_EQ(a.size(), b.size());
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] != b[i]) {
            offsets.push_back(i);
        }
    }
    return offsets;
}

// Byte i is i * 7 + seed, cut to eight bits. With seed 3 it begins 3, 10, 17, and byte 37 wraps
// from 262 to 6. Neighbouring bytes differ, and a value comes back only after 256 bytes.
std::string Pattern(std::size_t size, unsigned seed) {
    std::string bytes;
    for (std::size_t i = 0; i < size; ++i) {
        bytes.push_back(static_cast<char>((i * 7 + seed) & 0xFF));
    }
    return bytes;
}

// For the tests that open a WSETF bracket with SAVE 0, send their chunks and end it with a SAVE
// giving the number of bytes sent.
UnitOptions NeedsSave() {
    UnitOptions options;
    options.needsSave = true;
    return options;
}

// An empty answer means the words were taken. A failed ASSERT leaves only this helper: the failure
// is recorded, but the calling test runs on.
void SetFault(EmulatedUnit& unit, std::vector<std::string> args) {
    ASSERT_EQ(unit.SetFault(args), "");
}

// The same requests to a unit without the fault and to one with it: the replies alike.
void ExpectSameReplies(Model model, UnitOptions options, const std::string& command,
                       const std::vector<ParamMap>& requests) {
    // Both units get the same model, serial number and options, so a difference in the replies can
    // only come from the fault.
    EmulatedUnit plain(model, SerialOf(model), options);
    EmulatedUnit faulty(model, SerialOf(model), options);
    SetFault(faulty, {"corrupt-store", command});
    // The requests go to both units in step, so each one meets the state its predecessors left,
    // such as an open bracket or an EAPNS still at work.
    for (const ParamMap& request : requests) {
        const Reply expected = Exchange(plain, command, request);
        const Reply got = Exchange(faulty, command, request);
        EXPECT_EQ(got.received, expected.received) << command;
        EXPECT_EQ(got.code(), expected.code()) << command;
        EXPECT_EQ(got.entries, expected.entries) << command;
    }
}

TEST(CorruptStoreAreaTest, ChunksWithoutABracketKeepOnlyTheLatestLastByteChanged) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    SetFault(unit, {"corrupt-store", "WSETF"});
    const std::string table = Pattern(5000, 3);
    // The expected area starts from a fresh one because the table fills only the first 5000 of its
    // bytes, and Differences compares them all.
    Bytes sent = FreshSettingsArea(kAwSerial);
    std::copy(table.begin(), table.end(), sent.begin());
    // The chunks start at 0, 2048 and 4096, the last one 904 bytes long. Each has its last byte
    // changed in turn, at 2047, 4095 and 4999, and each new chunk puts the previous byte right,
    // which leaves 4999 alone.
    for (std::size_t from = 0; from < table.size(); from += 2048) {
        const std::string chunk = table.substr(from, 2048);
        EXPECT_EQ(
            Exchange(unit, "WSETF", {{"OFFSET", std::to_string(from)}, {"DATA", chunk}}).code(),
            20000);
    }
    const Bytes kept = ReadArea(unit);
    EXPECT_EQ(Differences(kept, sent), std::vector<std::size_t>{4999});
    // All eight bits are turned over, so the kept byte can never equal the sent one. Here 4999 * 7
    // + 3 ends in 0xB4, and 0x4B is kept.
    EXPECT_EQ(kept[4999], static_cast<std::uint8_t>(sent[4999] ^ 0xFF));
    EXPECT_EQ(DumpedArea(unit), kept) << "the dump shows what was kept";
}

TEST(CorruptStoreAreaTest, ABracketKeepsItsLastChunksLastByteChangedOnlyOnceCommitted) {
    EmulatedUnit unit(Model::LX900DC, kDcSerial, NeedsSave());
    SetFault(unit, {"corrupt-store", "WSETF"});
    // Taken before the bracket opens, as the state that must still be read while the bracket is
    // open.
    const Bytes fresh = ReadArea(unit);
    const std::string table = Pattern(1300, 11);
    ASSERT_EQ(Exchange(unit, "WSETF", {{"SAVE", "0"}}).code(), 20000);
    // Three chunks of 512, 512 and 276 bytes. Their sum, 1300, is the number the closing SAVE has
    // to give.
    for (std::size_t from = 0; from < table.size(); from += 512) {
        ASSERT_EQ(Exchange(unit, "WSETF",
                           {{"OFFSET", std::to_string(from)}, {"DATA", table.substr(from, 512)}})
                      .code(),
                  20000);
    }
    EXPECT_EQ(ReadArea(unit), fresh) << "nothing is kept before the SAVE that commits";
    ASSERT_EQ(Exchange(unit, "WSETF", {{"SAVE", "1300"}}).code(), 20000);
    Bytes sent = fresh;
    std::copy(table.begin(), table.end(), sent.begin());
    // Only the last byte of the last chunk differs. The ends of the earlier chunks, 511 and 1023,
    // are as sent, since the change is made once, at the commit.
    EXPECT_EQ(Differences(ReadArea(unit), sent), std::vector<std::size_t>{1299});
}

TEST(CorruptStoreAreaTest, ARefusedSaveKeepsNothingChanged) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, NeedsSave());
    SetFault(unit, {"corrupt-store", "WSETF"});
    const Bytes fresh = ReadArea(unit);
    ASSERT_EQ(Exchange(unit, "WSETF", {{"SAVE", "0"}}).code(), 20000);
    ASSERT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", "abc"}}).code(), 20000);
    // Three bytes were sent but the SAVE says four, so the commit is refused. The area must then
    // show neither the chunk nor a changed byte.
    EXPECT_EQ(Exchange(unit, "WSETF", {{"SAVE", "4"}}).code(), 20000 + kDetailSaveMismatch);
    EXPECT_EQ(ReadArea(unit), fresh);
}

TEST(CorruptStoreAreaTest, RepliesAreThoseOfAUnitWithoutTheFault) {
    // The second request starts at the area's last byte and runs one byte past its end, 8191 + 2
    // being 8193. The last three form a whole bracket, whose SAVE matches the two bytes sent.
    ExpectSameReplies(Model::LX900AW, {}, "WSETF",
                      {{{"OFFSET", "0"}, {"DATA", "abc"}},
                       {{"OFFSET", "8191"}, {"DATA", "zz"}},
                       {{"SAVE", "0"}},
                       {{"OFFSET", "3"}, {"DATA", "de"}},
                       {{"SAVE", "2"}}});
}

// Write's last argument asks for the change. Ten bytes from offset 100 end at 109, so that byte is
// changed; the next changed write must first restore it and then change its own last byte, 201.
TEST(SettingsAreaSpoilTest, AnEarlierChangedByteGetsBackWhatWasSent) {
    SettingsArea area(kAwSerial);
    const Bytes first = BytesOf("0123456789");
    ASSERT_EQ(area.Write(100, first, false, true), 0);
    EXPECT_EQ(area.spoiledAt(), 109u);
    EXPECT_EQ(area.bytes()[109], '9' ^ 0xFF);
    ASSERT_EQ(area.Write(200, BytesOf("ab"), false, true), 0);
    EXPECT_EQ(area.spoiledAt(), 201u);
    EXPECT_EQ(area.bytes()[109], '9') << "the earlier byte holds what was sent again";
    EXPECT_EQ(area.bytes()[200], 'a');
    EXPECT_EQ(area.bytes()[201], 'b' ^ 0xFF);
}

TEST(SettingsAreaSpoilTest, AWriteOverTheChangedByteLeavesTheAreaAsSent) {
    SettingsArea area(kAwSerial);
    // Three bytes from offset 10 put the changed byte at 12, which is the one the next write
    // covers.
    ASSERT_EQ(area.Write(10, BytesOf("xyz"), false, true), 0);
    ASSERT_EQ(area.Write(12, BytesOf("Q"), false, false), 0);  // the fault cleared meanwhile
    // Once a write has covered the changed byte there is nothing left to restore. Were the offset
    // still remembered, the next changed write would put the old 'z' back over 'Q'.
    EXPECT_EQ(area.spoiledAt(), std::nullopt);
    EXPECT_EQ(area.bytes()[12], 'Q');
    // This leaves byte 0 changed, which the bracket below then covers.
    ASSERT_EQ(area.Write(0, BytesOf("n"), false, true), 0);
    EXPECT_EQ(area.bytes()[12], 'Q') << "nothing is put back over a byte written since";

    // Inside a bracket that covers the changed byte, the same.
    ASSERT_EQ(area.Save(0), 0);
    ASSERT_EQ(area.Write(0, BytesOf("m"), false, false), 0);
    ASSERT_EQ(area.Write(20, BytesOf("k"), false, false), 0);
    // Within a bracket it is the closing Save that asks for the change, not the single writes. Two
    // bytes were sent, hence the 2, and the last chunk's only byte, at 20, is the one changed.
    // Byte 0 must hold 'm' and not get the earlier 'n' back.
    ASSERT_EQ(area.Save(2, true), 0);
    EXPECT_EQ(area.bytes()[0], 'm');
    EXPECT_EQ(area.bytes()[20], 'k' ^ 0xFF);
    EXPECT_EQ(area.spoiledAt(), 20u);
}

// An empty chunk has no last byte. Offset plus length minus one would name byte 4, which the write
// never touched, so that byte must stay as it was.
TEST(SettingsAreaSpoilTest, AChunkOfNoBytesChangesNothing) {
    SettingsArea area(kAwSerial);
    ASSERT_EQ(area.Write(5, {}, false, true), 0);
    EXPECT_EQ(area.spoiledAt(), std::nullopt);
    EXPECT_EQ(area.bytes(), FreshSettingsArea(kAwSerial));
}

// One write and what the unit must hold afterwards. The kept map repeats the sent one except for
// the value of its first key.
struct KeyWriteCase {
    Model model;
    std::string write;
    ParamMap sent;
    // The dump's name for what the write stores: the command without its first letter, as SUCP for
    // WSUCP and APNS for EAPNS.
    std::string section;
    ParamMap kept;
    std::string readBack;  // the command that answers the section, or empty
};

// Found by GoogleTest through the argument's namespace when it prints a parameter. Without it the
// struct would be shown as raw bytes.
void PrintTo(const KeyWriteCase& value, std::ostream* out) {
    *out << value.write;
}

class CorruptStoreKeysTest : public ::testing::TestWithParam<KeyWriteCase> {};

TEST_P(CorruptStoreKeysTest, TheFirstKeysValueIsKeptChanged) {
    const KeyWriteCase& c = GetParam();
    EmulatedUnit unit(c.model, SerialOf(c.model), {});
    SetFault(unit, {"corrupt-store", c.write});
    Reply reply = Exchange(unit, c.write, c.sent);
    while (reply.code() == 30090) {  // EAPNS: the unit works on it for a while
        reply = Exchange(unit, c.write, c.sent);
    }
    // EAPNS ends with a code of its own once its work is done; the other writes answer 20000 at
    // once.
    EXPECT_EQ(reply.code(), c.write == "EAPNS" ? 30000 : 20000);
    const Json sections = DumpJson(unit)["sections"];
    // Stops the test when the section is missing, since the loop below looks it up without a
    // check.
    ASSERT_TRUE(sections.contains(c.section)) << sections.dump();
    // Gathered into a map so that the comparison covers the whole section: a missing or extra key
    // fails as well as a wrong value.
    ParamMap dumped;
    for (const auto& [key, value] : sections[c.section].items()) {
        dumped[key] = value.get<std::string>();
    }
    EXPECT_EQ(dumped, c.kept);
    if (!c.readBack.empty()) {
        const Reply read = Exchange(unit, c.readBack);
        ASSERT_EQ(read.code(), 20000);
        // Checked key by key, because the reply also carries entries of its own, such as STATUS.
        for (const auto& [key, value] : c.kept) {
            EXPECT_EQ(read.Entry(key), value) << key;
        }
    }
}

// In the kept values the last character has its lowest bit turned over, so the length stays: '5'
// (0x35) becomes '4' (0x34), '2' becomes '3', and 'e' becomes 'd'. An empty value has no last
// character and is kept as "0". The index in the test names keeps the two WENCD cases apart, as
// GoogleTest needs unique names.
INSTANTIATE_TEST_SUITE_P(
    Writes, CorruptStoreKeysTest,
    ::testing::Values(
        KeyWriteCase{Model::LX900AW,
                     "WSUCP",
                     {{"ENABLE", "1"}, {"SBJ", "report"}},
                     "SUCP",
                     {{"ENABLE", "0"}, {"SBJ", "report"}},
                     "RSUCP"},
        KeyWriteCase{Model::LX900NW,
                     "WENCD",
                     {{"FTP", "5"}, {"MAIL", "7"}},
                     "ENCD",
                     {{"FTP", "4"}, {"MAIL", "7"}},
                     "RENCD"},
        KeyWriteCase{Model::LX900NW, "WENCD", {{"FTP", "-1"}}, "ENCD", {{"FTP", "-0"}}, "RENCD"},
        KeyWriteCase{Model::LX900AW,
                     "WNETP",
                     {{"IP", "10.0.0.5"}, {"PW", "netsecret"}},
                     "NETP",
                     {{"IP", "10.0.0.4"}, {"PW", "netsecret"}},
                     ""},
        KeyWriteCase{Model::LX900DC,
                     "WUINF",
                     {{"DESC", ""}, {"NAME", "unit"}},
                     "UINF",
                     {{"DESC", "0"}, {"NAME", "unit"}},
                     ""},
        KeyWriteCase{
            Model::LX900MBS, "WGSMP", {{"SMSPW", "ab12"}}, "GSMP", {{"SMSPW", "ab13"}}, ""},
        KeyWriteCase{Model::LX900MBS,
                     "EAPNS",
                     {{"APNAME", "apn.example"}, {"AUTH", "1"}},
                     "APNS",
                     {{"APNAME", "apn.exampld"}, {"AUTH", "1"}},
                     ""}),
    [](const auto& param) { return param.param.write + std::to_string(param.index); });

TEST(CorruptStoreKeysTest, WdtimKeepsTheTimeChangedButTheClockTakesTheTimeSent) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    SetFault(unit, {"corrupt-store", "WDTIM"});
    ASSERT_EQ(Exchange(unit, "WDTIM", {{"DTIME", "20240102030405"}, {"SYNC", "1"}}).code(), 20000);
    const Json dump = DumpJson(unit);
    EXPECT_EQ(dump["sections"]["DTIM"]["DTIME"], "20240102030404");
    EXPECT_EQ(dump["sections"]["DTIM"]["SYNC"], "1");
    // A starts-with test that leaves out the last digit of the seconds, since the clock runs on
    // between the write and the dump. Any time from 03:04:00 to 03:04:09 matches.
    EXPECT_EQ(dump["clock"].get<std::string>().rfind("2024-01-02 03:04:0", 0), 0u);
}

TEST(CorruptStoreKeysTest, OnlyTheNamedCommandIsAffectedAndARefusalKeepsNothing) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    SetFault(unit, {"corrupt-store", "WENCD"});
    ASSERT_EQ(Exchange(unit, "WUINF", {{"NAME", "unit"}}).code(), 20000);
    // The division keeps only the first part of the status, so 20008 gives 2. That nothing was
    // stored is shown by the missing ENCD section below.
    EXPECT_EQ(Exchange(unit, "WENCD", {{"FTP", "x"}}).code() / 10000, 2);
    const Json sections = DumpJson(unit)["sections"];
    EXPECT_EQ(sections["UINF"]["NAME"], "unit");
    EXPECT_FALSE(sections.contains("ENCD")) << sections.dump();
}

TEST(CorruptStoreKeysTest, RepliesAreThoseOfAUnitWithoutTheFault) {
    ExpectSameReplies(Model::LX900AW, {}, "WSUCP", {{{"ENABLE", "1"}}, {{"EVT0", ""}}});
    ExpectSameReplies(Model::LX900NW, {}, "WENCD", {{{"FTP", "5"}}});
    // Repeated because EAPNS can answer 30090 while it works, so the replies are compared at
    // several stages of that work.
    ExpectSameReplies(Model::LX900GSM, {}, "EAPNS",
                      {{{"APID", "a"}}, {{"APID", "a"}}, {{"APID", "a"}}});
}

TEST(CorruptStoreTraceTest, TheReplysTraceLineSaysWhatWasKeptChanged) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    std::vector<std::string> lines;
    unit.SetTraceSink([&lines](const std::string& line) { lines.push_back(line); });
    SetFault(unit, {"corrupt-store", "WSETF"});
    SetFault(unit, {"corrupt-store", "WNETP"});
    // Four bytes from offset 96 end at 99, the offset the trace line has to name.
    ASSERT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "96"}, {"DATA", "abcd"}}).code(), 20000);
    EXPECT_EQ(lines.back(),
              "00A00123 -> WSETF STATUS=0002:0000 (corrupt-store fault: byte 99 kept changed)");
    ASSERT_EQ(Exchange(unit, "WNETP", {{"PW", "netsecret"}}).code(), 20000);
    EXPECT_EQ(lines.back(),
              "00A00123 -> WNETP STATUS=0002:0000 (corrupt-store fault: PW kept changed)");
    for (const std::string& line : lines) {
        // The search leaves out the last letter because the fault alters it: 't' would be kept as
        // 'u'. The shorter text finds both the sent and the kept password.
        EXPECT_EQ(line.find("netsecre"), std::string::npos) << line;
    }
}

TEST(CorruptStoreWordsTest, TheDumpListsItAndClearEndsItWhileWhatWasKeptStays) {
    EmulatedUnit unit(Model::LX900AW, kAwSerial, {});
    SetFault(unit, {"corrupt-store", "WSUCP"});
    SetFault(unit, {"corrupt-store", "WSETF"});
    // Set a second time on purpose: the fault must still be listed once. The list is in order of
    // name, not in the order the faults were set.
    SetFault(unit, {"corrupt-store", "WSETF"});
    EXPECT_EQ(DumpJson(unit)["faults"],
              Json::array({"corrupt-store WSETF", "corrupt-store WSUCP"}));
    ASSERT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "0"}, {"DATA", "AB"}}).code(), 20000);
    SetFault(unit, {"clear"});
    EXPECT_EQ(DumpJson(unit)["faults"], Json::array());
    EXPECT_EQ(ReadArea(unit)[1], 'B' ^ 0xFF) << "the unit keeps what it kept";
    // A write after the clear, away from the changed byte, must be kept as sent up to its last
    // byte.
    ASSERT_EQ(Exchange(unit, "WSETF", {{"OFFSET", "10"}, {"DATA", "CD"}}).code(), 20000);
    const Bytes area = ReadArea(unit);
    EXPECT_EQ(area[10], 'C');
    EXPECT_EQ(area[11], 'D');
    ASSERT_EQ(Exchange(unit, "WSUCP", {{"ENABLE", "1"}}).code(), 20000);
    EXPECT_EQ(Exchange(unit, "RSUCP").Entry("ENABLE"), "1");
}

// Words that SetFault must refuse on a given unit, with the full text of its answer.
struct BadWords {
    Model model;
    UnitOptions options;
    std::vector<std::string> args;
    std::string error;
};

TEST(CorruptStoreWordsTest, AnythingButAWriteOfTheUnitIsRefusedByName) {
    const std::string aw =
        "usage: corrupt-store CMD (CMD one of this unit's writes: WUINF WSETF WDTIM WNETP WNSRV "
        "WWLAN WCURP WWARP WSUCP WENCD)";
    const std::string nwNoEncd =
        "usage: corrupt-store CMD (CMD one of this unit's writes: WUINF WSETF WDTIM WNETP WNSRV "
        "WCURP WWARP WSUCP)";
    // The NW takes WENCD without this option, as the cases above show. With it the command leaves
    // both the accepted words and the usage text, so the list depends on the options as well as on
    // the model.
    UnitOptions noEncd;
    noEncd.noEncd = true;
    const BadWords cases[] = {
        {Model::LX900AW, {}, {"corrupt-store"}, aw},
        {Model::LX900AW, {}, {"corrupt-store", "WSETF", "WSUCP"}, aw},
        {Model::LX900AW, {}, {"corrupt-store", "WFOO"}, "unknown command 'WFOO'; " + aw},
        {Model::LX900AW, {}, {"corrupt-store", "wsetf"}, "unknown command 'wsetf'; " + aw},
        {Model::LX900AW,
         {},
         {"corrupt-store", "RSETF"},
         "'RSETF' is not a write command of this unit; " + aw},
        {Model::LX900AW,
         {},
         {"corrupt-store", "RSUCP"},
         "'RSUCP' is not a write command of this unit; " + aw},
        {Model::LX900AW,
         {},
         {"corrupt-store", "EIREG"},
         "'EIREG' is not a write command of this unit; " + aw},
        {Model::LX900AW,
         {},
         {"corrupt-store", "EAPNS"},
         "'EAPNS' is not a write command of this unit; " + aw},
        {Model::LX900NW,
         noEncd,
         {"corrupt-store", "WENCD"},
         "'WENCD' is not a write command of this unit; " + nwNoEncd},
        {Model::LX900NW,
         noEncd,
         {"corrupt-store", "WWLAN"},
         "'WWLAN' is not a write command of this unit; " + nwNoEncd},
        {Model::LX900DC,
         {},
         {"corrupt-store", "WDTIM"},
         "'WDTIM' is not a write command of this unit; usage: corrupt-store CMD (CMD one of this "
         "unit's writes: WUINF WSETF)"},
    };
    for (const BadWords& c : cases) {
        // A new unit for each case, so the empty fault list checked below belongs to this refusal
        // alone.
        EmulatedUnit unit(c.model, SerialOf(c.model), c.options);
        EXPECT_EQ(unit.SetFault(c.args), c.error);
        EXPECT_EQ(DumpJson(unit)["faults"], Json::array()) << "nothing was set";
    }
}

TEST(CorruptStoreWordsTest, EveryWriteOfEveryModelIsTaken) {
    for (const Model model : AllModels()) {
        EmulatedUnit unit(model, SerialOf(model), {});
        std::vector<std::string> expected;
        for (const std::string_view command : ModelCommands(model)) {
            // Writes are picked out by their leading W, with EAPNS added by name because it stores
            // a section too.
            if (command != "EIREG" && (command[0] == 'W' || command == "EAPNS")) {
                EXPECT_EQ(
                    unit.SetFault(std::vector<std::string>{"corrupt-store", std::string(command)}),
                    "")
                    << command;
                expected.push_back("corrupt-store " + std::string(command));
            }
        }
        // The dump lists faults in order of name, while ModelCommands need not give the commands
        // in that order.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(DumpJson(unit)["faults"].get<std::vector<std::string>>(), expected);
    }
}

}  // namespace
}  // namespace vonnet::emu::test
