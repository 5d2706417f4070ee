// vonnet-cli log: the copy log as a table in local time and as its stored lines, chosen by
// unit and by start, the notices for an empty log and unreadable lines, and the command
// lines it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "core/app/CopyLog.h"
#include "core/base/JsonText.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using namespace std::chrono;
using test::CliResult;

// Drives the log subcommand over a copy log that the tests write into a temporary state folder,
// and compares status, output and messages exactly in most places. Three sample records, a
// verified copy, a failed channel change and a cancelled wait, differ in which parts they have, so
// that table cells and filters meet missing values. They go to disk through AppendCopyLog, and
// Line() gives the stored form that --json has to reproduce. Damaged, foreign or linked logs are
// made directly in the file system.
RecordTime Utc(year_month_day date, int hour, int minute) {
    // The quarter second puts each start between two whole seconds: 23:30:00.250 is chosen by a
    // --since of 23:30:00Z and left out by 23:30:01Z.
    return RecordTime{sys_days{date} + hours{hour} + minutes{minute} + milliseconds{250}};
}

CopyRecord Copied() {
    CopyRecord record;
    record.kind = RecordKind::Copy;
    // The serial in the history differs from that of the unit below, so a match on 50A00001 can
    // only come from the unit.
    record.history =
        RecordedHistory{"/home/u/履歴/倉庫.dat", std::string(64, '0'), "LX-900AW", 0x50A03A7C};
    record.unit = RecordedUnit{0x50A00001, "LX-900AW"};
    record.start = Utc(2027y / January / 4, 10, 0);
    record.end = record.start + seconds{4};
    record.steps = {{"WriteUINF", "WUINF", 20000, 12}};
    record.outcome = RecordOutcome::Verified;
    return record;
}

// Has no history, which leaves that table cell blank. The start, 23:30 UTC on 5 January, is 08:30
// on the 6th in Tokyo, so a table or filter that used UTC dates would show. The serial's leading
// zeros have to appear as well.
CopyRecord ChannelFailed() {
    CopyRecord record;
    record.kind = RecordKind::BaseChannel;
    record.program = RecordProgram::Window;
    record.unit = RecordedUnit{0x009C0007, "LX-900NW"};
    record.start = Utc(2027y / January / 5, 23, 30);
    record.end = record.start;
    record.change = RecordedChange{1, 12, 3, RecordedChannel{5, 0}};
    record.outcome = RecordOutcome::Failed;
    record.failure = RecordedFailure{"WSETF", 1028, "受信タイムアウト"};
    return record;
}

// No unit was reached, so the record has none: its table cell is blank and --serial 50A00001
// passes it over.
CopyRecord WaitCancelled() {
    CopyRecord record;
    record.kind = RecordKind::Copy;
    record.history = RecordedHistory{"plain.dat", "", "LX-900NW", 0x509C1234};
    record.start = Utc(2027y / January / 6, 8, 0);
    record.end = record.start;
    record.outcome = RecordOutcome::Cancelled;
    record.reason = RecordReason::WaitCancelled;
    return record;
}

// The log holds one JSON text per line, so the line break belongs to the stored form.
std::string Line(const CopyRecord& record) {
    return DumpJsonText(CopyRecordJson(record)) + "\n";
}

class LogCommandTest : public ::testing::Test {
  protected:
    // The members are built before this body runs, so the folder already exists. CopyLogPath then
    // puts the log beneath it.
    LogCommandTest() { environment_.stateHome = state_.path().string(); }

    std::string Path() const { return CopyLogPath(environment_); }

    // Writes in the order given. A failed assertion leaves only this helper, not the test that
    // called it.
    void Append(const std::vector<CopyRecord>& records) const {
        for (const CopyRecord& record : records) {
            ASSERT_EQ(AppendCopyLog(Path(), record), std::nullopt);
        }
    }

    // Takes the arguments by value because the subcommand's name is put in front of them.
    CliResult Log(std::vector<std::string> args) const {
        args.insert(args.begin(), "log");
        return test::Cli(args, environment_, "");
    }

    test::TempDir state_;
    // Tokyo is nine hours ahead of UTC all year, which fixes the local times expected below on any
    // machine.
    test::ScopedEnv zone_{"TZ", "Asia/Tokyo"};
    ProgramEnvironment environment_;
};

TEST_F(LogCommandTest, ATableOfTheLogOldestFirstInLocalTime) {
    Append({Copied(), ChannelFailed(), WaitCancelled()});
    const CliResult run = Log({});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "");
    // Columns are padded by display width, a Japanese character counting as two, and a row without
    // a failure code ends without trailing blanks. The starts of 10:00, 23:30 and 08:00 UTC appear
    // as 19:00, 08:30 the next day and 17:00.
    EXPECT_EQ(
        run.out,
        "開始                 種類                    親機               設定履歴ファイル  結果"
        "                      失敗コード\n"
        "2027-01-04 19:00:00  設定の書き込み          50A00001 LX-900AW  倉庫.dat          "
        "照合済み\n"
        "2027-01-06 08:30:00  親機の周波数チャンネル  009C0007 LX-900NW                    "
        "失敗                      1028\n"
        "2027-01-06 17:00:00  設定の書き込み                             plain.dat         "
        "中止（親機の待機を中止）\n");
}

TEST_F(LogCommandTest, JsonPrintsTheChosenRecordsAsStored) {
    Append({Copied(), ChannelFailed(), WaitCancelled()});
    const CliResult all = Log({"--json"});
    EXPECT_EQ(all.status, kExitOk);
    EXPECT_EQ(all.err, "");
    EXPECT_EQ(all.out, Line(Copied()) + Line(ChannelFailed()) + Line(WaitCancelled()));
    // A line of a later version, keys added, comes out as it is.
    const std::string later =
        "{\"kind\":\"copy\",\"unit\":{\"serial\":\"50A00001\"},\"start\":\"2027-02-01T00:00:00."
        "000Z\",\"battery\":[1,2]}";
    { std::ofstream(Path(), std::ios::app) << later << "\n"; }
    // The added line has neither end nor outcome, yet its unit's serial is enough to choose it,
    // and it is printed unchanged.
    EXPECT_EQ(Log({"--json", "--serial", "50A00001"}).out, Line(Copied()) + later + "\n");
}

TEST_F(LogCommandTest, ChoosesByUnitAndByStart) {
    Append({Copied(), ChannelFailed(), WaitCancelled()});
    struct Case {
        std::vector<std::string> args;
        std::string out;
    };
    // Serials match in either case of letters, and an option takes its value after a blank or an
    // equals sign. Two options must both hold: --since 2027-01-04 alone would choose all three
    // records, and the serial narrows them to one.
    const std::vector<Case> cases = {
        {{"--serial", "50a00001"}, Line(Copied())},
        {{"--serial=009C0007"}, Line(ChannelFailed())},
        // Local midnight in Tokyo is 15:00 UTC the day before.
        {{"--since", "2027-01-06"}, Line(ChannelFailed()) + Line(WaitCancelled())},
        {{"--since", "2027-01-05T23:30:00Z"}, Line(ChannelFailed()) + Line(WaitCancelled())},
        {{"--since", "2027-01-05T23:30:01Z"}, Line(WaitCancelled())},
        {{"--since", "2027-01-04", "--serial", "009c0007"}, Line(ChannelFailed())},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // With --json the output can be compared with the stored lines, without the table's
        // layout.
        args.push_back("--json");
        const CliResult run = Log(args);
        EXPECT_EQ(run.status, kExitOk) << c.args.front();
        EXPECT_EQ(run.out, c.out) << c.args.front() << " " << c.args.back();
        EXPECT_EQ(run.err, "");
    }
    // A log with records but no match has a notice of its own, apart from that for an empty log,
    // and is still a success.
    const CliResult none = Log({"--serial", "12345678"});
    EXPECT_EQ(none.status, kExitOk);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err, "条件に合う書き込みの記録はありません。\n");
}

TEST_F(LogCommandTest, AMissingOrEmptyLogIsANotice) {
    // The notice goes to the error stream in both forms, so a reader of the JSON output gets
    // nothing but records.
    for (const bool json : {false, true}) {
        const CliResult missing =
            Log(json ? std::vector<std::string>{"--json"} : std::vector<std::string>{});
        EXPECT_EQ(missing.status, kExitOk);
        EXPECT_EQ(missing.out, "");
        EXPECT_EQ(missing.err, "書き込みの記録はまだありません（" + Path() + "）。\n");
    }
    // Nothing has been appended yet, and ofstream does not create missing folders.
    std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
    { std::ofstream(Path()) << ""; }
    const CliResult empty = Log({});
    EXPECT_EQ(empty.status, kExitOk);
    EXPECT_EQ(empty.out, "");
    EXPECT_EQ(empty.err, "書き込みの記録はまだありません（" + Path() + "）。\n");

    // With neither a state folder nor a home there is no path to look in, which is also a notice
    // and not a failure.
    ProgramEnvironment nowhere;
    const CliResult noPlace = test::Cli({"log"}, nowhere, "");
    EXPECT_EQ(noPlace.status, kExitOk);
    EXPECT_EQ(noPlace.out, "");
    EXPECT_EQ(
        noPlace.err,
        "XDG_STATE_HOME も HOME も設定されていないため、書き込みの記録の場所がありません。\n");
}

TEST_F(LogCommandTest, UnreadableLinesArePassedOverAndCounted) {
    Append({Copied()});
    {
        // Three different ways to be unreadable: no JSON, JSON that is not an object, and a line
        // of 2,097,152 opening braces. Each counts as one line.
        std::ofstream(Path(), std::ios::app) << "garbage\n[]\n"
                                             << std::string(2 << 20, '{') << "\n";
    }
    // A good record after the bad lines shows that reading goes on behind them.
    Append({WaitCancelled()});
    const CliResult run = Log({"--json"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out, Line(Copied()) + Line(WaitCancelled()));
    EXPECT_EQ(run.err, "読めない行が 3 行あり、読み飛ばしました。\n");
}

TEST_F(LogCommandTest, ALogThatIsALinkIsRefused) {
    const test::TempDir elsewhere;
    // The target holds a readable record, so the link itself is the only ground for refusal.
    const std::string target = elsewhere.Write("log.jsonl", Line(Copied()));
    std::filesystem::create_directories(std::filesystem::path(Path()).parent_path());
    std::filesystem::create_symlink(target, Path());
    const CliResult run = Log({});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "書き込みの記録 " + Path() + " はシンボリックリンクです。\n");
}

TEST_F(LogCommandTest, AWrongSerialOrDateIsAWrongCommandLine) {
    struct Case {
        std::vector<std::string> args;
        std::string what;
    };
    const std::string usage = "使い方: vonnet-cli log [--json] [--serial S] [--since DATE]\n";
    // In turn: wrong separators, a day that February does not have, a time without its Z, seven
    // digits instead of eight, and a 0x prefix.
    for (const Case& c : std::vector<Case>{
             {{"--since", "2027/01/04"},
              "--since: '2027/01/04' は日時ではありません。YYYY-MM-DD か "
              "YYYY-MM-DDTHH:MM:SSZ で指定してください"},
             {{"--since", "2027-02-30"},
              "--since: '2027-02-30' は日時ではありません。YYYY-MM-DD か "
              "YYYY-MM-DDTHH:MM:SSZ で指定してください"},
             {{"--since=2027-01-04T10:00:00"},
              "--since: '2027-01-04T10:00:00' は日時ではありません。YYYY-MM-DD か "
              "YYYY-MM-DDTHH:MM:SSZ で指定してください"},
             {{"--serial", "50A0001"},
              "--serial: '50A0001' はシリアル番号（16進数8桁）ではありません"},
             {{"--serial", "0x50A00001"},
              "--serial: '0x50A00001' はシリアル番号（16進数8桁）ではありません"},
         }) {
        // There is a record to print in every round, so the empty output shows that the command
        // line was refused before any printing.
        Append({Copied()});
        const CliResult run = Log(c.args);
        EXPECT_EQ(run.status, kExitUsage) << c.what;
        EXPECT_EQ(run.out, "");
        EXPECT_TRUE(run.err.starts_with("vonnet-cli log: " + c.what + "\n" + usage)) << run.err;
    }
}

TEST_F(LogCommandTest, HelpNamesTheOptionsAndWhereTheLogIs) {
    const CliResult run = Log({"--help"});
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(
        run.out.starts_with("使い方: vonnet-cli log [--json] [--serial S] [--since DATE]\n\n"
                            "親機への書き込みの記録を古い順に表示します\n"))
        << run.out;
    for (const char* part :
         {"\n  --json                  記録をそのまま", "\n  --serial S  ", "\n  --since DATE  ",
          "$XDG_STATE_HOME/vonnet/log.jsonl", "~/.local/state/vonnet/log.jsonl"}) {
        EXPECT_NE(run.out.find(part), std::string::npos) << part << "\nin\n" << run.out;
    }
    // This call does not pass the fixture's environment, yet the text is the same: the help names
    // the log's place by variable and does not fill in the actual path.
    EXPECT_EQ(test::Cli({"help", "log"}).out, run.out);
    EXPECT_NE(test::Cli({"--help"}).out.find("\n  log [--json] [--serial S] [--since DATE]\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vonnet::cli
