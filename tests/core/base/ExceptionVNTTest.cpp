/*
 * Checks that Require lets a true condition pass and otherwise throws an ExceptionVNT with the
 * code, the time in seconds and either the given message or a default text that contains the code.
 */
#include "core/base/ExceptionVNT.h"

#include <gtest/gtest.h>

#include <ctime>

namespace vonnet {
namespace {

TEST(Require, HoldingConditionDoesNothing) {
    EXPECT_NO_THROW(Require(true, "", 1));
}

TEST(Require, EmptyMessageBecomesTheFailedTextWithTheCode) {
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    try {
        Require(false, "", 9203);
        // Reached only if Require returns; without it a missing exception would pass unnoticed.
        FAIL() << "no exception";
    } catch (const ExceptionVNT& e) {
        EXPECT_EQ(e.code(), 9203);
        EXPECT_EQ(e.message(), "失敗しました。(9203)");
        EXPECT_STREQ(e.what(), "失敗しました。(9203)");
        EXPECT_GE(e.time(), before);
        EXPECT_LE(e.time(), static_cast<std::int64_t>(std::time(nullptr)));
    }
}

TEST(Require, KeepsAGivenMessage) {
    try {
        Require(false, "ファイルが壊れています", -3);
        FAIL() << "no exception";
    } catch (const ExceptionVNT& e) {
        EXPECT_EQ(e.code(), -3);
        EXPECT_EQ(e.message(), "ファイルが壊れています");
    }
}

}  // namespace
}  // namespace vonnet
