// vonnet-emu's command line as its parser reads it: each command's own usage, the words a
// refusal names, '--', and where the messages go.
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/client/ControlClient.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu::cli {
namespace {

// Runs vonnet-emu's command line inside the test process through RunEmu and compares the exit
// status and both output streams with what is expected. Help and refusals come from the parser
// alone, so their tests start no daemon and mostly take their cases from tables. The tests at the
// end need a daemon: a fixture keeps one on its own socket, and the last test runs serve on a
// second thread, polls until it answers and stops it through a client.
struct EmuRun {
    int status = -1;
    std::string out;
    std::string err;
};

// Returns when the command ends. For serve that is after the daemon has stopped, so a caller that
// wants to talk to it has to run this on another thread.
EmuRun Emu(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    EmuRun run;
    run.status = RunEmu(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

struct CommandHelp {
    std::string command;
    std::string usage;  // the first line
    std::string says;   // something only this command's usage says
};

// GoogleTest finds this by argument type and uses it to print the parameter, so a failing case is
// shown by its command.
void PrintTo(const CommandHelp& help, std::ostream* out) {
    *out << help.command;
}

class CommandHelpTest : public ::testing::TestWithParam<CommandHelp> {};

TEST_P(CommandHelpTest, EachCommandPrintsItsOwnUsage) {
    const CommandHelp& help = GetParam();
    for (const char* flag : {"--help", "-h"}) {
        const EmuRun run = Emu({help.command, flag});
        EXPECT_EQ(run.status, kExitOk) << flag;
        EXPECT_EQ(run.err, "");
        // Compares the text up to the first newline, so the rest of the help can change without
        // touching the table.
        EXPECT_EQ(run.out.substr(0, run.out.find('\n')), help.usage) << run.out;
        EXPECT_NE(run.out.find(help.says), std::string::npos) << run.out;
        // The overview has this heading, as the test of the overview checks, so its absence shows
        // that the command printed its own help.
        EXPECT_EQ(run.out.find("Commands:"), std::string::npos) << "not the overview";
        EXPECT_NE(run.out.find("--socket PATH"), std::string::npos);
    }
    // After other words too, and as `help COMMAND`.
    const EmuRun late = Emu({help.command, "00A00001", "--help"});
    // Help wins over the check of the arguments: list takes no SERIAL and would otherwise refuse
    // the extra word.
    EXPECT_EQ(late.status, kExitOk);
    EXPECT_EQ(late.out, Emu({help.command, "--help"}).out);
    const EmuRun asked = Emu({"help", help.command});
    EXPECT_EQ(asked.status, kExitOk);
    EXPECT_EQ(asked.out, Emu({help.command, "--help"}).out);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, CommandHelpTest,
    ::testing::Values(
        CommandHelp{"serve", "Usage: vonnet-emu serve [OPTIONS]", "Runs the daemon"},
        CommandHelp{"plug", "Usage: vonnet-emu plug [OPTIONS] MODEL", "--serial HEX"},
        CommandHelp{"unplug", "Usage: vonnet-emu unplug [OPTIONS] SERIAL", "Pulls a unit out"},
        CommandHelp{"list", "Usage: vonnet-emu list [OPTIONS]", "one JSON array"},
        CommandHelp{"dump", "Usage: vonnet-emu dump [OPTIONS] SERIAL", "--show-secrets"},
        CommandHelp{"fault", "Usage: vonnet-emu fault [OPTIONS] SERIAL KIND [ARGS...]",
                    "unplug-after N"},
        CommandHelp{"trace", "Usage: vonnet-emu trace [OPTIONS]", "--follow"},
        CommandHelp{"stop", "Usage: vonnet-emu stop [OPTIONS]", "Stops the daemon"}));

TEST(EmuHelpTest, TheOverviewForTheProgramAndForHelpAlone) {
    const EmuRun help = Emu({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    // A search backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(help.out.rfind("Usage: vonnet-emu COMMAND", 0), 0u);
    EXPECT_NE(help.out.find("Commands:"), std::string::npos);
    EXPECT_EQ(Emu({"help"}).out, help.out);
    EXPECT_EQ(Emu({"-h"}).out, help.out);
    const EmuRun unknown = Emu({"help", "frobnicate"});
    EXPECT_EQ(unknown.status, kExitUsage);
    EXPECT_EQ(unknown.out, "");
    // The hint names help itself, not the unknown word, which has no help to offer.
    EXPECT_EQ(unknown.err,
              "vonnet-emu help: unknown command 'frobnicate'\nTry 'vonnet-emu help --help'.\n");
}

struct Refusal {
    std::vector<std::string> args;
    std::string err;  // all of standard error
};

// The test's name: the words, bytes outside printable ASCII as \xHH.
void PrintTo(const Refusal& refusal, std::ostream* out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const std::string& arg : refusal.args) {
        for (const char c : arg) {
            // A plain char may be signed, and 0xFF would then be negative: it would fail the range
            // check, but its shifted value would be no valid index into kHex.
            const auto byte = static_cast<unsigned char>(c);
            // Printable ASCII runs from 0x20 to 0x7E. The byte 0xFF falls outside, and its halves
            // 15 and 15 print as \xFF.
            if (byte >= 0x20 && byte < 0x7F) {
                *out << c;
            } else {
                *out << "\\x" << kHex[byte >> 4] << kHex[byte & 0x0F];
            }
        }
        *out << ' ';
    }
}

class RefusalTest : public ::testing::TestWithParam<Refusal> {};

// Refused before any daemon is asked: none runs here.
TEST_P(RefusalTest, TheMessageNamesTheWordAtFault) {
    const EmuRun run = Emu(GetParam().args);
    EXPECT_EQ(run.status, kExitUsage);
    EXPECT_EQ(run.out, "");
    // The whole of standard error is compared, so an extra line or a missing hint fails as well.
    EXPECT_EQ(run.err, GetParam().err);
}

// The leading newline ends the message that this is appended to. Refusals made before a command is
// known have a shorter hint and are written out in full.
std::string Hint(const std::string& command) {
    return "\nTry 'vonnet-emu " + command + " --help'.\n";
}

// A word starting with '--' isn't taken as the value of the option before it, so '--socket --help'
// lacks a value instead of printing help, and so does '--after --socket /s'. '--socket=' lacks a
// value, while an empty word after '--socket' is a value that is no path. In the name with \xFF
// the literal is split before "b", because a hex escape would take the b as another digit. 61m is
// one minute over the hour, and 0.5ms is a duration but not a whole millisecond.
INSTANTIATE_TEST_SUITE_P(
    Lines, RefusalTest,
    ::testing::Values(
        Refusal{{"--bogus"}, "vonnet-emu: unknown option '--bogus'\nTry 'vonnet-emu --help'.\n"},
        Refusal{{"list", "--bogus=3"}, "vonnet-emu list: unknown option '--bogus'" + Hint("list")},
        Refusal{{"dump", "-x", "1"}, "vonnet-emu dump: unknown option '-x'" + Hint("dump")},
        Refusal{{"dump", "1", "2"}, "vonnet-emu dump: unexpected argument '2'" + Hint("dump")},
        Refusal{{"dump", "1", "--socket", "/s", "--socket", "/t"},
                "vonnet-emu dump: --socket is given twice" + Hint("dump")},
        Refusal{{"dump", "1", "--socket="},
                "vonnet-emu dump: --socket needs a value" + Hint("dump")},
        Refusal{{"dump", "1", "--socket", ""},
                "vonnet-emu dump: --socket needs a path" + Hint("dump")},
        Refusal{{"stop", "--socket", "--help"},
                "vonnet-emu stop: --socket needs a value" + Hint("stop")},
        // After '--' a word is an argument, whatever it looks like.
        Refusal{{"unplug", "--", "-1"},
                "vonnet-emu unplug: '-1' is not a serial number" + Hint("unplug")},
        Refusal{{"list", "--", "--json"},
                "vonnet-emu list: unexpected argument '--json'" + Hint("list")},
        Refusal{{"plug", "LX-900NW", "--serial", "xyz"},
                "vonnet-emu plug: 'xyz' is not a serial number (1 to 8 hexadecimal digits, not 0)" +
                    Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--apn-busy", "1001"},
                "vonnet-emu plug: --apn-busy must be a number from 0 to 1000" + Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--remote", "LX-911,band=8"},
                "vonnet-emu plug: --remote: band must be a number from 0 to 7" + Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--remote", "LX-911", "--remote", "LX-912"},
                "vonnet-emu plug: --remote given twice" + Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--remote", std::string("LX-911,name=a\xFF") + "b"},
                "vonnet-emu plug: --remote: name must be UTF-8 text" + Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--needs-save", "--no-such-option"},
                "vonnet-emu plug: unknown option '--no-such-option'" + Hint("plug")},
        Refusal{
            {"fault"},
            "vonnet-emu fault: give SERIAL and KIND ('vonnet-emu fault --help')" + Hint("fault")},
        Refusal{{"plug", "LX-900NW", "--after", "5"},
                "vonnet-emu plug: --after: '5' is not a duration (a number and ms, s, m or h, "
                "such as 500ms or 1.5s; or 0)" +
                    Hint("plug")},
        Refusal{{"plug", "LX-900NW", "--after=-1s"},
                "vonnet-emu plug: --after: '-1s' is not a duration (a number and ms, s, m or h, "
                "such as 500ms or 1.5s; or 0)" +
                    Hint("plug")},
        Refusal{{"unplug", "1", "--after", "61m"},
                "vonnet-emu unplug: --after: '61m' is longer than the hour a plug or unplug may "
                "wait" +
                    Hint("unplug")},
        Refusal{{"unplug", "1", "--after", "0.5ms"},
                "vonnet-emu unplug: --after: '0.5ms' is not a whole number of milliseconds" +
                    Hint("unplug")},
        Refusal{{"unplug", "1", "--after"},
                "vonnet-emu unplug: --after needs a value" + Hint("unplug")},
        Refusal{{"unplug", "1", "--after", "--socket", "/s"},
                "vonnet-emu unplug: --after needs a value" + Hint("unplug")},
        Refusal{{"plug", "LX-900NW", "--after", "1s", "--after", "2s"},
                "vonnet-emu plug: --after is given twice" + Hint("plug")}));

TEST(EmuHelpTest, PlugAndUnplugTellOfTheirWait) {
    for (const char* command : {"plug", "unplug"}) {
        const EmuRun run = Emu({command, "--help"});
        EXPECT_EQ(run.status, kExitOk);
        // The blanks around the option match its entry in the list of options, not a mention in
        // the usage line.
        EXPECT_NE(run.out.find("  --after DURATION "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("at most 1h"), std::string::npos) << run.out;
    }
    const EmuRun overview = Emu({"--help"});
    EXPECT_NE(overview.out.find("plug MODEL [--serial HEX] [--after DURATION] [OPTIONS]"),
              std::string::npos)
        << overview.out;
    EXPECT_NE(overview.out.find("unplug SERIAL [--after DURATION]"), std::string::npos);
}

class CliParseTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so no test goes on without a daemon.
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    // GoogleTest builds a new fixture for each test, so each starts with a daemon that holds no
    // units.
    test::InProcessDaemon daemon_;
};

TEST_F(CliParseTest, OptionsGoAnywhereAndDoubleDashEndsThem) {
    // Mixes both ways of giving a value, '--socket PATH' and '--serial=HEX', ahead of the model.
    // After '--' the model is still read as the argument.
    const EmuRun plugged = Emu({"plug", "--socket", daemon_.socketPath(), "--serial=9a0007",
                                "--no-encd", "--", "LX-900C"});
    EXPECT_EQ(plugged.status, kExitOk) << plugged.err;
    // The serial comes back as eight upper-case digits, whatever was typed: 9a0007 becomes
    // 009A0007.
    EXPECT_EQ(plugged.out, "009A0007\n");
    const EmuRun dump = Emu({"dump", "--json", "9A0007", "--socket=" + daemon_.socketPath()});
    EXPECT_EQ(dump.status, kExitOk) << dump.err;
    // Shows that --no-encd, given between other options, reached the unit.
    EXPECT_NE(dump.out.find("\"noEncd\":true"), std::string::npos) << dump.out;
}

TEST(CliServeTest, ServeWritesItsNoticesToStandardError) {
    test::ScratchFolder scratch;
    const std::string socket = scratch.path() + "/socket";
    // Declared before the thread that writes it, and read only after join, so the two threads
    // never use it at once.
    EmuRun serve;
    std::thread daemon([&] { serve = Emu({"serve", "--socket", socket}); });
    ControlClient client(socket);
    std::vector<wire::UnitEntry> units;
    // The daemon needs a moment to open its socket, so the list is asked for until it succeeds;
    // the units themselves aren't used.
    EXPECT_TRUE(test::WaitUntil([&] { return client.List(units).ok(); }));
    // Makes serve return. Without it the join below would wait for ever.
    EXPECT_TRUE(client.Stop().ok());
    daemon.join();
    EXPECT_EQ(serve.status, kExitOk) << serve.err;
    EXPECT_EQ(serve.out, "");
    // The first and the last notice are checked separately, which leaves room for others between
    // them.
    EXPECT_EQ(serve.err.rfind("vonnet-emu: listening on " + socket + "\n", 0), 0u) << serve.err;
    EXPECT_TRUE(serve.err.ends_with("vonnet-emu: stopped\n")) << serve.err;
}

}  // namespace
}  // namespace vonnet::emu::cli
