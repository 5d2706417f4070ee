// The value rules the setters of the command catalogue share: texts sent as their code page
// 932 bytes with limits counted in those bytes, numbers as "%d" prints them, yes/no as "1"/"0".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet::setters {

// Signed decimal ASCII without sign for non-negative values, fill or terminator.
std::string DecimalText(std::int64_t value);

// Each setter writes its key of cmd.request and returns 0, or returns its refusal and leaves
// request as it was. Texts come in as UTF-8; the limits count the code page 932 bytes that
// are stored, so a 64-byte limit takes 32 double-byte characters.

// 0 to maxBytes bytes; longer 1.
int SetTextAtMost(CmdBase& cmd, std::string_view key, std::string_view utf8, std::size_t maxBytes);
// 1 to maxBytes bytes; empty 1, longer 2.
int SetTextRequired(CmdBase& cmd, std::string_view key, std::string_view utf8,
                    std::size_t maxBytes);
// Exactly `bytes` bytes; any other length 1.
int SetTextExactly(CmdBase& cmd, std::string_view key, std::string_view utf8, std::size_t bytes);

// Any signed 32-bit value.
int SetNumber(CmdBase& cmd, std::string_view key, std::int32_t value);
// low to high; below gives belowResult, above aboveResult.
int SetNumberInRange(CmdBase& cmd, std::string_view key, std::int32_t value, std::int32_t low,
                     std::int32_t high, int belowResult, int aboveResult);
// "1" for any non-zero value, "0" otherwise.
int SetYesNo(CmdBase& cmd, std::string_view key, std::int32_t value);

}  // namespace vonnet::setters
