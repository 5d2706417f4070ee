// The application's failure: a time, a numeric code and the text the user is shown.
// Operations that fail for the user raise it; Require is the usual way to do so.
//
// Error style of this layer: nothing here raises it but Require, which the layers above
// call. A text that is missing is the empty text, a language module that cannot be read
// leaves the built-in table in use, a file found nowhere is the first path looked at.
#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

namespace vonnet {

class ExceptionVNT : public std::exception {
  public:
    // Stamps the failure with the current time (seconds since 1970-01-01 UTC).
    ExceptionVNT(std::int32_t code, std::string message);
    ExceptionVNT(std::int64_t time, std::int32_t code, std::string message);

    std::int64_t time() const noexcept { return time_; }
    std::int32_t code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }
    const char* what() const noexcept override { return message_.c_str(); }

  private:
    std::int64_t time_;
    std::int32_t code_;
    std::string message_;
};

// Raises ExceptionVNT with the code when the condition does not hold. An empty message
// becomes string 2222 "失敗しました。(%d)" filled with the code.
void Require(bool condition, std::string_view message, std::int32_t code);

// The default failure text for a code: string 2222 filled with it.
std::string FailureMessage(std::int32_t code);

}  // namespace vonnet
