// WSUCP and its probe RSUCP: automatic sending of recorded data.
#include "core/protocol/CmdSUCP.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SendingRules.h"

namespace vonnet {

// Gathers the automatic sending settings in request through the rules of the sending namespace and
// encodes them as a WSUCP frame. RSUCP shares the setters but leaves request out of its own frame.
CmdSUCP::CmdSUCP(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdSUCP::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdSUCP::SetENABLE(std::int32_t yes) {
    return sending::SetENABLE(*this, yes);
}

int CmdSUCP::SetROUTE(std::int32_t value) {
    return sending::SetROUTE(*this, value, 1);
}

int CmdSUCP::SetTO1(std::string_view text) {
    return sending::SetTO1(*this, text);
}

int CmdSUCP::SetSBJ(std::string_view text) {
    return sending::SetSBJ(*this, text);
}

int CmdSUCP::SetATTACH(std::string_view text) {
    return sending::SetATTACH(*this, text);
}

int CmdSUCP::SetFNAME(std::string_view text) {
    return sending::SetFNAME(*this, text);
}

int CmdSUCP::SetDIR(std::string_view text) {
    return sending::SetDIR(*this, text);
}

CmdWSUCP::CmdWSUCP() : CmdClone(std::string("WSUCP")) {}

CmdRSUCP::CmdRSUCP() : CmdClone(std::string("RSUCP")) {}

int CmdRSUCP::BuildRequest(int phase, Bytes& frame) {
    // Goes past CmdSUCP's version, which would encode request: after a completed run that map
    // holds the reply's entries, and they would be sent as keys.
    return CmdBase::BuildRequest(phase, frame);
}

}  // namespace vonnet
