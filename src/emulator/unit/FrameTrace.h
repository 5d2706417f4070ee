// The trace lines of an emulated unit: one per frame received and one per frame sent, naming
// the command and each key with its value's length, never a secret's value or length.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/ParamMap.h"

namespace vonnet::emu {

// The text as a line may show it: printable ASCII as it is, the backslash and every other
// byte (a line break, an escape, a byte of no UTF-8 character) as \xHH. A request's names
// and keys are any bytes; shown so, they keep a line one line and a dump UTF-8.
std::string PrintableText(std::string_view text);

// "KEY[len]" per entry in key order, separated by blanks; a secret key as "KEY=********";
// STATUS with its value, which is the answer itself.
std::string TraceEntries(const ParamMap& entries);

// "SERIAL <- NAME entries" for a request, "SERIAL -> NAME entries" for a reply, each
// followed by " (note)" when there is one.
std::string TraceReceived(std::uint32_t serial, std::string_view name, const ParamMap& entries,
                          std::string_view note = {});
std::string TraceSent(std::uint32_t serial, std::string_view name, const ParamMap& entries,
                      std::string_view note = {});
// "SERIAL <- note" / "SERIAL -> note" for what has no command to name.
std::string TraceEvent(std::uint32_t serial, bool received, std::string_view note);

}  // namespace vonnet::emu
