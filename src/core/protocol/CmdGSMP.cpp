// WGSMP: SMS numbers, SMS commands and GPS of a base unit with mobile data.
#include "core/protocol/CmdGSMP.h"

#include <algorithm>
#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {

// Fills request with the entries of a WGSMP command through setters, then encodes the whole map
// into one frame when a run calls BuildRequest. Set the entries before each run, since a completed
// run leaves the reply's entries in request.
constexpr std::size_t kSmsNumberBytes = 16;
constexpr std::size_t kSmsPasswordBytes = 4;

bool IsAsciiLetterOrDigit(unsigned char byte) {
    return (byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
           (byte >= 'a' && byte <= 'z');
}

}  // namespace

CmdGSMP::CmdGSMP(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdGSMP::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdGSMP::SetSMS1(std::string_view text) {
    return setters::SetTextAtMost(*this, "SMS1", text, kSmsNumberBytes);
}

int CmdGSMP::SetSMS2(std::string_view text) {
    return setters::SetTextAtMost(*this, "SMS2", text, kSmsNumberBytes);
}

int CmdGSMP::SetSMSEN(std::int32_t yes) {
    return setters::SetYesNo(*this, "SMSEN", yes);
}

int CmdGSMP::SetSMSPW(std::string_view text) {
    // The length counts converted bytes, so two double-byte characters make 4 and get as far as
    // the next test.
    const std::string bytes = ToCp932(text);
    if (bytes.size() != kSmsPasswordBytes) {
        return 1;
    }
    const auto isLead = [](char c) { return IsCp932LeadByte(static_cast<unsigned char>(c)); };
    // Has to come before the letter test: a lead byte is no ASCII letter or digit either, so the
    // other order would answer 3 instead of 2.
    if (std::any_of(bytes.begin(), bytes.end(), isLead)) {
        return 2;
    }
    const auto isAlnum = [](char c) { return IsAsciiLetterOrDigit(static_cast<unsigned char>(c)); };
    if (!std::all_of(bytes.begin(), bytes.end(), isAlnum)) {
        return 3;
    }
    SetValue("SMSPW", bytes);
    return 0;
}

int CmdGSMP::SetGPS(std::int32_t yes) {
    return setters::SetYesNo(*this, "GPS", yes);
}

CmdWGSMP::CmdWGSMP() : CmdClone(std::string("WGSMP")) {}

}  // namespace vonnet
