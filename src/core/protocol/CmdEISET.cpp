// EISET: reading a remote unit's data block over the optical port.
#include "core/protocol/CmdEISET.h"

#include <string>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

CmdEISET::CmdEISET(std::uint32_t baseSerial) : CmdClone(baseSerial, std::string("EISET")) {}

int CmdEISET::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdEISET::SetACT(std::int32_t value) {
    return setters::SetNumber(*this, "ACT", value);
}

Bytes CmdEISET::GetDATA() const {
    const auto found = request.find("DATA");
    if (found == request.end()) {
        return {};
    }
    return Bytes(found->second.begin(), found->second.end());
}

}  // namespace vonnet
