// vonnet-cli plan: the commands a copy into each model would send, their values as shown
// (secrets masked, the table as its size), and the fitting's drops with their reasons.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/CopyPlan.h"
#include "cli/PlanCommand.h"
#include "core/app/HistoryLoading.h"
#include "core/identity/Serial.h"
#include "tests/core/recovery/FactoryTestSupport.h"
#include "tests/core/recovery/RegTableBuilder.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// An entry counts as sent when it holds a command. Plan order is kept, so comparing the lists also
// checks the order of sending.
std::vector<std::string> SentNames(const CopyPlan& plan) {
    std::vector<std::string> names;
    for (const PlannedCommand& command : plan.commands) {
        if (command.command) {
            names.push_back(command.name);
        }
    }
    return names;
}

// The other half of the plan: steps of the model's sequence that stay listed but hold no command,
// such as WWLAN when the history has no wireless section.
std::vector<std::string> UnsentNames(const CopyPlan& plan) {
    std::vector<std::string> names;
    for (const PlannedCommand& command : plan.commands) {
        if (!command.command) {
            names.push_back(command.name);
        }
    }
    return names;
}

// One history planned for one model. The serial is the one the plan must use, and ownSerial tells
// whether it comes from the history or is made up. The cases fill the fields by position, so their
// order matters.
struct ModelCase {
    const char* name;
    const char* sample;
    const char* model;
    std::uint32_t unitSerial;
    bool ownSerial;
    std::vector<std::string> sent;
    std::vector<std::string> unsent;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ModelCase. It makes a failure show the case's short name in place of the struct's raw bytes.
void PrintTo(const ModelCase& c, std::ostream* out) {
    *out << c.name;
}

// Holds no state of its own; it only lets the test below take a ModelCase as its parameter.
class PlanModels : public ::testing::TestWithParam<ModelCase> {};

TEST_P(PlanModels, ListsTheSequencesCommandsForTheUnit) {
    const ModelCase& c = GetParam();
    SettingsHistory history;
    // The loader returns a value only on failure, so an empty result means the history is loaded.
    ASSERT_FALSE(LoadHistoryForUser(history, Sample(c.sample)).has_value());
    const std::optional<PlanModel> model = ParsePlanModel(c.model);
    // Must be an assertion that ends the test, as the model is dereferenced next.
    ASSERT_TRUE(model.has_value());

    // The plan is checked twice: first as data, then as the text the command prints for the same
    // file and model.
    const CopyPlan plan = BuildCopyPlan(history, *model);
    EXPECT_FALSE(plan.stop.has_value());
    EXPECT_EQ(plan.unitSerial, c.unitSerial);
    EXPECT_EQ(plan.serialFromHistory, c.ownSerial);
    EXPECT_EQ(SentNames(plan), c.sent);
    EXPECT_EQ(UnsentNames(plan), c.unsent);
    // The table is written for that unit.
    ASSERT_TRUE(plan.fitted.has_value());
    // The table is rewritten for the target unit: the AW history planned for an NW carries
    // 009C0001, not its own 50A03A7C.
    EXPECT_EQ(GetBaseSerial(*plan.fitted), c.unitSerial);

    const CliResult run = Cli({"plan", Sample(c.sample), "--model", c.model});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    // The made-up variant leaves its parenthesis open because the printed remark goes on after
    // these words.
    EXPECT_NE(run.out.find(std::string("Unit:    ") + c.model + " " + FormatSerial(c.unitSerial) +
                           (c.ownSerial ? " (the history's own serial number)"
                                        : " (a made-up serial number")),
              std::string::npos)
        << run.out;
}

// The expected order of sending. RSUCP and RENCD each come directly before the write they belong
// to.
const std::vector<std::string> kAwCommands = {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WWLAN",
                                              "WCURP", "WWARP", "RSUCP", "WSUCP", "RENCD", "WENCD"};
// The AW list without WWLAN.
const std::vector<std::string> kNwCommands = {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WCURP",
                                              "WWARP", "RSUCP", "WSUCP", "RENCD", "WENCD"};

// Four cases plan a history for its own model and keep its serial; four plan it for another model
// and get a made-up one. A command outside the model's sequence appears in neither list, as WWLAN
// for the NW, while one whose section is missing appears as unsent. The function at the end
// supplies the test names, which GoogleTest requires to be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Samples, PlanModels,
    ::testing::Values(
        ModelCase{"AwIntoAw", "LX-900AW.dat", "LX-900AW", 0x50A03A7C, true, kAwCommands, {}},
        // No wireless LAN on the NW; the NW sample has no WLAN section either way.
        ModelCase{"AwIntoNw", "LX-900AW.dat", "LX-900NW", 0x009C0001, false, kNwCommands, {}},
        ModelCase{"NwIntoNw", "LX-900NW.dat", "LX-900NW", 0x509C1234, true, kNwCommands, {}},
        ModelCase{"NwIntoAw",
                  "LX-900NW.dat",
                  "LX-900AW",
                  0x00A00001,
                  false,
                  {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP",
                   "RENCD", "WENCD"},
                  {"WWLAN"}},
        ModelCase{"MbsIntoMbs",
                  "LX-900MBS.dat",
                  "LX-900MBS",
                  0xE0A20F15,
                  true,
                  {"WUINF", "EAPNS", "WGSMP", "WSETF", "WDTIM", "WNSRV", "WCURP", "WWARP", "RSUCP",
                   "WSUCP"},
                  {}},
        // The AW history has no mobile-data section: no APN and no WGSMP.
        ModelCase{"AwIntoMbs",
                  "LX-900AW.dat",
                  "LX-900MBS",
                  0x00A20001,
                  false,
                  {"WUINF", "WSETF", "WDTIM", "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP"},
                  {"EAPNS", "WGSMP"}},
        ModelCase{"DcIntoDc", "LX-900DC.dat", "LX-900DC", 0x50520C2E, true, {"WUINF", "WSETF"}, {}},
        ModelCase{
            "AwIntoDc", "LX-900AW.dat", "LX-900DC", 0x00520001, false, {"WUINF", "WSETF"}, {}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(Plan, ShowsValuesWithSecretsMaskedAndTheTableAsItsSize) {
    // Planned for its own model, so the table carries the history's serial: the bytes 7C 3A A0 50
    // expected below are 50A03A7C with the low byte first.
    const CliResult run = Cli({"plan", Sample("LX-900AW.dat"), "--model", "LX-900AW"});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.out.find("secret"), std::string::npos);
    EXPECT_NE(run.out.find("         PW = ********\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("         PSK = ********\n"), std::string::npos);
    EXPECT_NE(run.out.find("         SSID = \"FACTORY2-AP\"\n"), std::string::npos);
    // Code page 932 texts come out as UTF-8; empty texts show as "".
    EXPECT_NE(run.out.find("         SBJ = \"【警報】第二工場\"\n"), std::string::npos);
    // A text that is empty is shown as such; only secret keys get the asterisks.
    EXPECT_NE(run.out.find("         AUTHID = \"\"\n"), std::string::npos);
    // The 1328-byte table names the unit in bytes 4 to 7.
    EXPECT_NE(run.out.find("DATA = 1328 bytes: 10 00 FB 04 7C 3A A0 50"), std::string::npos);
    EXPECT_NE(run.out.find("(no keys)"), std::string::npos) << "the probes send no keys";
    // The heading is printed even when nothing was dropped, so a reader can tell that fitting was
    // done.
    EXPECT_NE(run.out.find("\nLeft out by fitting: nothing\n"), std::string::npos);

    // The JSON form has to mask the same values, and it names the source of the serial in a field
    // of its own.
    const CliResult json = Cli({"plan", Sample("LX-900AW.dat"), "--model", "LX-900AW", "--json"});
    ASSERT_EQ(json.status, kExitOk);
    EXPECT_EQ(json.out.find("secret"), std::string::npos);
    EXPECT_NE(json.out.find(R"({"key":"PW","value":"********"})"), std::string::npos);
    EXPECT_NE(json.out.find(R"("unitSerial":"50A03A7C","unitSerialSource":"history")"),
              std::string::npos);
}

TEST(Plan, ADcTableGoesInChunksOf512Bytes) {
    SettingsHistory history;
    ASSERT_FALSE(LoadHistoryForUser(history, Sample("LX-900DC.dat")).has_value());
    const CopyPlan plan = BuildCopyPlan(history, PlanModel::LX900DC);
    // The DC sequence has just WUINF and WSETF. This must stop the test on failure, since the
    // second entry is used next.
    ASSERT_EQ(plan.commands.size(), 2u);
    const PlannedCommand& write = plan.commands[1];
    ASSERT_EQ(write.name, "WSETF");
    // 784 bytes: 512 at offset 0, the 272 left at offset 512.
    ASSERT_EQ(write.frames.size(), 2u);
    // Offsets are sent as decimal text, not as binary numbers.
    EXPECT_EQ(write.frames[0].at("OFFSET"), "0");
    EXPECT_EQ(write.frames[0].at("DATA").size(), 512u);
    EXPECT_EQ(write.frames[1].at("OFFSET"), "512");
    EXPECT_EQ(write.frames[1].at("DATA").size(), 272u);

    std::ostringstream out;
    PrintPlanText(plan, history, "dc.dat", out);
    // The text counts frames from 1, so the entry at index 1 is printed as frame 2.
    EXPECT_NE(out.str().find("frame 2: DATA = 272 bytes: "), std::string::npos) << out.str();
    EXPECT_NE(out.str().find(", OFFSET = \"512\"\n"), std::string::npos);
}

TEST(Plan, RefusesModelsWithoutACopySequence) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    for (const char* model : {"LX-900C", "LX-900GSM", "lx-900aw", "LX-900"}) {
        const CliResult run = Cli({"plan", Sample("LX-900AW.dat"), "--model", model});
        EXPECT_EQ(run.status, kExitUsage) << model;
        EXPECT_EQ(run.err, std::string("vonnet-cli plan: no copy sequence for the model '") +
                               model +
                               "'; the models are LX-900NW, LX-900AW, LX-900DC and LX-900MBS\n");
    }
    EXPECT_EQ(Cli({"plan", Sample("LX-900AW.dat")}).status, kExitUsage);
    EXPECT_EQ(Cli({"plan", "--model", "LX-900AW"}).status, kExitUsage);
}

TEST(Plan, AMissingHistoryIsTheLoadingMessage) {
    const CliResult run = Cli({"plan", "/no/such/history.dat", "--model", "LX-900AW"});
    EXPECT_EQ(run.status, kExitFailed);
    // The loading message stands alone, without the command's name in front.
    EXPECT_EQ(run.err, "ファイルが見つかりませんでした。\n/no/such/history.dat\n");
}

TEST(Plan, AHistoryWithoutASerialNumberIsRefusedAsStartRefusesIt) {
    const std::vector<std::string> args = {"plan", Sample("broken/uinf-without-ser.dat"), "--model",
                                           "LX-900NW"};
    const CliResult run = Cli(args);
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(
        run.err,
        "vonnet-cli plan: 設定履歴ファイルを選んで下さい。（設定履歴の UINF/SER にシリアル番号が"
        "ありません）\n");
    EXPECT_EQ(run.out, "");

    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    const CliResult inEnglish = Cli(args);
    EXPECT_EQ(inEnglish.status, kExitFailed);
    EXPECT_EQ(inEnglish.err,
              "vonnet-cli plan: Choose a settings history file. (the history names no serial "
              "number in UINF/SER)\n");
}

using test::AddSection;
using test::EmptyHistory;
using test::kLX911;
using test::kLX913;
using test::kLX934;
using test::kLX961;
using test::MakeTable;
using test::Units;
using test::operator+;

// Each group below is a repeater count and a list of remote units, built to break one or more of
// the MBS limits. The expected report is compared word for word.
TEST(Plan, ReportsEveryBlockFittingDropsWithItsReason) {
    auto history = EmptyHistory();
    AddSection(*history, "UINF", {{"SER", "E0A20F15"}, {"NAME", "crafted"}});
    AddSection(*history, "DTIM", {});
    // For the MBS: 4 groups, 20 numbers and 5 repeaters per group, no LX-961.
    history->Registration = MakeTable({
        {6, {kLX911, kLX911, kLX961}},
        {0, Units(10, kLX934) + Units(2, kLX911)},
        {0, Units(2, kLX961)},
        {1, {}},
        {1, {kLX913}},
    });
    const CopyPlan plan = BuildCopyPlan(*history, PlanModel::LX900MBS);
    ASSERT_FALSE(plan.stop.has_value());
    ASSERT_TRUE(plan.fitted.has_value());
    // Groups 1, 2 and 4 remain. Group 4 has no remote units but is kept for its one repeater;
    // group 3 loses both its LX-961 and, having no repeater, goes as a whole; group 5 is past the
    // limit of 4.
    EXPECT_EQ(plan.fitted->groups().size(), 3u);

    std::ostringstream out;
    PrintPlanText(plan, *history, "crafted.dat", out);
    // UnitSerial counts group and position from 0, the report from 1: (0, 2) is group 1, remote 3.
    const std::string serial961a = FormatSerial(test::UnitSerial(kLX961, 0, 2));
    // The group limit is reported first, then the groups in order, remote units before repeaters
    // and an emptied group after its units. In group 2 the ten LX-934 weigh 2 each and fill the 20
    // numbers exactly, so the first LX-911, of weight 1, exceeds the limit. The second is dropped
    // merely for coming after it.
    const std::string expected =
        "\nLeft out by fitting (8):\n"
        "  Group 5 G4: group-limit (only the first 4 groups are kept)\n"
        "  Group 1 G0, remote 3 (number 3, LX-961 " +
        serial961a +
        "): weight-0 (the model does not take this remote unit)\n"
        "  Group 1 G0, repeater 6 (number 6, " +
        FormatSerial(test::UnitSerial(test::kRepeaterType, 0, 5)) +
        "): repeater-limit (only the first 5 repeaters of a group are kept)\n"
        "  Group 2 G1, remote 11 (number 11, LX-911 " +
        FormatSerial(test::UnitSerial(kLX911, 1, 10)) +
        "): number-limit (weight 1 would take the group's remote unit numbers past 20)\n"
        "  Group 2 G1, remote 12 (number 12, LX-911 " +
        FormatSerial(test::UnitSerial(kLX911, 1, 11)) +
        "): after-limit (comes after the remote unit that no longer fitted)\n"
        "  Group 3 G2, remote 1 (number 1, LX-961 " +
        FormatSerial(test::UnitSerial(kLX961, 2, 0)) +
        "): weight-0 (the model does not take this remote unit)\n"
        "  Group 3 G2, remote 2 (number 2, LX-961 " +
        FormatSerial(test::UnitSerial(kLX961, 2, 1)) +
        "): weight-0 (the model does not take this remote unit)\n"
        "  Group 3 G2: empty-group (no repeater and no remote unit left)\n";
    const std::string text = out.str();
    // Must end the test on failure, because substr would throw on a position that was not found.
    ASSERT_NE(text.find("\nLeft out by fitting"), std::string::npos) << text;
    // Compares everything from the heading to the end of the output, so this section has to stay
    // the last one printed.
    EXPECT_EQ(text.substr(text.find("\nLeft out by fitting")), expected);
    // The fitted table is printed with the unit's serial and what is kept.
    EXPECT_NE(text.find("(base unit E0A20F15, 3 groups; the model keeps at most 4 groups, 20 "
                        "remote unit numbers and 5 repeaters per group):\n"),
              std::string::npos)
        << text;

    std::ostringstream json;
    PrintPlanJson(plan, *history, "crafted.dat", json);
    EXPECT_NE(json.str().find(R"({"kind":"group","reason":"group-limit",)"), std::string::npos);
    EXPECT_NE(json.str().find(R"({"kind":"remote","reason":"number-limit",)"), std::string::npos);
    // The weight is the last field of the object, as the closing brace shows; 0 marks a unit the
    // model does not take.
    EXPECT_NE(json.str().find(R"("model":"LX-961","weight":0})"), std::string::npos);
}

TEST(Plan, AFactoryThatRefusesTheHistoryStopsThePlanWhereTheCopyWouldStop) {
    // NETP without DNS2: the copy fails with 6008 before anything of NETP is sent.
    auto history = EmptyHistory();
    // An AW serial planned for an AW, so the history's own number is used and the one flaw is in
    // NETP.
    AddSection(*history, "UINF", {{"SER", "50A03A7C"}, {"NAME", "x"}});
    AddSection(*history, "DTIM", {});
    // All the network keys but DNS2 are given, so the failure comes from that one key and not from
    // an empty section.
    AddSection(*history, "NETP",
               {{"IP", "192.168.0.2"},
                {"MASK", "255.255.255.0"},
                {"GW", "192.168.0.1"},
                {"DNS1", "192.168.0.1"},
                {"DHCP", "0"},
                {"PW", "pw"}});
    // A usable table is needed to get past WSETF: a history without one stops with 9015, as the
    // next test shows for the DC.
    history->Registration = MakeTable({{1, {kLX911}}});
    const CopyPlan plan = BuildCopyPlan(*history, PlanModel::LX900AW);
    ASSERT_TRUE(plan.stop.has_value());
    EXPECT_EQ(plan.stop->step, "WriteNETP");
    EXPECT_EQ(plan.stop->code, 6008);
    EXPECT_EQ(plan.stop->message, "失敗しました。(6008)");
    // The steps before NETP stay in the plan, since a real copy would already have sent them.
    // WNETP itself is not among them.
    EXPECT_EQ(SentNames(plan), (std::vector<std::string>{"WUINF", "WSETF", "WDTIM"}));

    std::ostringstream out;
    PrintPlanText(plan, *history, "netp.dat", out);
    EXPECT_NE(out.str().find("  The copy stops at WriteNETP: 失敗しました。(6008) (nothing after "
                             "it is sent)\n"),
              std::string::npos)
        << out.str();
}

TEST(Plan, AHistoryWithoutATableCannotBeCopied) {
    auto history = EmptyHistory();
    AddSection(*history, "UINF", {{"SER", "50520C2E"}, {"NAME", "x"}});
    AddSection(*history, "DTIM", {});
    const CopyPlan plan = BuildCopyPlan(*history, PlanModel::LX900DC);
    ASSERT_TRUE(plan.stop.has_value());
    EXPECT_EQ(plan.stop->code, 9015);
    EXPECT_FALSE(plan.fitted.has_value());
    // The missing table shows up in two places with the same code: as the point where the copy
    // stops, and as the reason there is no fitted table.
    ASSERT_TRUE(plan.tableFailure.has_value());
    EXPECT_EQ(plan.tableFailure->code, 9015);
}

// The key decides how the value is shown. The value is a std::string, not a C string, so that it
// can hold zero bytes.
struct ValueCase {
    const char* key;
    std::string value;
    std::string shown;
};

TEST(Plan, ValuesAreShownAsTheUserMaySeeThem) {
    // A secret is masked even when empty, so the output does not tell whether one is set. The
    // three-byte case passes its length because the zero byte would otherwise end the string.
    // Binary data shows at most 16 bytes: with 17, sixteen are printed and dots stand for the
    // last.
    const std::vector<ValueCase> cases = {
        {"PW", "secret", "********"},
        {"SMSPW", "", "********"},
        {"NAME", "\x93\x8c\x8b\x9e", "東京"},
        {"DATA", "", "0 bytes"},
        {"DATA", std::string("\x10\x00\xFB", 3), "3 bytes: 10 00 FB"},
        {"DATA", std::string(17, '\x01'),
         "17 bytes: 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 01 ..."},
    };
    for (const ValueCase& c : cases) {
        EXPECT_EQ(PlanValueText(c.key, c.value), c.shown) << c.key;
    }
}

// In the serials used here the second byte goes with the model: A0 for the AW, 9C for the NW, A2
// for the MBS, 52 and 54 for the DC.
TEST(Plan, PlanSerialIsTheHistorysOnlyForItsOwnModel) {
    EXPECT_EQ(PlanUnitSerial(0x50A03A7C, PlanModel::LX900AW), 0x50A03A7Cu);
    // An AW number cannot serve an NW unit, so a made-up one with 9C takes its place.
    EXPECT_EQ(PlanUnitSerial(0x50A03A7C, PlanModel::LX900NW), 0x009C0001u);
    // Both device types of the DC are the DC.
    EXPECT_EQ(PlanUnitSerial(0x50520C2E, PlanModel::LX900DC), 0x50520C2Eu);
    // The history's number is kept as it is, not replaced by the made-up 00520001.
    EXPECT_EQ(PlanUnitSerial(0x00540007, PlanModel::LX900DC), 0x00540007u);
    // Zero belongs to no model, so it too gives the made-up number.
    EXPECT_EQ(PlanUnitSerial(0, PlanModel::LX900MBS), 0x00A20001u);
}

}  // namespace
}  // namespace vonnet::cli
