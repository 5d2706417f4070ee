// The --json outputs of the commands that talk to a base unit, copy and base-channel show,
// through libvonnet-emu-comm.so against a daemon of the test's own: one documented object on
// standard output (docs/cli-json.md), whatever the copy's end, and nothing else there.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/app/CopyFlow.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"
#include "tests/emulator/PluggedUnits.h"
#include "tests/support/JsonShape.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::OrderedJson;

// Commands run inside this process through RunCli, with standard output, standard error and the
// exit status captured in a CommandRun. The suite shares one emulator daemon, whose socket path
// SetUpTestSuite puts in the environment before any command needs it; units are plugged per test.
// Documented turns captured output into JSON and checks it against a shape taken from the
// documentation, and the tests then compare single values with the plugged serials, the sample's
// known identity or what the plan command prints.
struct CommandRun {
    int status;
    std::string out;
    std::string err;
};

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Pads with zeros to eight upper-case digits, so 0x1A gives "0000001A"; with the terminator that
// fills the nine bytes exactly. The reports are compared with this as text, so case and padding
// matter.
std::string Hex(std::uint32_t serial) {
    char text[9];
    std::snprintf(text, sizeof text, "%08X", serial);
    return text;
}

class JsonCli : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        // A failed ASSERT returns from this function at once, so the variable is never pointed at
        // a daemon that did not start.
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        ::setenv(emu::posix::kSocketEnvironment, daemon_->socketPath().c_str(), 1);
    }
    static void TearDownTestSuite() { daemon_.reset(); }

    // Built on the first call, which comes from the units_ initialiser of the first fixture
    // object. SetUpTestSuite has filled daemon_ by then; a call before it would dereference a null
    // pointer.
    static emu::ControlClient& control() {
        static emu::ControlClient client(daemon_->socketPath());
        return client;
    }

    std::uint32_t Plug(const std::string& model) { return units_.Plug(model); }

    // The answers stand in for standard input. When they are left empty, a command that asks
    // something meets the end of input at once.
    static CommandRun Cli(std::vector<std::string> args, const std::string& answers = "") {
        args.insert(args.end(), {"--comm-library", VONNET_EMU_COMM_LIBRARY});
        std::istringstream in(answers);
        std::ostringstream out;
        std::ostringstream err;
        // The copy log goes to a folder of the suite's own.
        static const test::TempDir state;
        ProgramEnvironment environment;
        environment.stateHome = state.path().string();
        const int status = RunCli(args, environment, out, err, in);
        return {status, out.str(), err.str()};
    }

    // Standard output as the documented object of the shape.
    static OrderedJson Documented(const CommandRun& run, const std::string& shape) {
        std::string problem;
        const OrderedJson value = test::ParseOutputLine(run.out, problem);
        // EXPECT and not ASSERT, because the ASSERT macros need a function returning void. After a
        // parse problem the shape check still runs on whatever value came back.
        EXPECT_EQ(problem, "") << run.out << "\n" << run.err;
        std::string errors;
        // Joined one to a line, so that a single failure shows every mismatch of the shape.
        for (const std::string& error :
             test::ShapeErrors(value, test::ShapeBlock(test::CliJsonDoc(), shape))) {
            errors += error + "\n";
        }
        EXPECT_EQ(errors, "") << run.out;
        return value;
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    // GoogleTest builds a new fixture object for each test, so each test starts with a
    // PluggedUnits of its own, while the daemon behind it stays the same.
    emu::test::PluggedUnits units_{control()};
};

std::unique_ptr<emu::test::InProcessDaemon> JsonCli::daemon_;

// The path must be the very string the copy is given. The digest ties the tests to the sample's
// bytes: any edit of that file needs a new value here. The serial is the history's own, not that
// of the unit plugged in a test.
const OrderedJson kAwHistory = {
    {"path", Sample("LX-900AW.dat")},
    {"sha256", "c8687b6a1076b206f2c9d70d2a0f879367e7b8c135f35477255a4fa6169194a4"},
    {"model", "LX-900AW"},
    {"serial", "50A03A7C"}};

TEST_F(JsonCli, ACopyPrintsWhatItDidAsOneObject) {
    const std::uint32_t serial = Plug("LX-900AW");
    const CommandRun run = Cli({"copy", Sample("LX-900AW.dat"), "--yes", "--json"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    const OrderedJson report = Documented(run, "record");
    EXPECT_EQ(report.at("kind"), "copy");
    EXPECT_EQ(report.at("program"), "vonnet-cli");
    EXPECT_EQ(report.at("history"), kAwHistory);
    EXPECT_EQ(report.at("unit"), OrderedJson({{"serial", Hex(serial)}, {"model", "LX-900AW"}}));
    // Collected in the order of the steps, so the one comparison below checks the names, their
    // order and that there are exactly ten.
    std::vector<std::string> commands;
    for (const OrderedJson& step : report.at("steps")) {
        commands.push_back(step.at("command"));
        EXPECT_EQ(step.at("result"), 20000) << step.dump();
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV",
                                                  "WWLAN", "WCURP", "WWARP", "WSUCP", "WENCD"}));
    EXPECT_EQ(report.at("verification").at("outcome"), "verified");
    // Three of the ten commands above, named here without their leading W.
    EXPECT_EQ(report.at("verification").at("checked"),
              OrderedJson::array({"SETF", "SUCP", "ENCD"}));
    EXPECT_EQ(report.at("outcome"), "verified");
    EXPECT_TRUE(report.at("failure").is_null());
    // Compared as text, which orders times only while both have the same layout with the larger
    // units first. Equal times pass.
    EXPECT_LE(report.at("start").get<std::string>(), report.at("end").get<std::string>());
    // The result message is the object's to say, not a second thing on standard output.
    EXPECT_EQ(run.err.find(CopySuccessText(serial)), std::string::npos);
}

TEST_F(JsonCli, EveryEndOfACopyIsReported) {
    struct Case {
        const char* model;  // nullptr: no unit at all
        std::vector<std::string> fault;
        std::vector<std::string> options;
        std::string answers;
        int status;
        const char* outcome;
        const char* reason;  // nullptr: null
        const char* failedCommand;
    };
    // The four ends are a "no" at the question, a model the copy refuses, a command that fails on
    // the unit, and a wait that runs out. The first leaves out --yes, since otherwise its answer
    // would not be needed.
    for (const Case& c : {
             Case{"LX-900AW", {}, {}, "n\n", kExitFailed, "cancelled", "declined", nullptr},
             Case{"LX-900GSM", {}, {"--yes"}, "", kExitFailed, "failed", "unsupported", nullptr},
             Case{"LX-900AW",
                  {"timeout", "1"},
                  {"--yes"},
                  "",
                  kExitFailed,
                  "failed",
                  nullptr,
                  "WUINF"},
             Case{nullptr,
                  {},
                  {"--yes", "--timeout", "1"},
                  "",
                  kExitTimedOut,
                  "cancelled",
                  "timed-out",
                  nullptr},
         }) {
        // Serial 0 marks the case without a unit; the check of the report's "unit" below branches
        // on it.
        const std::uint32_t serial = c.model != nullptr ? Plug(c.model) : 0;
        if (!c.fault.empty()) {
            // The fault has to be in place before the copy starts, as it is expected to strike
            // WUINF, the first command sent.
            ASSERT_TRUE(control().Fault(serial, c.fault).ok());
        }
        std::vector<std::string> args = {"copy", Sample("LX-900AW.dat"), "--json"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const CommandRun run = Cli(args, c.answers);
        EXPECT_EQ(run.status, c.status) << c.outcome << "\n" << run.err;
        const OrderedJson report = Documented(run, "record");
        EXPECT_EQ(report.at("outcome"), c.outcome);
        // A default OrderedJson is JSON null. Reason and failure are independent: the unsupported
        // model has both, the faulted command a failure but no reason.
        EXPECT_EQ(report.at("reason"), c.reason != nullptr ? OrderedJson(c.reason) : OrderedJson());
        EXPECT_EQ(report.at("history"), kAwHistory);
        if (serial != 0) {
            EXPECT_EQ(report.at("unit").at("serial"), Hex(serial)) << c.outcome;
        } else {
            EXPECT_TRUE(report.at("unit").is_null());
        }
        // The failure's text is the one standard error shows.
        const OrderedJson& failure = report.at("failure");
        // Both sides are true for "cancelled" and both false for "failed", so a failure must be
        // present exactly when the outcome is "failed".
        EXPECT_EQ(failure.is_null(), std::string(c.outcome) != "failed") << c.outcome;
        if (!failure.is_null()) {
            const std::string text = failure.at("text");
            EXPECT_NE(text, "") << c.outcome;
            EXPECT_NE(run.err.find(text), std::string::npos) << c.outcome << "\n" << run.err;
            EXPECT_EQ(failure.at("command"),
                      c.failedCommand != nullptr ? OrderedJson(c.failedCommand) : OrderedJson());
        }
        // The next case must meet only its own unit, and the last one needs none plugged or its
        // wait would not run out.
        units_.UnplugAll();
    }
}

TEST_F(JsonCli, APathThatIsNotUtf8IsReportedAsValidText) {
    Plug("LX-900AW");
    std::ifstream sample(Sample("LX-900AW.dat"), std::ios::binary);
    std::ostringstream bytes;
    bytes << sample.rdbuf();
    const test::TempDir dir;
    // ED A0 80 would encode a surrogate, which UTF-8 forbids, and FF never occurs in it. Each of
    // the four bytes is expected to become its own U+FFFD, while the copy itself still opens the
    // file by its real name.
    const std::string path = dir.Write("\xED\xA0\x80\xFF.dat", bytes.str());
    const CommandRun run = Cli({"copy", path, "--yes", "--json"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(Documented(run, "record").at("history").at("path"),
              dir.File("\uFFFD\uFFFD\uFFFD\uFFFD.dat"));
}

TEST_F(JsonCli, BaseChannelShowPrintsTheGroupsOfTheUnitsTable) {
    const std::uint32_t serial = Plug("LX-900AW");
    // The table has to be on the unit before it can be shown, so nothing below means anything if
    // this copy fails.
    ASSERT_EQ(Cli({"copy", Sample("LX-900AW.dat"), "--yes", "--quiet"}).status, kExitOk);

    const CommandRun run = Cli({"base-channel", "show", "--json"});
    EXPECT_EQ(run.status, kExitOk) << run.err;
    const OrderedJson shown = Documented(run, "base-channel");
    EXPECT_EQ(shown.at("baseSerial"), Hex(serial));
    EXPECT_EQ(shown.at("model"), "LX-900AW");

    // The groups the copy wrote: the history's table fitted to the model, as plan shows it.
    std::ostringstream out;
    std::ostringstream err;
    const std::vector<std::string> plan = {"plan", Sample("LX-900AW.dat"), "--model", "LX-900AW",
                                           "--json"};
    ASSERT_EQ(RunCli(plan, out, err), kExitOk) << err.str();
    std::string problem;
    const OrderedJson planned = test::ParseOutputLine(out.str(), problem);
    const OrderedJson& groups = planned.at("registration").at("groups");
    // More than one group is required, so that the loop cannot pass by doing nothing and a wrong
    // order can show. The equal sizes asserted next keep the indexing within both arrays.
    ASSERT_GT(groups.size(), 1u);
    ASSERT_EQ(shown.at("groups").size(), groups.size());
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const OrderedJson& group = shown.at("groups")[i];
        // Indexes count from 1: the element at position 0 must say 1.
        EXPECT_EQ(group.at("index"), i + 1);
        EXPECT_EQ(group.at("name"), groups[i].at("name"));
        EXPECT_EQ(group.at("channel"), groups[i].at("channel"));
        EXPECT_EQ(group.at("band"), groups[i].at("band"));
    }
}

}  // namespace
}  // namespace vonnet::cli
