// WWARP: monitoring of warnings and where the warnings are sent.
#include "core/protocol/CmdWARP.h"

#include <cstddef>
#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SendingRules.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

namespace {
// Limit given to the setters of TO2, TO3, TO4 and BODY. TO1 and SBJ go through the sending rules
// without it, so changing it here does not move their limit.
constexpr std::size_t kTextBytes = 64;
}  // namespace

CmdWARP::CmdWARP(std::string commandName) : CmdBase(0, std::move(commandName)) {}

// The phase is ignored: each call encodes the name and request as they stand, so all setters must
// have run before it.
int CmdWARP::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdWARP::SetENABLE(std::int32_t yes) {
    return sending::SetENABLE(*this, yes);
}

// 1440 minutes are 24 hours, so the longest interval is one day; 1441 gives 1.
int CmdWARP::SetINT(std::int32_t minutes) {
    return sending::SetINT(*this, minutes, 0, 1440);
}

// The 2 is the highest route accepted, not a result code.
int CmdWARP::SetROUTE(std::int32_t value) {
    return sending::SetROUTE(*this, value, 2);
}

int CmdWARP::SetTO1(std::string_view text) {
    return sending::SetTO1(*this, text);
}

int CmdWARP::SetTO2(std::string_view text) {
    return setters::SetTextAtMost(*this, "TO2", text, kTextBytes);
}

int CmdWARP::SetTO3(std::string_view text) {
    return setters::SetTextAtMost(*this, "TO3", text, kTextBytes);
}

int CmdWARP::SetTO4(std::string_view text) {
    return setters::SetTextAtMost(*this, "TO4", text, kTextBytes);
}

int CmdWARP::SetSBJ(std::string_view text) {
    return sending::SetSBJ(*this, text);
}

int CmdWARP::SetBODY(std::string_view text) {
    return setters::SetTextAtMost(*this, "BODY", text, kTextBytes);
}

// No range is passed here or for the other bit sets: a set with its top bit on is negative as a
// 32-bit number and must still be accepted.
int CmdWARP::SetFN1(std::int32_t bits) {
    return setters::SetNumber(*this, "FN1", bits);
}

int CmdWARP::SetFN2(std::int32_t bits) {
    return setters::SetNumber(*this, "FN2", bits);
}

int CmdWARP::SetFN3(std::int32_t bits) {
    return setters::SetNumber(*this, "FN3", bits);
}

int CmdWARP::SetFN4(std::int32_t bits) {
    return setters::SetNumber(*this, "FN4", bits);
}

int CmdWARP::SetEXT(std::int32_t bits) {
    return setters::SetNumber(*this, "EXT", bits);
}

// The base class's constructor is protected, so a command is created through a derived class like
// this one, which fixes the name placed in the frame.
CmdWWARP::CmdWWARP() : CmdClone(std::string("WWARP")) {}

}  // namespace vonnet
