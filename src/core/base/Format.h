// printf-like filling of string-table texts that never hands a text to printf itself:
// texts may come from a language module on disk, so a stray conversion must not be able
// to read arguments that were never passed.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace vonnet {

using FormatArg = std::variant<std::int64_t, std::string_view>;

// Fills %d, %u, %x, %X (with optional '0' flag and width, e.g. %08X), %s and %% in order
// from args. A conversion whose argument is missing or of the other kind is written out
// as it stands; unknown conversions too.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

}  // namespace vonnet
