// The names of core/base/StringIds.h: every identifier named there has a text in the built-in
// table and in the English module, no identifier has two names, and the runs the program
// counts through end where their texts say.
#include "core/base/StringIds.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/base/LanguageModule.h"
#include "core/base/StringTable.h"

namespace vonnet {
namespace {

const std::string kHeaderPath = VONNET_SOURCE_DIR "/src/core/base/StringIds.h";
const std::string kModulePath = VONNET_SOURCE_DIR "/resources/lang/en.lang";

struct NamedId {
    std::string name;
    int id;
};

struct HeaderNames {
    std::vector<NamedId> names;
    // Lines that declare something in another shape: they would escape every check below.
    std::string unread;
};

bool IsWordCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// "inline constexpr int kName = 1234;" with an optional comment after blanks: the name and
// the number. Read by hand, not with <regex>, whose code trips the compiler's
// uninitialised-use warning in the sanitizer build.
std::optional<NamedId> ReadDeclaration(const std::string& line) {
    static const std::string kStart = "inline constexpr int k";
    if (line.rfind(kStart, 0) != 0) {
        return std::nullopt;
    }
    std::size_t at = kStart.size() - 1;
    const std::size_t nameStart = at;
    while (at < line.size() && IsWordCharacter(line[at])) {
        ++at;
    }
    const std::string name = line.substr(nameStart, at - nameStart);
    if (name.size() < 2 || line.compare(at, 3, " = ") != 0) {
        return std::nullopt;
    }
    at += 3;
    const std::size_t digitsStart = at;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9') {
        ++at;
    }
    if (at == digitsStart || at - digitsStart > 6 || at >= line.size() || line[at] != ';') {
        return std::nullopt;
    }
    const int id = std::stoi(line.substr(digitsStart, at - digitsStart));
    ++at;
    const std::size_t rest = line.find_first_not_of(" \t", at);
    if (rest != std::string::npos && (rest == at || line.compare(rest, 2, "//") != 0)) {
        return std::nullopt;
    }
    return NamedId{name, id};
}

// Every "inline constexpr int kName = 1234;" of the header, in order.
std::optional<HeaderNames> ReadHeaderNames() {
    std::ifstream file(kHeaderPath);
    if (!file) {
        return std::nullopt;
    }
    HeaderNames header;
    std::string line;
    while (std::getline(file, line)) {
        if (const std::optional<NamedId> named = ReadDeclaration(line)) {
            header.names.push_back(*named);
        } else if (line.find("constexpr") != std::string::npos) {
            header.unread += line + "\n";
        }
    }
    return header;
}

class StringIdsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::optional<HeaderNames> header = ReadHeaderNames();
        ASSERT_TRUE(header.has_value()) << "cannot read " << kHeaderPath;
        ASSERT_EQ(header->unread, "") << "declarations the test cannot read";
        names_ = std::move(header->names);
    }

    std::vector<NamedId> names_;
};

TEST_F(StringIdsTest, ReadsTheNamesTheProgramIsBuiltWith) {
    std::map<std::string, int> byName;
    for (const NamedId& named : names_) {
        byName.emplace(named.name, named.id);
    }
    // The first, a middle and the last declaration, as compiled.
    const std::vector<NamedId> compiled = {
        {"kModelLX900C", ids::kModelLX900C},
        {"kAppName", ids::kAppName},
        {"kSendTime1Label", ids::kSendTime1Label},
        {"kRemoteChannelCloseText", ids::kRemoteChannelCloseText}};
    for (const NamedId& expected : compiled) {
        EXPECT_EQ(byName.count(expected.name), 1u) << expected.name;
        EXPECT_EQ(byName[expected.name], expected.id) << expected.name;
    }
    EXPECT_EQ(names_.front().name, "kModelLX900C");
    EXPECT_EQ(names_.back().name, "kRemoteChannelCloseText");
}

TEST_F(StringIdsTest, EveryNamedIdentifierHasABuiltInText) {
    std::map<int, std::string> builtIn;
    for (const StringEntry& entry : BuiltInStringTable()) {
        builtIn.emplace(entry.id, entry.text);
    }
    std::string missing;
    for (const NamedId& named : names_) {
        const auto it = builtIn.find(named.id);
        if (it == builtIn.end() || it->second.empty()) {
            missing += " " + named.name + "=" + std::to_string(named.id);
        }
    }
    EXPECT_EQ(missing, "") << "named identifiers without a text in the built-in table";
}

TEST_F(StringIdsTest, EveryNamedIdentifierHasAnEnglishText) {
    const std::optional<LanguageModule> english = LanguageModule::Load(kModulePath);
    ASSERT_TRUE(english.has_value()) << "cannot read " << kModulePath;
    std::string missing;
    for (const NamedId& named : names_) {
        const std::string* text = english->Find(named.id);
        if (text == nullptr || text->empty()) {
            missing += " " + named.name + "=" + std::to_string(named.id);
        }
    }
    EXPECT_EQ(missing, "") << "named identifiers without a text in " << kModulePath;
}

TEST_F(StringIdsTest, NoIdentifierHasTwoNames) {
    std::map<int, std::string> nameOf;
    std::string twice;
    for (const NamedId& named : names_) {
        const auto [it, added] = nameOf.emplace(named.id, named.name);
        if (!added) {
            twice += " " + std::to_string(named.id) + ":" + it->second + "/" + named.name;
        }
    }
    EXPECT_EQ(twice, "");
}

// The program reaches these by adding to the first of a run, so both ends must be right.
TEST(StringIds, RunsEndWhereTheirTextsSay) {
    struct Case {
        int id;
        const char* text;
    };
    const Case cases[] = {
        {ids::kSecurityNone, "なし"},
        {ids::kSecurityWpa2Aes, "WPA2_AES"},
        {ids::kAlarmTo1Label, "警報監視先１"},
        {ids::kAlarmTo4Label, "警報監視先４"},
        {ids::kSendCondition1Label, "送信条件1"},
        {ids::kSendCondition4Label, "送信条件4"},
        {ids::kSendTime1Label, "送信日時１"},
        {ids::kSendTime8Label, "送信日時８"},
        {ids::kEveryDay, "毎日"},
        {ids::kSunday, "日曜日"},
        {ids::kSaturday, "土曜日"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LoadBuiltInString(c.id), c.text) << c.id;
    }
}

}  // namespace
}  // namespace vonnet
