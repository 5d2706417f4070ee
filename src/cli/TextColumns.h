// How many columns of a terminal a text takes: what the help pages line their lines up by,
// since a Japanese character is two columns wide and three bytes long.
#pragma once

#include <cstddef>
#include <string_view>

namespace vonnet::cli {

// Two columns for each wide or full-width character (kana, ideographs, hangul, full-width
// forms), one for any other character and for each ill-formed piece of UTF-8 (shown as one
// U+FFFD); a line break counts as any other character.
std::size_t TextColumns(std::string_view utf8);

}  // namespace vonnet::cli
