// The rows of the copy log's lists: each column's text from a stored line, the record's
// words in the language in use, a word of a later version as it stands.
#include "core/app/CopyLogTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

// A line that does not parse is reported as a failure with its text, and an empty LoggedCopy is
// returned so that the caller can go on without dereferencing an empty optional.
LoggedCopy Parsed(const std::string& line) {
    std::optional<LoggedCopy> copy = ParseCopyLogLine(line);
    EXPECT_TRUE(copy.has_value()) << line;
    return copy.value_or(LoggedCopy{});
}

TEST(CopyLogTable, ColumnsInTheirOrder) {
    EXPECT_EQ(CopyLogColumnTitles(),
              (std::array<std::string, kCopyLogColumns>{"開始", "種類", "親機", "設定履歴ファイル",
                                                        "結果", "失敗コード"}));
}

TEST(CopyLogTable, ARowShowsTheRecordInTheLanguageInUse) {
    // Start times are stored in UTC and shown in local time, so the zone is fixed for the test.
    // With nine hours added, 15:30:05.999Z becomes 00:30:05 on the next day; the milliseconds are
    // cut off, not rounded up.
    const test::ScopedEnv zone("TZ", "Asia/Tokyo");
    struct Case {
        std::string line;
        CopyLogRow row;
    };
    // The cases also cover what is shortened or left out: a path is reduced to its file name, a
    // serial is shown in capitals, an empty model leaves no trailing space, a null reason leaves
    // no brackets, and a time that cannot be read gives an empty cell.
    const std::vector<Case> cases = {
        {R"({"kind":"copy","history":{"path":"/home/u/履歴/倉庫.dat"},"unit":{"serial":"50A00001","model":"LX-900AW"},)"
         R"("start":"2027-01-04T15:30:05.999Z","outcome":"verified","reason":null,"failure":null})",
         {"2027-01-05 00:30:05", "設定の書き込み", "50A00001 LX-900AW", "倉庫.dat", "照合済み",
          ""}},
        {R"({"kind":"copy","history":{"path":"relative.dat"},"unit":null,"start":"2027-01-04T00:00:00.000Z",)"
         R"("outcome":"cancelled","reason":"wait-cancelled","failure":null})",
         {"2027-01-04 09:00:00", "設定の書き込み", "", "relative.dat", "中止（親機の待機を中止）",
          ""}},
        {R"({"kind":"base-channel","history":null,"unit":{"serial":"00a00001","model":""},)"
         R"("start":"2027-01-04T00:00:00.000Z","outcome":"failed","reason":null,)"
         R"("failure":{"command":"WSETF","code":1028,"text":"受信タイムアウト"}})",
         {"2027-01-04 09:00:00", "親機の周波数チャンネル", "00A00001", "", "失敗", "1028"}},
        {R"({"kind":"remote-channel","start":"2027-01-04T00:00:00.000Z","outcome":"written",)"
         R"("failure":{"command":null,"code":-5,"text":""}})",
         {"2027-01-04 09:00:00", "子機の周波数チャンネル", "", "", "書き込み済み", "-5"}},
        // Words a later version may write are shown as they are.
        {R"({"kind":"firmware","start":"bad","outcome":"rolled-back","reason":"low-battery"})",
         {"", "firmware", "", "", "rolled-back（low-battery）", ""}},
    };
    for (const Case& c : cases) {
        const CopyLogRow row = CopyLogRowOf(Parsed(c.line));
        // Compares the rows as cells, so what counts is the text each column shows.
        EXPECT_EQ(CopyLogCells(row), CopyLogCells(c.row)) << c.line;
    }
}

TEST(CopyLogTable, EveryOutcomeAndReasonHasItsText) {
    const std::vector<std::pair<std::string, std::string>> outcomes = {
        {"verified", "照合済み"}, {"written", "書き込み済み"}, {"mismatch", "不一致"},
        {"failed", "失敗"},       {"cancelled", "中止"},       {"interrupted", "中断"}};
    for (const auto& [word, text] : outcomes) {
        // An object with nothing but the outcome is enough, since missing parts are read as empty.
        EXPECT_EQ(CopyLogRowOf(Parsed("{\"outcome\":\"" + word + "\"}")).outcome, text);
    }
    const std::vector<std::pair<std::string, std::string>> reasons = {
        {"declined", "書き込みを取りやめ"},    {"wait-cancelled", "親機の待機を中止"},
        {"timed-out", "親機の待機が時間切れ"}, {"no-history", "設定履歴なし"},
        {"unsupported", "対応していない機種"}, {"several-units", "複数の親機"},
        {"preflight", "書き込み前の確認"}};
    // The outcome stays "failed" throughout, so a difference can only come from the reason, which
    // is set after it in full-width brackets.
    for (const auto& [word, text] : reasons) {
        EXPECT_EQ(
            CopyLogRowOf(Parsed("{\"outcome\":\"failed\",\"reason\":\"" + word + "\"}")).outcome,
            "失敗（" + text + "）");
    }
}

TEST(CopyLogTable, TheUnreadableLinesAreCounted) {
    // With nothing skipped there is no notice at all, rather than one that counts zero lines.
    EXPECT_EQ(UnreadableLinesNotice(0), std::nullopt);
    EXPECT_EQ(UnreadableLinesNotice(1), "読めない行が 1 行あり、読み飛ばしました。");
    EXPECT_EQ(UnreadableLinesNotice(12), "読めない行が 12 行あり、読み飛ばしました。");
}

}  // namespace
}  // namespace vonnet
