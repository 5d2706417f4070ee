/*
 * Runs the show command through Cli and checks its exit status, standard output and standard error
 * together. The input is a sample history, or a copy of one edited as a string and written to a
 * TempDir, so each fault is made by a small change to a file that otherwise loads. The JSON form
 * is read back by ReadRows into a tree of JsonRow, and AsText prints that tree as the text form,
 * which lets one test hold the two outputs against each other. The EscapeControls cases fix how
 * control characters are written, and the last test checks the same rule through the whole
 * command.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "cli/LineText.h"
#include "tests/support/CliRun.h"
#include "tests/support/EnglishTexts.h"
#include "tests/support/JsonShape.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const char* name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Read in binary, so line ends and UTF-8 bytes stay as they are in the sample and the edited
// copies differ only where a test changes them. A file that can't be opened gives an empty string.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The JSON form read back: one line of valid JSON, the rows it holds.
struct JsonRow {
    // A nested row's key starts with its parent's: 2006/2121#1 is a row under 2006.
    std::string key;
    std::string label;
    // Empty for a group row, which has no value member at all. That is not the same as an empty
    // string, which still prints its tab.
    std::optional<std::string> value;
    std::vector<JsonRow> children;
};

// Goes down through the children, so the result has the nesting and order of the JSON. Each row
// must have key, label and children, even when children is an empty array; only value may be left
// out.
std::vector<JsonRow> RowsOf(const test::OrderedJson& array) {
    std::vector<JsonRow> rows;
    for (const test::OrderedJson& row : array) {
        JsonRow read{row.at("key"), row.at("label"), std::nullopt, RowsOf(row.at("children"))};
        if (row.contains("value")) {
            read.value = row.at("value");
        }
        rows.push_back(std::move(read));
    }
    return rows;
}

// Gives nothing when the text isn't one line of valid JSON or its top level isn't an array, so
// that a test can assert on it and print the raw output.
std::optional<std::vector<JsonRow>> ReadRows(const std::string& text) {
    std::string problem;
    const test::OrderedJson rows = test::ParseOutputLine(text, problem);
    if (!problem.empty() || !rows.is_array()) {
        return std::nullopt;
    }
    return RowsOf(rows);
}

// Writes each row before its children, with two spaces for each level: a row at depth 2 gets four
// spaces, its label, a tab and value if it has one, and a newline. This must follow the command's
// own text layout, since the result is compared with it as a whole.
void AsText(const std::vector<JsonRow>& rows, int depth, std::string& out) {
    for (const JsonRow& row : rows) {
        out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + row.label;
        if (row.value)
            out += "\t" + *row.value;
        out += "\n";
        AsText(row.children, depth + 1, out);
    }
}

TEST(Show, PrintsTheSettingsListIndentedByLevel) {
    const CliResult run = Cli({"show", Sample("LX-900DC.dat")});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    // Only the rows before the first group name are compared in full. If that label were not
    // found, find would give npos, substr would take the whole output, and the comparison would
    // fail.
    EXPECT_EQ(run.out.substr(0, run.out.find("    グループ名")),
              "機種\tLX-900DC\n"
              "シリアル番号\t50520C2E\n"
              "子機設定\n"
              "  子機(検査室,子機番号:1)\n"
              "    シリアル番号\t50BC0801\n"
              "    機種\tLX-913\n");
    EXPECT_NE(
        run.out.find("\n中継機設定\n  中継機(検査室,中継機番号:1)\n    シリアル番号\t50B81D10\n"),
        std::string::npos);
    // A row whose value is empty still has its tab.
    EXPECT_NE(run.out.find("\n    Ch.2 上限値 (紫外線強度)\t\n"), std::string::npos);
    EXPECT_EQ(run.out.back(), '\n');
}

TEST(Show, JsonHoldsTheSameRowsAsTheText) {
    for (const char* sample : {"LX-900DC.dat", "LX-900NW.dat", "LX-900AW.dat", "LX-900MBS.dat"}) {
        const CliResult text = Cli({"show", Sample(sample)});
        const CliResult json = Cli({"show", Sample(sample), "--json"});
        ASSERT_EQ(text.status, kExitOk) << sample << text.err;
        ASSERT_EQ(json.status, kExitOk) << sample << json.err;
        const auto rows = ReadRows(json.out);
        ASSERT_TRUE(rows.has_value()) << sample << " is not the rows' JSON:\n" << json.out;
        std::string rendered;
        // Rebuilding the text from the JSON covers labels, values, order and nesting in one
        // comparison: a row missing from either form, or placed at another level, makes the two
        // differ.
        AsText(*rows, 0, rendered);
        EXPECT_EQ(rendered, text.out) << sample;
    }
    // Here the option stands before FILE, while the runs above put it after; both orders are
    // accepted.
    const CliResult json = Cli({"show", "--json", Sample("LX-900DC.dat")});
    EXPECT_TRUE(json.out.starts_with(
        "[{\"key\":\"2000\",\"label\":\"機種\",\"value\":\"LX-900DC\",\"children\":[]},"
        "{\"key\":\"2001\",\"label\":\"シリアル番号\",\"value\":\"50520C2E\""))
        << json.out.substr(0, 200);
    // Group rows carry no value; the first of several remote units is #1.
    EXPECT_NE(json.out.find("{\"key\":\"2006\",\"label\":\"子機設定\",\"children\":[{\"key\":"
                            "\"2006/2121#1\",\"label\":\"子機(検査室,"),
              std::string::npos);
}

TEST(Show, NeverShowsASecret) {
    for (const char* sample : {"LX-900NW.dat", "LX-900AW.dat", "LX-900MBS.dat", "LX-900DC.dat"}) {
        for (const bool json : {false, true}) {
            std::vector<std::string> args = {"show", Sample(sample)};
            if (json)
                args.push_back("--json");
            const CliResult run = Cli(args);
            ASSERT_EQ(run.status, kExitOk) << sample;
            // The search is for the literal word, so a hidden value in a sample has to contain it
            // for this check to notice a leak.
            EXPECT_EQ(run.out.find("secret"), std::string::npos) << sample;
        }
    }
}

TEST(Show, AModelWithoutSettingsListPrintsNoRows) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900DC.dat"));
    const std::size_t serial = history.find("<SER>50520C2E</SER>");
    ASSERT_NE(serial, std::string::npos);
    // The new element is as long as the old one, 19 characters, so the offset in serial still
    // points at it for the second replacement below.
    history.replace(serial, 19, "<SER>509A0C2E</SER>");  // an LX-900C (device type 77)
    const std::string path = dir.Write("lx900c.dat", history);

    const CliResult text = Cli({"show", path});
    EXPECT_EQ(text.status, kExitOk);
    EXPECT_EQ(text.out, "");
    // Having no settings list is not a failure: the status stays 0, the reason goes to standard
    // error, and the JSON form is still a valid, empty array.
    EXPECT_EQ(text.err, "vonnet-cli show: LX-900C（機器タイプ 77）の設定一覧はありません。\n");
    const CliResult json = Cli({"show", path, "--json"});
    EXPECT_EQ(json.status, kExitOk);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, text.err);

    // Changing the tag name takes the serial number away while the rest of the history stays as it
    // was.
    history.replace(serial, 19, "<NAM>509A0C2E</NAM>");  // no serial number at all
    const CliResult noSerial = Cli({"show", dir.Write("noser.dat", history)});
    EXPECT_EQ(noSerial.status, kExitOk);
    EXPECT_EQ(noSerial.out, "");
    EXPECT_EQ(noSerial.err,
              "vonnet-cli show: 設定履歴にシリアル番号がないため、表示する機種がありません。\n");
}

TEST(Show, ALoadFailureShowsTheMainWindowsMessage) {
    const std::string missing = Sample("no-such-file.dat");
    const CliResult run = Cli({"show", missing});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ファイルが見つかりませんでした。\n" + missing + "\n");

    const std::string broken = Sample("broken/no-setf.dat");
    const CliResult bad = Cli({"show", broken, "--json"});
    // A file that can't be loaded gives no JSON at all, not even an empty array, unlike a model
    // without a settings list.
    EXPECT_EQ(bad.status, kExitFailed);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "設定履歴ファイルの読み込みが失敗しました。(9231)\n" + broken + "\n");
}

TEST(Show, AFileEndingInAnErrorListsWhatWasReadAndSaysWhereItStopped) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900NW.dat"));
    // The 7 is the length of the closing tag, so the SETF section stays complete. The unfinished
    // tag added next puts the error after it.
    history.resize(history.find("</SETF>") + 7);
    history += "\r\n\t<ENCD";
    const CliResult run = Cli({"show", dir.Write("cut.dat", history)});
    // The settings were read before the error, so the run counts as a success and the message is
    // only a notice on standard error.
    EXPECT_EQ(run.status, kExitOk);
    EXPECT_EQ(run.out.rfind("機種\t", 0), 0u) << run.out;
    EXPECT_EQ(run.err,
              "設定履歴ファイルの SETF セクションの後に誤りがあります。ENCD "
              "セクションは読み込まれていません。\n誤りより前の設定を読み込みました。\n");
}

TEST(Show, ABuildFailurePrintsTheRowsBeforeItAndTheMessage) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900NW.dat"));
    const std::size_t begin = history.find("<NSRV>");
    const std::size_t end = history.find("</NSRV>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    // Takes out the whole element, closing tag included (7 characters). The file still loads, and
    // the failure comes later, while the rows are being built.
    history.erase(begin, end + 7 - begin);
    const std::string path = dir.Write("no-nsrv.dat", history);

    const CliResult run = Cli({"show", path});
    // Unlike a load failure, this one comes with output: the rows finished before the fault are
    // printed and the status still says that the command failed.
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "失敗しました。(4301)\n");
    std::vector<std::string> topLevel;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        // Nested rows start with a space, so what is left is the top level. A group row has no
        // tab; find then gives npos and substr keeps the whole line.
        if (!line.empty() && line[0] != ' ')
            topLevel.push_back(line.substr(0, line.find('\t')));
    }
    EXPECT_EQ(topLevel, (std::vector<std::string>{"機種", "シリアル番号", "親機設定", "子機設定",
                                                  "中継機設定"}));

    const CliResult json = Cli({"show", path, "--json"});
    EXPECT_EQ(json.status, kExitFailed);
    const auto rows = ReadRows(json.out);
    ASSERT_TRUE(rows.has_value()) << json.out;
    // Counts the top level only, the same five rows as in the text form.
    EXPECT_EQ(rows->size(), 5u);
}

TEST(Show, RefusesAWrongCommandLine) {
    // Without this object the messages come out in Japanese, as the other tests here expect, so it
    // has to exist before the runs whose English text is compared.
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The named files need not exist: the command line is refused before a missing file could be
    // reported.
    for (const Case& c :
         {Case{{"show"}, "FILE is required"}, Case{{"show", "--json"}, "FILE is required"},
          Case{{"show", "a.dat", "b.dat"}, "The following argument was not expected: b.dat"},
          Case{{"show", "a.dat", "--text"}, "The following argument was not expected: --text"}}) {
        const CliResult run = Cli(c.args);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "vonnet-cli show: " + c.error +
                               "\nUsage: vonnet-cli show FILE [--json]\nRun 'vonnet-cli show "
                               "--help' for more.\n");
    }
    EXPECT_NE(Cli({"--help"}).out.find("\n  show FILE [--json]\n"), std::string::npos);
}

struct EscapeCase {
    const char* text;
    const char* shown;
};

class EscapeTest : public ::testing::TestWithParam<EscapeCase> {};

// Tab and newline become \t and \n, the other control characters here become \x and two upper-case
// hex digits, and a backslash is doubled. Bytes of UTF-8 characters pass unchanged, though they
// lie above 0x7F.
TEST_P(EscapeTest, ControlCharactersAreWrittenAsEscapes) {
    EXPECT_EQ(EscapeControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EscapeTest,
    ::testing::Values(EscapeCase{"", ""}, EscapeCase{"plain text 1.5 °C", "plain text 1.5 °C"},
                      EscapeCase{"a\tb", "a\\tb"}, EscapeCase{"line 1\nline 2", "line 1\\nline 2"},
                      EscapeCase{"\r\n", "\\x0D\\n"}, EscapeCase{"\x1b[31m", "\\x1B[31m"},
                      EscapeCase{"\x01\x1f", "\\x01\\x1F"}, EscapeCase{"del\x7f", "del\\x7F"},
                      EscapeCase{"C:\\data", "C:\\\\data"},
                      // An escape written into the history stays told apart from a real tab.
                      EscapeCase{"\\t\t", "\\\\t\\t"}, EscapeCase{" ~", " ~"},
                      EscapeCase{"倉庫\tA", "倉庫\\tA"},
                      EscapeCase{"\xe3\x80\x80", "\xe3\x80\x80"}));

TEST(Show, AValueWithControlCharactersStaysOneRow) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900NW.dat"));
    const std::string plain = "<SMTPSV>smtp.example.co.jp</SMTPSV>";
    const std::size_t at = history.find(plain);
    ASSERT_NE(at, std::string::npos);
    history.replace(at, plain.size(), "<SMTPSV>smtp&#9;a&#10;b&#13;c\\d&#127;</SMTPSV>");
    const std::string path = dir.Write("controls.dat", history);

    const CliResult original = Cli({"show", Sample("LX-900NW.dat")});
    const CliResult run = Cli({"show", path});
    ASSERT_EQ(run.status, kExitOk) << run.err;
    EXPECT_NE(run.out.find("\n  SMTPサーバ\tsmtp\\ta\\nb\\x0Dc\\\\d\\x7F\n"), std::string::npos)
        << run.out;
    const auto lines = [](const std::string& text) {
        return std::count(text.begin(), text.end(), '\n');
    };
    // A control character let through as a real newline would add a line, so the count must equal
    // that of the unchanged sample.
    EXPECT_EQ(lines(run.out), lines(original.out));
}

}  // namespace
}  // namespace vonnet::cli
