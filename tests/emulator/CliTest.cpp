// vonnet-emu's commands run as functions against a daemon on a thread: what they print,
// where and with which exit status.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "InProcessDaemon.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {
namespace {

// Runs vonnet-emu's commands in the test process against a daemon that the fixture starts on a
// socket of its own, and checks the status, the output and the messages. Emu adds that socket to
// the words and EmuWithout passes them on as they are, for help or for a path the test picks.
// Units plugged by one command stay in the daemon for the later ones, so the steps within a test
// depend on their order, while each test begins with a new daemon. The statuses tell a wrong
// command line from a request that could not be carried out.
struct EmuRun {
    int status = -1;
    std::string out;
    std::string err;
};

class CliTest : public ::testing::Test {
  protected:
    // Fatal, so that a daemon that didn't start is reported once with its reason and the test body
    // doesn't run.
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    // Runs vonnet-emu with the words given and --socket of the test's daemon.
    EmuRun Emu(std::vector<std::string> args) {
        args.push_back("--socket");
        args.push_back(daemon_.socketPath());
        return EmuWithout(args);
    }
    // Static, as it uses nothing of the fixture. A test that gives its own --socket must call
    // this, since Emu would add a second one and the option may be given just once.
    static EmuRun EmuWithout(const std::vector<std::string>& args) {
        std::ostringstream out;
        std::ostringstream err;
        EmuRun run;
        run.status = RunEmu(args, out, err);
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    test::InProcessDaemon daemon_;
};

TEST_F(CliTest, PlugPrintsTheSerialAndListShowsTheUnits) {
    EmuRun plugged = Emu({"plug", "LX-900DC", "--serial", "52abc"});
    EXPECT_EQ(plugged.status, kExitOk) << plugged.err;
    EXPECT_EQ(plugged.out, "00052ABC\n");
    EXPECT_EQ(plugged.err, "");

    plugged = Emu({"plug", "LX-900NW"});
    EXPECT_EQ(plugged.status, kExitOk) << plugged.err;
    // Eight digits and the newline.
    ASSERT_EQ(plugged.out.size(), 9u);
    const std::string second = plugged.out.substr(0, 8);
    // Shifting away the low 17 bits leaves the device type of the model, with nothing set above
    // it.
    EXPECT_EQ(std::stoul(second, nullptr, 16) >> 17, ModelDeviceType(Model::LX900NW));

    const EmuRun list = Emu({"list"});
    EXPECT_EQ(list.status, kExitOk);
    EXPECT_EQ(list.out, "00052ABC LX-900DC\n" + second + " LX-900NW\n");

    // The same serial in another spelling and for another model: the serial alone decides that it
    // is taken.
    const EmuRun taken = Emu({"plug", "LX-900AW", "--serial=0x52ABC"});
    EXPECT_EQ(taken.status, kExitFailed);
    EXPECT_EQ(taken.out, "");
    EXPECT_EQ(taken.err, "vonnet-emu: a unit with serial 00052ABC is already plugged\n");

    const EmuRun unplug = Emu({"unplug", "52ABC"});
    EXPECT_EQ(unplug.status, kExitOk) << unplug.err;
    EXPECT_EQ(Emu({"list"}).out, second + " LX-900NW\n");
    const EmuRun again = Emu({"unplug", "52ABC"});
    // The words are well formed, so this is a failure and not a usage error: the daemon holds no
    // such unit any more.
    EXPECT_EQ(again.status, kExitFailed);
    EXPECT_EQ(again.err, "vonnet-emu: no unit with serial 00052ABC is plugged\n");
}

struct Usage {
    std::vector<std::string> args;
    std::string message;  // the first line on stderr
};

// Lets GoogleTest show a failing case as the command line it ran.
void PrintTo(const Usage& usage, std::ostream* out) {
    for (const std::string& arg : usage.args) {
        *out << arg << ' ';
    }
}

// Adds the parameter through WithParamInterface, because TestWithParam would bring in a second
// ::testing::Test beside the one CliTest has.
class UsageTest : public CliTest, public ::testing::WithParamInterface<Usage> {};

TEST_P(UsageTest, WrongCommandLinesExitWith2) {
    const EmuRun run = Emu(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    // Compares just the first line, which leaves out the hint about --help after it.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), GetParam().message);
}

// Emu puts --socket and its path after these words. In the row ending in '--serial' the next word
// is therefore '--socket', which must not be taken as the serial. A daemon is running for each
// row, so none of these refusals can come from failing to find one.
INSTANTIATE_TEST_SUITE_P(
    Lines, UsageTest,
    ::testing::Values(
        Usage{{"frobnicate"}, "vonnet-emu: unknown command 'frobnicate'"},
        Usage{{"plug"}, "vonnet-emu plug: which model? (LX-900NW, LX-900AW, LX-900DC, ...)"},
        Usage{{"plug", "LX-999"}, "vonnet-emu plug: unknown model 'LX-999'"},
        Usage{{"plug", "LX-900NW", "--serial", "0"},
              "vonnet-emu plug: '0' is not a serial number (1 to 8 hexadecimal digits, not 0)"},
        Usage{{"plug", "LX-900NW", "--serial", "123456789"},
              "vonnet-emu plug: '123456789' is not a serial number (1 to 8 hexadecimal digits, "
              "not 0)"},
        Usage{{"plug", "LX-900NW", "--serial", "1", "--serial", "2"},
              "vonnet-emu plug: --serial is given twice"},
        Usage{{"plug", "LX-900NW", "--serial"}, "vonnet-emu plug: --serial needs a value"},
        Usage{{"unplug"}, "vonnet-emu unplug: give one SERIAL"},
        Usage{{"unplug", "xyz"}, "vonnet-emu unplug: 'xyz' is not a serial number"},
        Usage{{"list", "--all"}, "vonnet-emu list: unknown option '--all'"},
        Usage{{"dump", "1", "--yaml"}, "vonnet-emu dump: unknown option '--yaml'"},
        Usage{{"fault", "1"}, "vonnet-emu fault: give SERIAL and KIND ('vonnet-emu fault --help')"},
        Usage{{"trace", "now"}, "vonnet-emu trace: unexpected argument 'now'"},
        Usage{{"stop", "--now"}, "vonnet-emu stop: unknown option '--now'"},
        Usage{{"serve", "extra"}, "vonnet-emu serve: unexpected argument 'extra'"}));

TEST_F(CliTest, FaultsGoToTheUnitAndItsRefusalsAreUsageErrors) {
    ASSERT_EQ(Emu({"plug", "LX-900NW", "--serial", "9C0001"}).status, kExitOk);
    const EmuRun set = Emu({"fault", "9C0001", "busy", "3"});
    EXPECT_EQ(set.status, kExitOk) << set.err;
    const EmuRun dump = Emu({"dump", "9C0001"});
    EXPECT_EQ(dump.status, kExitOk);
    // Reads the fault back from the unit's dump, which shows that it was set and how many times it
    // still applies.
    EXPECT_NE(dump.out.find("busy 3"), std::string::npos) << dump.out;

    const EmuRun unknown = Emu({"fault", "9C0001", "meltdown"});
    // An unknown fault is a usage error even though the unit is there, while the missing unit
    // below is a plain failure.
    EXPECT_EQ(unknown.status, kExitUsage);
    EXPECT_EQ(unknown.err.substr(0, unknown.err.find('\n')),
              "vonnet-emu: unknown fault 'meltdown'");

    const EmuRun missing = Emu({"fault", "9C0002", "busy", "1"});
    EXPECT_EQ(missing.status, kExitFailed);
    EXPECT_EQ(missing.err, "vonnet-emu: no unit with serial 009C0002 is plugged\n");
}

TEST_F(CliTest, CorruptStoreTakesOnlyAWriteOfTheUnitAndNamesTheWordItRefuses) {
    ASSERT_EQ(Emu({"plug", "LX-900NW", "--serial", "9C0003"}).status, kExitOk);
    const std::string usage =
        "usage: corrupt-store CMD (CMD one of this unit's writes: WUINF WSETF WDTIM WNETP WNSRV "
        "WCURP WWARP WSUCP WENCD)";
    // Four ways to be refused: two commands that are known but aren't writes of this unit, a word
    // that is no command, and no word at all, which gives the usage alone.
    const struct {
        std::vector<std::string> words;
        std::string err;
    } refusals[] = {
        {{"corrupt-store", "RSETF"},
         "vonnet-emu: 'RSETF' is not a write command of this unit; " + usage + "\n"},
        {{"corrupt-store", "WWLAN"},
         "vonnet-emu: 'WWLAN' is not a write command of this unit; " + usage + "\n"},
        {{"corrupt-store", "WSET"}, "vonnet-emu: unknown command 'WSET'; " + usage + "\n"},
        {{"corrupt-store"}, "vonnet-emu: " + usage + "\n"},
    };
    for (const auto& refusal : refusals) {
        // Built anew for each row, so that no words are left over from the one before.
        std::vector<std::string> line{"fault", "9C0003"};
        line.insert(line.end(), refusal.words.begin(), refusal.words.end());
        const EmuRun run = Emu(line);
        EXPECT_EQ(run.status, kExitUsage) << run.err;
        // The whole text is compared: these refusals end with the fault's own usage and have no
        // hint about --help.
        EXPECT_EQ(run.err, refusal.err);
        EXPECT_EQ(run.out, "");
    }

    const EmuRun set = Emu({"fault", "9C0003", "corrupt-store", "WSETF"});
    EXPECT_EQ(set.status, kExitOk) << set.err;
    EXPECT_EQ(set.err, "");
    const EmuRun dump = Emu({"dump", "9C0003"});
    // The fault stands directly under the heading, so none of the refused ones was stored ahead of
    // it.
    EXPECT_NE(dump.out.find("faults:\n  corrupt-store WSETF\n"), std::string::npos) << dump.out;
    const EmuRun trace = Emu({"trace"});
    EXPECT_NE(trace.out.find("009C0003 fault corrupt-store WSETF\n"), std::string::npos)
        << trace.out;
}

TEST_F(CliTest, DumpPrintsTextOrOneJsonObject) {
    ASSERT_EQ(Emu({"plug", "LX-900GSM", "--serial", "9E0001"}).status, kExitOk);
    const EmuRun text = Emu({"dump", "9E0001"});
    EXPECT_EQ(text.status, kExitOk);
    // A prefix check: the text starts with the model and the serial, and the rest is left open.
    EXPECT_EQ(text.out.rfind("model: LX-900GSM\nserial: 009E0001\n", 0), 0u) << text.out;
    const EmuRun json = Emu({"dump", "9E0001", "--json"});
    EXPECT_EQ(json.status, kExitOk);
    ASSERT_FALSE(json.out.empty());
    EXPECT_EQ(json.out.front(), '{');
    // The object closes the output, followed by one newline.
    EXPECT_EQ(json.out.substr(json.out.size() - 2), "}\n");
    EXPECT_NE(json.out.find("\"serial\":\"009E0001\""), std::string::npos) << json.out;
}

TEST_F(CliTest, HelpVersionAndFaultHelpGoToStandardOutput) {
    const EmuRun help = EmuWithout({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    EXPECT_EQ(help.out.rfind("Usage: vonnet-emu COMMAND", 0), 0u);
    // Looks for the whole shared text, so a new plug option shows up here without a change to the
    // test.
    EXPECT_NE(help.out.find(PlugOptionsHelp()), std::string::npos);

    const EmuRun version = EmuWithout({"--version"});
    EXPECT_EQ(version.status, kExitOk);
    EXPECT_EQ(version.out.rfind("vonnet-emu ", 0), 0u);

    const EmuRun faults = EmuWithout({"fault", "--help"});
    EXPECT_EQ(faults.status, kExitOk);
    EXPECT_NE(faults.out.find(FaultHelp()), std::string::npos);

    const EmuRun plug = EmuWithout({"plug", "--help"});
    EXPECT_EQ(plug.status, kExitOk);
    EXPECT_NE(plug.out.find(PlugOptionsHelp()), std::string::npos);

    // No command at all is a usage error, unlike a request for help.
    EXPECT_EQ(EmuWithout({}).status, kExitUsage);
}

TEST_F(CliTest, TraceListsTheRecentLines) {
    ASSERT_EQ(Emu({"plug", "LX-900C", "--serial", "9A0001"}).status, kExitOk);
    const EmuRun trace = Emu({"trace"});
    EXPECT_EQ(trace.status, kExitOk);
    // The new daemon has exactly this one line: asking for the trace adds none.
    EXPECT_EQ(trace.out, "009A0001 plugged LX-900C\n");
}

TEST_F(CliTest, StopEndsTheDaemonAndLaterCommandsFindNone) {
    const EmuRun stop = Emu({"stop"});
    EXPECT_EQ(stop.status, kExitOk) << stop.err;
    // Asked directly after stop, without waiting, so stop must not report success while the socket
    // still answers.
    const EmuRun list = Emu({"list"});
    EXPECT_EQ(list.status, kExitFailed);
    EXPECT_EQ(list.err, "vonnet-emu: no emulator daemon is listening at " + daemon_.socketPath() +
                            " (start one with 'vonnet-emu serve')\n");
}

TEST_F(CliTest, ServeRefusesAnOpenFolderAndATakenSocket) {
    test::ScratchFolder scratch;
    const std::string open = scratch.path() + "/open";
    ASSERT_EQ(::mkdir(open.c_str(), 0755), 0);
    // mkdir's mode is reduced by the umask, so chmod sets 0755 exactly, which the message quotes.
    ASSERT_EQ(::chmod(open.c_str(), 0755), 0);
    // Called without a thread: serve returns at once when it refuses to start.
    EmuRun serve = EmuWithout({"serve", "--socket", open + "/socket"});
    EXPECT_EQ(serve.status, kExitFailed);
    EXPECT_EQ(serve.err, "vonnet-emu: socket folder " + open +
                             " has mode 0755; it must grant nothing to group or others (0700)\n");

    // Emu gives serve the socket of the running daemon, which must keep it.
    serve = Emu({"serve"});
    EXPECT_EQ(serve.status, kExitFailed);
    EXPECT_EQ(serve.err, "vonnet-emu: an emulator daemon is already listening at " +
                             daemon_.socketPath() + "\n");
}

TEST_F(CliTest, ServeRefusesASocketPathThroughALink) {
    test::ScratchFolder scratch;
    const std::string real = scratch.path() + "/real";
    const std::string link = scratch.path() + "/link";
    // With mode 0700 the folder itself is acceptable, so the refusal can come only from the link.
    ASSERT_EQ(::mkdir(real.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    // The '/.' makes path lookup follow the link, so examining 'link/.' as it stands would show
    // the real folder. The link must be noticed all the same.
    const EmuRun serve = EmuWithout({"serve", "--socket", link + "/./socket"});
    EXPECT_EQ(serve.status, kExitFailed);
    EXPECT_EQ(serve.out, "");
    EXPECT_EQ(serve.err,
              "vonnet-emu: socket folder " + link + "/. is a symbolic link; refusing it\n");
    // The refusal comes before anything is created, so the folder behind the link stays empty of a
    // socket.
    EXPECT_FALSE(std::filesystem::exists(real + "/socket"));
}

}  // namespace
}  // namespace vonnet::emu::cli
