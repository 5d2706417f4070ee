// EAPNS: the access point settings, polled until the unit has taken them.
#include "core/protocol/CmdEAPNS.h"

#include <cstddef>
#include <string>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

namespace {
constexpr std::size_t kTextBytes = 32;
constexpr int kApnTimeout = 60;
// Must not be 0: the executor starts polling only on a non-zero interval.
constexpr int kApnPollMs = 1;
}  // namespace

CmdEAPNS::CmdEAPNS() : CmdClone(0, std::string("EAPNS")) {}

int CmdEAPNS::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

// The base rule would refuse a unit still at work: status 3 with detail 90 gives 3 × 10000 + 90 =
// 30090, and that detail is not 0. Until 30000 arrives, request keeps the settings, since each
// repeated exchange encodes them again.
int CmdEAPNS::CheckStatus(int /*phase*/) {
    const std::int32_t result = resultCode();
    if (result == kApnDone) {
        request = response;
    }
    return result == kApnDone || result == kApnWorking ? 0 : kStatusRefused;
}

// The executor also derives its polling deadline from this value, not just the wait for one reply.
int CmdEAPNS::GetTimeout(int /*phase*/) {
    return kApnTimeout;
}

int CmdEAPNS::GetPollInterval() {
    return resultCode() != kApnDone ? kApnPollMs : 0;
}

// Asked after CheckStatus has accepted the reply: 30090 repeats the exchange, 30000 ends the loop.
int CmdEAPNS::NeedsPoll() {
    return resultCode() == kApnWorking ? 1 : 0;
}

int CmdEAPNS::SetAPNAME(std::string_view text) {
    return setters::SetTextAtMost(*this, "APNAME", text, kTextBytes);
}

int CmdEAPNS::SetAPID(std::string_view text) {
    return setters::SetTextAtMost(*this, "APID", text, kTextBytes);
}

int CmdEAPNS::SetAPPW(std::string_view text) {
    return setters::SetTextAtMost(*this, "APPW", text, kTextBytes);
}

int CmdEAPNS::SetAUTH(std::int32_t value) {
    return setters::SetNumber(*this, "AUTH", value);
}

}  // namespace vonnet
