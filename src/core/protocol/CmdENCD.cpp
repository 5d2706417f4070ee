// WENCD and its probe RENCD: the character encodings of mail and FTP file names.
#include "core/protocol/CmdENCD.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

CmdENCD::CmdENCD(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdENCD::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdENCD::SetMAIL(std::int32_t code) {
    return setters::SetNumber(*this, "MAIL", code);
}

int CmdENCD::SetFTP(std::int32_t code) {
    return setters::SetNumber(*this, "FTP", code);
}

CmdWENCD::CmdWENCD() : CmdClone(std::string("WENCD")) {}

CmdRENCD::CmdRENCD() : CmdClone(std::string("RENCD")) {}

int CmdRENCD::BuildRequest(int phase, Bytes& frame) {
    return CmdBase::BuildRequest(phase, frame);
}

}  // namespace vonnet
