// Checks that an operation fails with an ExceptionVNT of a code and its default text.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>

#include "core/base/ExceptionVNT.h"

namespace vonnet::test {

// Runs the operation once and returns a gtest result, so a failed EXPECT_TRUE prints the reason.
// The code is compared before the text. An exception not derived from either caught type passes
// through to the caller.
template <typename Operation>
::testing::AssertionResult FailsWith(Operation&& operation, std::int32_t code) {
    try {
        operation();
    } catch (const ExceptionVNT& e) {
        if (e.code() != code) {
            return ::testing::AssertionFailure() << "failed with " << e.code() << ", not " << code;
        }
        // The expected text is derived from the code, so 9002 must read "失敗しました。(9002)".
        const std::string expected = "失敗しました。(" + std::to_string(code) + ")";
        if (e.message() != expected) {
            return ::testing::AssertionFailure()
                   << "message \"" << e.message() << "\", not \"" << expected << "\"";
        }
        return ::testing::AssertionSuccess();
    } catch (const std::exception& e) {
        return ::testing::AssertionFailure() << "other exception: " << e.what();
    }
    // Reached only when the operation returned without throwing.
    return ::testing::AssertionFailure() << "no failure, expected " << code;
}

}  // namespace vonnet::test
