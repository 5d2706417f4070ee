// WWLAN: channel, SSID and security of the base unit's wireless LAN.
#include "core/protocol/CmdWLAN.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

CmdWLAN::CmdWLAN(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdWLAN::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

// The last two arguments are the results for a value below and above the range: -1 gives 1 and 14
// gives 2.
int CmdWLAN::SetCH(std::int32_t value) {
    return setters::SetNumberInRange(*this, "CH", value, 0, 13, 1, 2);
}

int CmdWLAN::SetSSID(std::string_view text) {
    return setters::SetTextAtMost(*this, "SSID", text, 32);
}

int CmdWLAN::SetSEC(std::int32_t value) {
    return setters::SetNumberInRange(*this, "SEC", value, 0, 4, 1, 2);
}

// Unlike the SSID, a key may not be empty: no text gives 1, and 27 bytes give 2.
int CmdWLAN::SetWEP(std::string_view text) {
    return setters::SetTextRequired(*this, "WEP", text, 26);
}

// Same rule as for WEP with a longer limit: 64 bytes pass, 65 give 2.
int CmdWLAN::SetPSK(std::string_view text) {
    return setters::SetTextRequired(*this, "PSK", text, 64);
}

CmdWWLAN::CmdWWLAN() : CmdClone(std::string("WWLAN")) {}

}  // namespace vonnet
