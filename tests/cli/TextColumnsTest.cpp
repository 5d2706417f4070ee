// The columns a text takes on a terminal, which the help's usage lines are lined up by.
#include "cli/TextColumns.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace vonnet::cli {
namespace {

TEST(TextColumns, WideCharactersTakeTwoColumnsAndEveryOtherOne) {
    struct Case {
        std::string text;
        std::size_t columns;
    };
    for (const Case& c : {
             Case{"", 0}, Case{"Usage: ", 7}, Case{"使い方: ", 8},
             Case{"（ｶﾅ）", 6},            // full-width parentheses, half-width kana
             Case{"°C é", 4},              // two-byte characters, one column each
             Case{"\xe3\x80\x80", 2},      // the ideographic space
             Case{"\xf0\xa0\x80\x8b", 2},  // an ideograph outside the BMP
             Case{"\xf0\x9f\x98\x80", 2},  // an emoticon
             Case{"\xf0\x90\x8c\xb0", 1},  // a letter outside the BMP, narrow
             Case{"\xe4\xbd", 1},          // a character cut short: one U+FFFD
             Case{"a\xff"
                  "b",
                  3},                  // a byte that starts nothing
             Case{"\xed\xa0\x80", 3},  // a surrogate: three ill-formed bytes
         }) {
        EXPECT_EQ(TextColumns(c.text), c.columns) << c.text;
    }
}

}  // namespace
}  // namespace vonnet::cli
