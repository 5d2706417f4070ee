// The English language module resources/lang/en.lang: read by the program's own loader, it
// has a text for every identifier of the built-in table, and each text takes the same
// conversions in the same order, so that filling it never mixes or drops values.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/app/HistoryLoading.h"
#include "core/base/LanguageModule.h"
#include "core/base/StringTable.h"
#include "core/base/Utf8.h"
#include "core/grid/DisplayMappings.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {
namespace {

const std::string kModulePath = VONNET_SOURCE_DIR "/resources/lang/en.lang";

// The conversions FormatText fills ("%d", "%08X", "%s", "%%"), in order; a '%' that starts
// none of them is listed as it stands, so that a stray one shows up as a difference too.
std::vector<std::string> Conversions(std::string_view text) {
    std::vector<std::string> found;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            continue;
        }
        std::size_t end = i + 1;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        if (end < text.size() && std::string_view("duxXs%").find(text[end]) != std::string::npos) {
            ++end;
        }
        found.emplace_back(text.substr(i, end - i));
        i = end - 1;
    }
    return found;
}

// The access keys of a menu or button text ("&H" in "ヘルプ(&H)"; "&&" is a plain '&'),
// upper-cased: kept the same, they cannot clash in a translated menu where they did not
// clash in the built-in one.
std::string AccessKeys(std::string_view text) {
    std::string keys;
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != '&') {
            continue;
        }
        if (text[i + 1] != '&') {
            keys += static_cast<char>(std::toupper(static_cast<unsigned char>(text[i + 1])));
        }
        ++i;
    }
    return keys;
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n';
}

// Kana, CJK punctuation and ideographs, and full-width forms: a text still in Japanese.
bool HasJapanese(std::string_view text) {
    for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0xE0 || lead > 0xEF) {
            continue;
        }
        const unsigned codePoint = ((lead & 0x0Fu) << 12) |
                                   ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                                   (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
        if ((codePoint >= 0x3000 && codePoint <= 0x9FFF) ||
            (codePoint >= 0xFF00 && codePoint <= 0xFFEF)) {
            return true;
        }
    }
    return false;
}

class EnglishModuleTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { module_ = LanguageModule::Load(kModulePath); }
    static void TearDownTestSuite() { module_.reset(); }
    void SetUp() override { ASSERT_TRUE(module_.has_value()) << "cannot read " << kModulePath; }
    void TearDown() override { UninstallLanguageModule(); }

    static std::optional<LanguageModule> module_;
};

std::optional<LanguageModule> EnglishModuleTest::module_;

TEST_F(EnglishModuleTest, HasEveryIdentifierOfTheBuiltInTableAndNoOther) {
    std::set<int> builtIn;
    std::string missing;
    for (const StringEntry& entry : BuiltInStringTable()) {
        builtIn.insert(entry.id);
        if (module_->Find(entry.id) == nullptr) {
            missing += " " + std::to_string(entry.id);
        }
    }
    EXPECT_EQ(missing, "") << "identifiers without an English text";
    // Every line is an identifier of the table: a mistyped one would leave a text unused.
    EXPECT_EQ(module_->size(), builtIn.size());
}

TEST_F(EnglishModuleTest, EveryTranslationKeepsTheConversionsInOrder) {
    for (const StringEntry& entry : BuiltInStringTable()) {
        const std::string* english = module_->Find(entry.id);
        if (english == nullptr) {
            continue;  // reported by the test above
        }
        EXPECT_EQ(Conversions(*english), Conversions(entry.text))
            << entry.id << ": \"" << *english << "\"";
    }
}

TEST_F(EnglishModuleTest, EveryTranslationIsEnglishAndShapedLikeTheBuiltInText) {
    for (const StringEntry& entry : BuiltInStringTable()) {
        const std::string* english = module_->Find(entry.id);
        if (english == nullptr) {
            continue;
        }
        const std::string_view japanese = entry.text;
        EXPECT_FALSE(english->empty()) << entry.id;
        EXPECT_FALSE(HasJapanese(*english)) << entry.id << ": \"" << *english << "\"";
        // Never cut by the 511-unit limit of LoadResString.
        EXPECT_LE(Utf16Length(*english), 511u) << entry.id;
        // The same number of line breaks and tabs: the layout of a message box or a row.
        for (const char c : {'\n', '\t'}) {
            EXPECT_EQ(std::count(english->begin(), english->end(), c),
                      std::count(japanese.begin(), japanese.end(), c))
                << entry.id;
        }
        EXPECT_EQ(AccessKeys(*english), AccessKeys(japanese)) << entry.id;
        // A text the program joins to others keeps its blank at either end.
        if (IsBlank(japanese.front())) {
            EXPECT_TRUE(IsBlank(english->front())) << entry.id << ": \"" << *english << "\"";
        }
        if (IsBlank(japanese.back())) {
            EXPECT_TRUE(IsBlank(english->back())) << entry.id << ": \"" << *english << "\"";
        }
    }
}

// Texts the program builds from several entries, read through the installed module.
TEST_F(EnglishModuleTest, ComposedTextsReadAsSentences) {
    ASSERT_TRUE(InstallLanguageModule(kModulePath).loaded);

    const std::string broken = VONNET_SAMPLES_DIR "/broken/no-setf.dat";
    SettingsHistory history;
    EXPECT_EQ(LoadHistoryForUser(history, broken),
              "The settings history file could not be loaded. (9231)\n" + broken);
    EXPECT_EQ(LoadHistoryForUser(history, "/no/such/file.dat"),
              "The file was not found.\n/no/such/file.dat");

    EXPECT_EQ(FormatAlarmConditions(0),
              "Upper/lower limit alarm / Sensor error / Radio communication error / Battery "
              "alarm / Contact input");
    EXPECT_EQ(FormatSendInterval("100000"), "30-minute interval");
    EXPECT_EQ(FormatSendInterval("100215"), "2-hour interval (15 min.)");
    EXPECT_EQ(FormatInterval(120), "2 min.");
    EXPECT_EQ(FormatInterval(90), "90 sec.");

    // An LX-900AW history written into an LX-900NW: both filled in, then the caution.
    const std::string confirmation = CopyConfirmationText(0x50A03A7Cu, 0x509C1234u);
    EXPECT_EQ(confirmation.substr(0, confirmation.find('\n')),
              "The settings of history LX-900AW (50A03A7C) will be written to LX-900NW "
              "(509C1234). Continue?");
    EXPECT_NE(confirmation.find("\n\nCaution\n"), std::string::npos) << confirmation;
}

}  // namespace
}  // namespace vonnet
