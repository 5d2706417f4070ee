// The optional language module: a UTF-8 file beside the program, named after it
// (stem + ".lang"), one "id<TAB>text" per line, that replaces the built-in texts.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace vonnet {

// Line format: decimal identifier, one tab, the text up to the end of the line. In the
// text "\n" stands for a line break, "\t" for a tab and "\\" for a backslash; any other
// backslash stays as it is. Empty lines and lines starting with '#' are skipped, and so
// are lines without a valid identifier. A later line for the same identifier wins.
class LanguageModule {
  public:
    static std::optional<LanguageModule> Load(const std::string& path);
    // A module file's bytes as Load reads them: none when they are not UTF-8.
    static std::optional<LanguageModule> FromContent(std::string_view content);
    static LanguageModule Parse(std::string_view content);

    // The text of an identifier, or none when the module does not hold it.
    const std::string* Find(int id) const;
    std::size_t size() const { return texts_.size(); }

  private:
    std::unordered_map<int, std::string> texts_;
};

// What start-up tried: the module's path and whether it is in use.
struct ResourceModule {
    std::string path;
    bool loaded = false;
};

// Makes the module at path the source of every text, when it can be read; otherwise
// the built-in table stays in use and nothing is reported.
ResourceModule InstallLanguageModule(const std::string& path);

// Back to the built-in table (tests, and a program that wants no module).
void UninstallLanguageModule();

// The module in use, or null (used by LoadResString).
std::shared_ptr<const LanguageModule> CurrentLanguageModule();

}  // namespace vonnet
