#include "core/base/StringTable.h"

#include <algorithm>

#include "core/base/LanguageModule.h"
#include "core/base/Utf8.h"

namespace vonnet {

namespace {

// The texts were read into a buffer of 512 characters, so callers never see more than 511.
constexpr std::size_t kMaxTextUnits = 511;

std::string Limited(std::string_view text) {
    // No character takes more UTF-16 units than UTF-8 bytes, so a text of at most that many
    // bytes is whole without walking it: the settings list asks for a label per row.
    if (text.size() <= kMaxTextUnits) {
        return std::string(text);
    }
    return std::string(TruncateUtf16(text, kMaxTextUnits));
}

}  // namespace

std::string LoadBuiltInString(int id) {
    const auto table = BuiltInStringTable();
    const auto it = std::lower_bound(table.begin(), table.end(), id,
                                     [](const StringEntry& e, int key) { return e.id < key; });
    if (it == table.end() || it->id != id) {
        return {};
    }
    return Limited(it->text);
}

std::string LoadResString(int id) {
    // Once a language module is in use it is the only source: an identifier it lacks
    // gives the empty text, not the built-in one.
    if (const auto module = CurrentLanguageModule()) {
        const std::string* text = module->Find(id);
        return text != nullptr ? Limited(*text) : std::string();
    }
    return LoadBuiltInString(id);
}

}  // namespace vonnet
