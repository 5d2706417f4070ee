// The base behaviour of every device command.
#include "core/protocol/CmdBase.h"

#include <utility>

namespace vonnet {

namespace {
constexpr std::string_view kStatusKey = "STATUS";
constexpr int kNoFollowUp = 3;
constexpr int kDefaultTimeout = 5;
}  // namespace

CmdBase::CmdBase(std::uint32_t targetSerial, std::string commandName)
    : name(std::move(commandName)), target(targetSerial), targetCopy(targetSerial) {}

CmdBase::~CmdBase() = default;

std::shared_ptr<CmdBase> CmdBase::Clone() const {
    return std::make_shared<CmdBase>(*this);
}

std::string CmdBase::GetName() const {
    return name;
}

int CmdBase::Prepare() {
    return 0;
}

int CmdBase::BuildRequest(int /*step*/, Bytes& frame) {
    frame = EncodeFrame(name, ParamMap{});
    return 0;
}

int CmdBase::BuildCancel(int /*step*/, Bytes& frame) {
    frame.clear();
    return 0;
}

int CmdBase::GetFollowUpMode() {
    return kNoFollowUp;
}

int CmdBase::ParseResponse(int /*step*/, ByteView reply) {
    Bytes payload;
    if (const int e = ExtractPayload(reply, payload); e != 0) {
        return e;
    }
    DecodedPayload decoded;
    if (const int e = DecodePayload(payload, decoded); e != 0) {
        return e;
    }
    // The reply is taken as a whole once it decoded, even when STATUS is missing or short:
    // response shows what the unit said, status and detail keep the last readable answer.
    response = std::move(decoded.entries);
    const auto found = response.find(kStatusKey);
    if (found == response.end()) {
        return kFrameNoStatus;
    }
    return DecodeStatus(found->second, status, detail);
}

int CmdBase::CheckStatus(int /*step*/) {
    if (detail != 0) {
        return kStatusRefused;
    }
    request = response;
    return 0;
}

int CmdBase::Complete() {
    request = response;
    return 0;
}

int CmdBase::GetTimeout(int /*step*/) {
    return kDefaultTimeout;
}

int CmdBase::GetPollInterval() {
    return 0;
}

int CmdBase::NeedsPoll() {
    return 0;
}

void CmdBase::SetValue(std::string_view key, std::string_view value) {
    request.insert_or_assign(std::string(key), std::string(value));
}

int CmdBase::GetValue(std::string_view key, std::string& value) const {
    const auto found = request.find(key);
    if (found == request.end()) {
        return 1;
    }
    value = found->second;
    return 0;
}

bool CmdBase::HasValue(std::string_view key) const {
    return request.find(key) != request.end();
}

}  // namespace vonnet
