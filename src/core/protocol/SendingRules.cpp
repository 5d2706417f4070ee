// The setters shared by the sending commands.
#include "core/protocol/SendingRules.h"

#include <cstddef>

#include "core/protocol/SetterRules.h"

namespace vonnet::sending {

namespace {
constexpr std::size_t kTextBytes = 64;
// Counted after conversion to code page 932, so 192 bytes hold 96 double-byte characters.
constexpr std::size_t kFolderBytes = 192;
}  // namespace

int SetENABLE(CmdBase& cmd, std::int32_t yes) {
    // Any non-zero value counts as yes, so this setter has no refusal and returns 0.
    return setters::SetYesNo(cmd, "ENABLE", yes);
}

int SetINT(CmdBase& cmd, std::int32_t value, std::int32_t low, std::int32_t high) {
    // Both refusals are 1, so the caller cannot tell a value that is too low from one that is too
    // high.
    return setters::SetNumberInRange(cmd, "INT", value, low, high, 1, 1);
}

int SetROUTE(CmdBase& cmd, std::int32_t value, std::int32_t highest) {
    // With highest 2, the values 0 to 2 are stored, while -1 and 3 return 1.
    return setters::SetNumberInRange(cmd, "ROUTE", value, 0, highest, 1, 1);
}

int SetTO1(CmdBase& cmd, std::string_view text) {
    return setters::SetTextAtMost(cmd, "TO1", text, kTextBytes);
}

int SetSBJ(CmdBase& cmd, std::string_view text) {
    return setters::SetTextAtMost(cmd, "SBJ", text, kTextBytes);
}

int SetATTACH(CmdBase& cmd, std::string_view text) {
    return setters::SetTextAtMost(cmd, "ATTACH", text, kTextBytes);
}

int SetFNAME(CmdBase& cmd, std::string_view text) {
    return setters::SetTextAtMost(cmd, "FNAME", text, kTextBytes);
}

int SetDIR(CmdBase& cmd, std::string_view text) {
    return setters::SetTextAtMost(cmd, "DIR", text, kFolderBytes);
}

}  // namespace vonnet::sending
