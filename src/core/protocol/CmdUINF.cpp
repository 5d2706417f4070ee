// WUINF: the base unit's name, description and temperature unit.
#include "core/protocol/CmdUINF.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

// Takes name, description and unit into request through checking setters and encodes them as one
// WUINF frame.
CmdUINF::CmdUINF(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdUINF::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdUINF::SetNAME(std::string_view text) {
    return setters::SetTextRequired(*this, "NAME", text, 32);
}

int CmdUINF::SetDESC(std::string_view text) {
    return setters::SetTextAtMost(*this, "DESC", text, 64);
}

int CmdUINF::SetUNITS(std::int32_t value) {
    // The arguments after the value are lowest, highest, result below and result above, so a value
    // of 2 answers 2.
    return setters::SetNumberInRange(*this, "UNITS", value, 0, 1, 1, 2);
}

CmdWUINF::CmdWUINF() : CmdClone(std::string("WUINF")) {}

}  // namespace vonnet
