// The text shown for a command that failed: a headline chosen by its result code and a line
// naming the command and the code.
#pragma once

#include <cstdint>
#include <string>

namespace vonnet {

class CmdBase;

// The string-table identifier of the headline for a result code (status × 10000 + detail),
// 0 when the code has none (code 0: a reply that could not be decoded, a time-out).
int FailureHeadlineId(std::int32_t resultCode);

// String 2198 "( %s = %d )" with the command's name and result code, e.g.
// "( WUINF = 20005 )". Callers with a headline of their own show only this line.
std::string FailureDetailLine(const CmdBase& command);

// The headline, a line break, then the detail line: "通信エラー\n( WUINF = 20005 )". A reply
// that did not decode has a headline of its own (string 2519) although its code is 0; other
// runs that stopped with code 0 have none: "\n( WUINF = 0 )".
std::string FormatFailure(const CmdBase& command);

}  // namespace vonnet
