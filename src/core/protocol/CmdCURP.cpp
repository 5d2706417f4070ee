// WCURP: periodic sending of the current readings by mail or FTP.
#include "core/protocol/CmdCURP.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SendingRules.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

// Serial 0 goes to the base, so target and targetCopy both start at 0.
CmdCURP::CmdCURP(std::string commandName) : CmdBase(0, std::move(commandName)) {}

// Encodes whatever request holds at that moment. A successful run replaces request with the
// reply's entries, so a command that is run again needs its settings made anew first.
int CmdCURP::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdCURP::SetENABLE(std::int32_t yes) {
    return sending::SetENABLE(*this, yes);
}

// The longest interval is one day: 24 × 60 = 1440 minutes.
int CmdCURP::SetINT(std::int32_t minutes) {
    return sending::SetINT(*this, minutes, 1, 1440);
}

int CmdCURP::SetROUTE(std::int32_t value) {
    return sending::SetROUTE(*this, value, 2);
}

int CmdCURP::SetTO1(std::string_view text) {
    return sending::SetTO1(*this, text);
}

int CmdCURP::SetSBJ(std::string_view text) {
    return sending::SetSBJ(*this, text);
}

int CmdCURP::SetATTACH(std::string_view text) {
    return sending::SetATTACH(*this, text);
}

int CmdCURP::SetBIND(std::int32_t value) {
    return setters::SetNumberInRange(*this, "BIND", value, 0, 1, 1, 1);
}

int CmdCURP::SetFNAME(std::string_view text) {
    return sending::SetFNAME(*this, text);
}

int CmdCURP::SetDIR(std::string_view text) {
    return sending::SetDIR(*this, text);
}

// The name reaches CmdBase through the constructor that CmdClone inherits from CmdCURP.
CmdWCURP::CmdWCURP() : CmdClone(std::string("WCURP")) {}

}  // namespace vonnet
