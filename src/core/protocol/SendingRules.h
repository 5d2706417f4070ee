// The setters that the three sending commands (current values WCURP, warnings WWARP,
// recorded data WSUCP) share, each rule written once with the limits of the command.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet::sending {

// "1" or "0".
int SetENABLE(CmdBase& cmd, std::int32_t yes);
// low to high, else 1.
int SetINT(CmdBase& cmd, std::int32_t value, std::int32_t low, std::int32_t high);
// 0 to highest, else 1.
int SetROUTE(CmdBase& cmd, std::int32_t value, std::int32_t highest);
// At most 64 bytes, else 1.
int SetTO1(CmdBase& cmd, std::string_view text);
int SetSBJ(CmdBase& cmd, std::string_view text);
int SetATTACH(CmdBase& cmd, std::string_view text);
int SetFNAME(CmdBase& cmd, std::string_view text);
// At most 192 bytes (a folder path), else 1.
int SetDIR(CmdBase& cmd, std::string_view text);

}  // namespace vonnet::sending
