// EIREG: writing a remote unit's registration over the optical port.
#include "core/protocol/CmdEIREG.h"

#include <cstddef>
#include <string>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {
// The name field of the remote unit's block.
constexpr std::size_t kNameBytes = 8;
}  // namespace

CmdEIREG::CmdEIREG(std::uint32_t baseSerial) : CmdClone(baseSerial, std::string("EIREG")) {}

int CmdEIREG::BuildRequest(int /*phase*/, Bytes& frame) {
    SetValue("BAND", setters::DecimalText(band));
    return EncodeRequest(name, request, frame);
}

int CmdEIREG::SetID(ByteView id) {
    SetValue("ID", std::string(id.begin(), id.end()));
    return 0;
}

int CmdEIREG::SetNAME(std::string_view text) {
    std::string bytes = ToCp932(text);
    if (bytes.size() > kNameBytes) {
        return 1;
    }
    bytes.resize(kNameBytes, '\0');
    SetValue("NAME", bytes);
    return 0;
}

int CmdEIREG::SetNUM(std::int32_t value) {
    return setters::SetNumberInRange(*this, "NUM", value, 0, 250, 1, 1);
}

int CmdEIREG::SetCH(std::int32_t value) {
    return setters::SetNumberInRange(*this, "CH", value, 0, 255, 1, 1);
}

}  // namespace vonnet
