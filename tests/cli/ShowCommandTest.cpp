#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::Cli;
using test::CliResult;

std::string Sample(const char* name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The JSON form read back, just enough for the rows it holds.
struct JsonRow {
    std::string label;
    std::optional<std::string> value;
    std::vector<JsonRow> children;
};

class RowsReader {
  public:
    explicit RowsReader(const std::string& text) : text_(text) {}

    std::optional<std::vector<JsonRow>> ReadAll() {
        auto rows = Array();
        if (!rows || !Expect('\n') || at_ != text_.size())
            return std::nullopt;
        return rows;
    }

  private:
    bool Expect(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    bool Literal(const std::string& literal) {
        if (text_.compare(at_, literal.size(), literal) != 0)
            return false;
        at_ += literal.size();
        return true;
    }
    std::optional<std::string> String() {
        if (!Expect('"'))
            return std::nullopt;
        std::string out;
        while (at_ < text_.size() && text_[at_] != '"') {
            char c = text_[at_++];
            if (c == '\\') {
                if (at_ >= text_.size())
                    return std::nullopt;
                const char e = text_[at_++];
                c = e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e;
                if (e == 'u') {
                    c = static_cast<char>(std::stoi(text_.substr(at_, 4), nullptr, 16));
                    at_ += 4;
                }
            }
            out += c;
        }
        if (!Expect('"'))
            return std::nullopt;
        return out;
    }
    std::optional<std::vector<JsonRow>> Array() {
        if (!Expect('['))
            return std::nullopt;
        std::vector<JsonRow> rows;
        while (!Expect(']')) {
            if (!rows.empty() && !Expect(','))
                return std::nullopt;
            auto row = Object();
            if (!row)
                return std::nullopt;
            rows.push_back(std::move(*row));
        }
        return rows;
    }
    std::optional<JsonRow> Object() {
        JsonRow row;
        if (!Literal("{\"label\":"))
            return std::nullopt;
        auto label = String();
        if (!label)
            return std::nullopt;
        row.label = *label;
        if (Literal(",\"value\":")) {
            row.value = String();
            if (!row.value)
                return std::nullopt;
        }
        if (!Literal(",\"children\":"))
            return std::nullopt;
        auto children = Array();
        if (!children || !Expect('}'))
            return std::nullopt;
        row.children = std::move(*children);
        return row;
    }

    const std::string& text_;
    std::size_t at_ = 0;
};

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
        const auto rows = RowsReader(json.out).ReadAll();
        ASSERT_TRUE(rows.has_value()) << sample << " is not the rows' JSON:\n" << json.out;
        std::string rendered;
        AsText(*rows, 0, rendered);
        EXPECT_EQ(rendered, text.out) << sample;
    }
    const CliResult json = Cli({"show", "--json", Sample("LX-900DC.dat")});
    EXPECT_TRUE(
        json.out.starts_with("[{\"label\":\"機種\",\"value\":\"LX-900DC\",\"children\":[]},"
                             "{\"label\":\"シリアル番号\",\"value\":\"50520C2E\""))
        << json.out.substr(0, 200);
    // Group rows carry no value.
    EXPECT_NE(json.out.find("{\"label\":\"子機設定\",\"children\":[{\"label\":\"子機(検査室,"),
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
            EXPECT_EQ(run.out.find("secret"), std::string::npos) << sample;
        }
    }
}

TEST(Show, AModelWithoutSettingsListPrintsNoRows) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900DC.dat"));
    const std::size_t serial = history.find("<SER>50520C2E</SER>");
    ASSERT_NE(serial, std::string::npos);
    history.replace(serial, 19, "<SER>509A0C2E</SER>");  // an LX-900C (device type 77)
    const std::string path = dir.Write("lx900c.dat", history);

    const CliResult text = Cli({"show", path});
    EXPECT_EQ(text.status, kExitOk);
    EXPECT_EQ(text.out, "");
    EXPECT_EQ(text.err, "vonnet-cli show: no settings list for LX-900C (device type 77)\n");
    const CliResult json = Cli({"show", path, "--json"});
    EXPECT_EQ(json.status, kExitOk);
    EXPECT_EQ(json.out, "[]\n");
    EXPECT_EQ(json.err, text.err);

    history.replace(serial, 19, "<NAM>509A0C2E</NAM>");  // no serial number at all
    const CliResult noSerial = Cli({"show", dir.Write("noser.dat", history)});
    EXPECT_EQ(noSerial.status, kExitOk);
    EXPECT_EQ(noSerial.out, "");
    EXPECT_EQ(noSerial.err,
              "vonnet-cli show: the history has no serial number, so no model to show\n");
}

TEST(Show, ALoadFailureShowsTheMainWindowsMessage) {
    const std::string missing = Sample("no-such-file.dat");
    const CliResult run = Cli({"show", missing});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "ファイルが見つかりませんでした。\n" + missing + "\n");

    const std::string broken = Sample("broken/no-setf.dat");
    const CliResult bad = Cli({"show", broken, "--json"});
    EXPECT_EQ(bad.status, kExitFailed);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "設定履歴ファイルの読み込みが失敗しました。(9231)\n" + broken + "\n");
}

TEST(Show, ABuildFailurePrintsTheRowsBeforeItAndTheMessage) {
    test::TempDir dir;
    std::string history = ReadFile(Sample("LX-900NW.dat"));
    const std::size_t begin = history.find("<NSRV>");
    const std::size_t end = history.find("</NSRV>");
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    history.erase(begin, end + 7 - begin);
    const std::string path = dir.Write("no-nsrv.dat", history);

    const CliResult run = Cli({"show", path});
    EXPECT_EQ(run.status, kExitFailed);
    EXPECT_EQ(run.err, "失敗しました。(4301)\n");
    std::vector<std::string> topLevel;
    std::istringstream lines(run.out);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != ' ')
            topLevel.push_back(line.substr(0, line.find('\t')));
    }
    EXPECT_EQ(topLevel, (std::vector<std::string>{"機種", "シリアル番号", "親機設定", "子機設定",
                                                  "中継機設定"}));

    const CliResult json = Cli({"show", path, "--json"});
    EXPECT_EQ(json.status, kExitFailed);
    const auto rows = RowsReader(json.out).ReadAll();
    ASSERT_TRUE(rows.has_value()) << json.out;
    EXPECT_EQ(rows->size(), 5u);
}

TEST(Show, RefusesAWrongCommandLine) {
    for (const std::vector<std::string>& args :
         std::vector<std::vector<std::string>>{{"show"},
                                               {"show", "--json"},
                                               {"show", "a.dat", "b.dat"},
                                               {"show", "a.dat", "--text"}}) {
        const CliResult run = Cli(args);
        EXPECT_EQ(run.status, kExitUsage);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, "Usage: vonnet-cli show FILE [--json]\n");
    }
    EXPECT_NE(Cli({"--help"}).out.find("  show FILE [--json]"), std::string::npos);
}

}  // namespace
}  // namespace vonnet::cli
