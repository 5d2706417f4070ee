/*
 * Runs whole command lines of inspect, and a few of encode, and checks the exit status and what
 * was printed. Contents are mostly checked by searching for fragments of the text or JSON, while
 * messages on standard error are compared in full. Tests that expect English usage texts hold an
 * EnglishTexts object, and the load messages are expected in Japanese without one. The samples
 * serve only as input: files a test needs beyond them are made in a TempDir of its own, so no test
 * depends on files left by another.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const char* name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

TEST(Inspect, ShowsModelSerialSectionsAndTable) {
    const CliResult run = Cli({"inspect", Sample("LX-900NW.dat")});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out.find("Model:  LX-900NW\n"), std::string::npos);
    EXPECT_NE(run.out.find("Serial: 509C1234\n"), std::string::npos);
    // The line break after the heading is part of the match, so SER must be the first key printed
    // under UINF.
    EXPECT_NE(run.out.find("[UINF]\n  SER = 509C1234\n"), std::string::npos);
    EXPECT_NE(run.out.find("  NAME = 本社倉庫 温度監視\n"), std::string::npos);  // from Shift_JIS
    EXPECT_NE(run.out.find("Group 1 倉庫A: channel 3, band 0"), std::string::npos);
    EXPECT_NE(run.out.find(": LX-961 "), std::string::npos);
    // The table's Base64 is named by its decoded size, the table itself printed below.
    EXPECT_NE(run.out.find("  DATA = (Base64, "), std::string::npos);
    // Sections come in file order.
    EXPECT_LT(run.out.find("[UINF]"), run.out.find("[DTIM]"));
    // Both comparisons go through [DTIM]. If that section were not printed, its position would be
    // npos, the largest value, and this one would fail.
    EXPECT_LT(run.out.find("[DTIM]"), run.out.find("[NETP]"));
}

// The search can only find a leak if the stored passwords contain the word "secret", so a sample
// added to this list needs passwords that do.
TEST(Inspect, NeverShowsASecret) {
    for (const char* sample : {"LX-900NW.dat", "LX-900AW.dat", "LX-900MBS.dat", "LX-900DC.dat"}) {
        // Both output forms are run, since masking in one does not prove masking in the other.
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"inspect", Sample(sample)};
            if (json)
                args.push_back("--json");
            const CliResult run = Cli(args);
            ASSERT_EQ(run.status, kExitOk) << sample << run.err;
            EXPECT_EQ(run.out.find("secret"), std::string::npos) << sample;
        }
    }
    const CliResult run = Cli({"inspect", Sample("LX-900NW.dat")});
    // The keys must still be listed, with eight asterisks as their value. This rules out passing
    // the search above merely by leaving the passwords' keys out.
    EXPECT_NE(run.out.find("  PW = ********\n"), std::string::npos);
    EXPECT_NE(run.out.find("  AUTHPW = ********\n"), std::string::npos);
    EXPECT_NE(run.out.find("  FTPPW = ********\n"), std::string::npos);
}

TEST(Inspect, EncipheredSampleShowsTheSameAsItsPlainForm) {
    const CliResult plain = Cli({"inspect", Sample("LX-900NW.dat")});
    const CliResult enciphered = Cli({"inspect", Sample("LX-900NW-enciphered.dat")});
    ASSERT_EQ(enciphered.status, kExitOk) << enciphered.err;
    // The outputs must match in full although the paths differ, so the text form can name neither
    // the file nor whether it was enciphered.
    EXPECT_EQ(enciphered.out, plain.out);
}

TEST(Inspect, JsonHoldsTheSameContent) {
    const CliResult run = Cli({"inspect", "--json", Sample("LX-900AW.dat")});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    const std::string& j = run.out;
    EXPECT_EQ(j.front(), '{');
    // The output is a single object ended by one line break, so a reader can take it as one line.
    EXPECT_EQ(j.substr(j.size() - 2), "}\n");
    // The JSON is matched as text, so these fragments fix the order of the keys and the absence of
    // spaces as well as the values.
    EXPECT_NE(j.find("\"model\":\"LX-900AW\",\"serial\":\"50A03A7C\""), std::string::npos);
    EXPECT_NE(j.find("{\"name\":\"UINF\",\"keys\":[{\"name\":\"SER\",\"value\":\"50A03A7C\"}"),
              std::string::npos);
    EXPECT_NE(j.find("\"registration\":{\"present\":true,\"baseSerial\":\"50A03A7C\""),
              std::string::npos);
    EXPECT_NE(j.find("\"name\":\"第一倉庫\",\"channel\":1,\"band\":0"), std::string::npos);
    EXPECT_NE(j.find("\"model\":\"LX-915-Pt\""), std::string::npos);
    EXPECT_NE(j.find("\"model\":\"LX-934\",\"number\":\""), std::string::npos);
}

TEST(Inspect, LoadFailuresPrintTheMainWindowMessage) {
    const std::string missing = Sample("broken/does-not-exist.dat");
    CliResult run = Cli({"inspect", missing});
    EXPECT_EQ(run.status, kExitFailed);
    // A file that is not there gets a message without a number, whereas a file that fails to load,
    // as below, has one in brackets. In both cases the path follows on a line of its own.
    EXPECT_EQ(run.err, "ファイルが見つかりませんでした。\n" + missing + "\n");
    EXPECT_TRUE(run.out.empty());

    const std::string noSetf = Sample("broken/no-setf.dat");
    run = Cli({"inspect", noSetf});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "設定履歴ファイルの読み込みが失敗しました。(9231)\n" + noSetf + "\n");
}

// The LX-900NW sample cut off inside ENCD, the section after SETF.
std::string CutInsideEncd(const test::TempDir& dir) {
    // Cuts ten characters after the start of "<ENCD>": the tag takes six, so four more remain and
    // the section is left open. The sample must contain the tag; with npos the sum would wrap
    // round to 9 and leave only nine bytes.
    std::ifstream in(Sample("LX-900NW.dat"), std::ios::binary);
    std::string history{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    history.resize(history.find("<ENCD>") + 10);
    return dir.Write("cut.dat", history);
}

TEST(Inspect, AFileEndingInAnErrorShowsWhatWasReadAndSaysWhereItStopped) {
    const test::TempDir dir;
    const CliResult run = Cli({"inspect", CutInsideEncd(dir)});
    // A history damaged behind its table still counts as loaded. The status is that of success,
    // and the damage is told on standard error only, so standard output stays usable.
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_NE(run.out.find("[SETF]\n"), std::string::npos);
    EXPECT_NE(run.out.find("\n[ENCD]\n"), std::string::npos);
    EXPECT_EQ(run.err,
              "設定履歴ファイルの ENCD セクションに誤りがあり、このセクションは一部だけ読み込まれ"
              "ました。\n誤りより前の設定を読み込みました。\n");
}

// /dev/zero never ends, and opening a FIFO to read normally waits for a writer. The type therefore
// has to be found out before reading, or the run would not come back.
TEST(Inspect, WhatIsNotARegularFileIsRefusedAtOnce) {
    const test::TempDir dir;
    const std::string fifo = dir.File("fifo.dat");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string failed = "設定履歴ファイルの読み込みが失敗しました。(9203)\n";
    // The first pair spells out its type so that the list's element type can be deduced; the
    // second is then converted to it.
    for (const auto& [path, words] :
         {std::pair<std::string, std::string>{"/dev/zero", "通常のファイルではなくデバイスです。"},
          {fifo, "通常のファイルではなく名前付きパイプ（FIFO）です。"}}) {
        const CliResult run = Cli({"inspect", path});
        EXPECT_EQ(run.status, kExitFailed);
        EXPECT_EQ(run.err, failed + path + "\n" + words + "\n");
        EXPECT_EQ(run.out, "");
    }
}

TEST(Inspect, WrongCommandLinesAreUsageErrors) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    // The general help is fetched first because two cases below expect the same text on standard
    // error: after the message for an unknown command, and alone when no command is given.
    const CliResult help = Cli({"--help"});
    EXPECT_EQ(help.status, kExitOk);
    // rfind() with position 0 can match only at the very start, which makes this a test for a
    // prefix.
    ASSERT_EQ(help.out.rfind("Usage: vonnet-cli COMMAND [ARGS]\n", 0), 0u) << help.out;
    EXPECT_NE(help.out.find("\n  inspect FILE [--json]"), std::string::npos) << help.out;

    const auto inspectError = [](const std::string& what) {
        return "vonnet-cli inspect: " + what +
               "\nUsage: vonnet-cli inspect FILE [--json]\nRun 'vonnet-cli inspect --help' for "
               "more.\n";
    };
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // The two --bogus cases show that an unknown option is what gets reported, whether or not FILE
    // is given: without it, the message is still about the option and not about the missing FILE.
    for (const Case& c :
         {Case{{"inspect"}, inspectError("FILE is required")},
          Case{{"inspect", "a", "b"}, inspectError("The following argument was not expected: b")},
          Case{{"inspect", "--xml", "a"},
               inspectError("The following argument was not expected: --xml")},
          Case{{"inspect", "--bogus", Sample("LX-900AW.dat")},
               inspectError("The following argument was not expected: --bogus")},
          Case{{"inspect", "--bogus"},
               inspectError("The following argument was not expected: --bogus")},
          Case{{"frobnicate"}, "vonnet-cli: unknown command 'frobnicate'\n\n" + help.out},
          Case{{}, help.out}}) {
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.status, kExitUsage) << c.err;
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
}

// Encodes a sample and loads the result again. Equal inspect outputs mean that nothing inspect
// prints was lost or altered on the way.
TEST(Encode, WritesAFormThatLoadsLikeThePlainFile) {
    test::TempDir dir;
    const std::string out = dir.File("copy.dat");
    const CliResult encoded = Cli({"encode", Sample("LX-900DC.dat"), out});
    ASSERT_EQ(encoded.status, kExitOk) << encoded.err;
    const CliResult plain = Cli({"inspect", Sample("LX-900DC.dat")});
    const CliResult again = Cli({"inspect", out});
    ASSERT_EQ(again.status, kExitOk) << again.err;
    EXPECT_EQ(again.out, plain.out);
}

TEST(Encode, RefusesWhatIsNotAPlainHistory) {
    test::TempDir dir;
    EXPECT_EQ(Cli({"encode", Sample("LX-900NW-enciphered.dat"), dir.File("x.dat")}).status,
              kExitFailed);
    EXPECT_EQ(Cli({"encode", dir.File("none.dat"), dir.File("x.dat")}).status, kExitFailed);
    // The folders on the way to OUT do not exist, and encode is expected to fail instead of
    // creating them.
    EXPECT_EQ(Cli({"encode", Sample("LX-900DC.dat"), dir.File("no/such/folder/x.dat")}).status,
              kExitFailed);
    EXPECT_EQ(Cli({"encode", dir.path().string(), dir.File("x.dat")}).status, kExitFailed);
    // One check after all the refusals is enough for those that name x.dat, since a file written
    // by any of them would still be there.
    EXPECT_FALSE(std::filesystem::exists(dir.File("x.dat")));
    // Too few arguments end with the usage status, kept distinct from the failures above, where
    // the command line was well formed.
    EXPECT_EQ(Cli({"encode", "only-one"}).status, kExitUsage);
}

}  // namespace
}  // namespace vonnet::cli
