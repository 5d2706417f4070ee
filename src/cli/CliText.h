// vonnet-cli's own words: texts of the string table, in the language of the run, filled in as
// FormatText fills them.
#pragma once

#include <initializer_list>
#include <string>

#include "core/base/Format.h"
#include "core/base/StringTable.h"

namespace vonnet::cli {

inline std::string Text(int id) {
    return LoadResString(id);
}

inline std::string Text(int id, std::initializer_list<FormatArg> args) {
    return FormatText(LoadResString(id), args);
}

}  // namespace vonnet::cli
