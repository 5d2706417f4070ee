// WNETP: DHCP, addresses and password of the base unit's network connection.
#include "core/protocol/CmdNETP.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {
// Puts checked network settings into request, which BuildRequest encodes as it stands into one
// WNETP frame. A completed run leaves the reply's entries there, so set the values again before
// another run.
constexpr std::size_t kAddressBytes = 15;
constexpr std::size_t kPasswordMinBytes = 6;
constexpr std::size_t kPasswordMaxBytes = 64;
}  // namespace

CmdNETP::CmdNETP(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdNETP::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdNETP::SetDHCP(std::int32_t value) {
    // The last four arguments are the range 0 to 1 and the results below and above it, so -1
    // answers 1 and 2 answers 2.
    return setters::SetNumberInRange(*this, "DHCP", value, 0, 1, 1, 2);
}

int CmdNETP::SetIP(std::string_view text) {
    return setters::SetTextRequired(*this, "IP", text, kAddressBytes);
}

int CmdNETP::SetMASK(std::string_view text) {
    return setters::SetTextRequired(*this, "MASK", text, kAddressBytes);
}

int CmdNETP::SetGW(std::string_view text) {
    return setters::SetTextRequired(*this, "GW", text, kAddressBytes);
}

int CmdNETP::SetDNS1(std::string_view text) {
    return setters::SetTextRequired(*this, "DNS1", text, kAddressBytes);
}

int CmdNETP::SetDNS2(std::string_view text) {
    return setters::SetTextRequired(*this, "DNS2", text, kAddressBytes);
}

int CmdNETP::SetPW(std::string_view text) {
    std::string bytes = ToCp932(text);
    // An empty text is also shorter than 6 bytes, so this test must stay first for it to answer 1
    // and not 2.
    if (bytes.empty()) {
        return 1;
    }
    if (bytes.size() < kPasswordMinBytes) {
        return 2;
    }
    if (bytes.size() > kPasswordMaxBytes) {
        return 3;
    }
    SetValue("PW", bytes);
    return 0;
}

CmdWNETP::CmdWNETP() : CmdClone(std::string("WNETP")) {}

}  // namespace vonnet
