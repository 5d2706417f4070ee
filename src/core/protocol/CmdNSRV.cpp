// WNSRV: the mail, FTP, SNTP servers and ports the base unit talks to.
#include "core/protocol/CmdNSRV.h"

#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

namespace {
// Collects mail, FTP, time server and port settings in request, one key per setter, and encodes
// the map into a single WNSRV frame. The setters hand their value to shared helpers and pass the
// helper's result on, so a caller learns of a refused value from that result. Nothing here ties
// the keys together: the setters may be called in any order before the run, and a completed run
// leaves the reply's entries in request.
constexpr std::size_t kTextBytes = 64;
}  // namespace

CmdNSRV::CmdNSRV(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdNSRV::BuildRequest(int /*phase*/, Bytes& frame) {
    // The phase plays no part: the frame depends on the name and on what request holds at this
    // moment.
    return EncodeRequest(name, request, frame);
}

int CmdNSRV::SetSMTPSV(std::string_view text) {
    // An empty text is within the limit, unlike in the address setters of CmdNETP, which answer 1
    // to it.
    return setters::SetTextAtMost(*this, "SMTPSV", text, kTextBytes);
}

int CmdNSRV::SetSMTPPT(std::int32_t value) {
    // The number has no range here, so limits such as 65535 for a port are left to the caller.
    return setters::SetNumber(*this, "SMTPPT", value);
}

int CmdNSRV::SetFROM(std::string_view text) {
    return setters::SetTextAtMost(*this, "FROM", text, kTextBytes);
}

int CmdNSRV::SetDESCF(std::string_view text) {
    return setters::SetTextAtMost(*this, "DESCF", text, kTextBytes);
}

int CmdNSRV::SetAUTHEN(std::int32_t yes) {
    return setters::SetYesNo(*this, "AUTHEN", yes);
}

int CmdNSRV::SetAUTHID(std::string_view text) {
    return setters::SetTextAtMost(*this, "AUTHID", text, kTextBytes);
}

int CmdNSRV::SetAUTHPW(std::string_view text) {
    return setters::SetTextAtMost(*this, "AUTHPW", text, kTextBytes);
}

int CmdNSRV::SetBEFORE(std::int32_t yes) {
    return setters::SetYesNo(*this, "BEFORE", yes);
}

int CmdNSRV::SetPOPSV(std::string_view text) {
    return setters::SetTextAtMost(*this, "POPSV", text, kTextBytes);
}

int CmdNSRV::SetPOPID(std::string_view text) {
    return setters::SetTextAtMost(*this, "POPID", text, kTextBytes);
}

int CmdNSRV::SetPOPPW(std::string_view text) {
    return setters::SetTextAtMost(*this, "POPPW", text, kTextBytes);
}

int CmdNSRV::SetPOPPT(std::int32_t value) {
    return setters::SetNumber(*this, "POPPT", value);
}

int CmdNSRV::SetFTPSV(std::string_view text) {
    return setters::SetTextAtMost(*this, "FTPSV", text, kTextBytes);
}

int CmdNSRV::SetFTPID(std::string_view text) {
    return setters::SetTextAtMost(*this, "FTPID", text, kTextBytes);
}

int CmdNSRV::SetFTPPW(std::string_view text) {
    return setters::SetTextAtMost(*this, "FTPPW", text, kTextBytes);
}

int CmdNSRV::SetFTPPT(std::int32_t value) {
    return setters::SetNumber(*this, "FTPPT", value);
}

int CmdNSRV::SetPASV(std::int32_t yes) {
    return setters::SetYesNo(*this, "PASV", yes);
}

int CmdNSRV::SetSNTP1(std::string_view text) {
    return setters::SetTextAtMost(*this, "SNTP1", text, kTextBytes);
}

int CmdNSRV::SetSNTP2(std::string_view text) {
    return setters::SetTextAtMost(*this, "SNTP2", text, kTextBytes);
}

int CmdNSRV::SetSOCPT(std::int32_t value) {
    return setters::SetNumber(*this, "SOCPT", value);
}

int CmdNSRV::SetUDPPT(std::int32_t value) {
    return setters::SetNumber(*this, "UDPPT", value);
}

int CmdNSRV::SetRESPT(std::int32_t value) {
    return setters::SetNumber(*this, "RESPT", value);
}

// This name is the one BuildRequest encodes together with the entries.
CmdWNSRV::CmdWNSRV() : CmdClone(std::string("WNSRV")) {}

}  // namespace vonnet
