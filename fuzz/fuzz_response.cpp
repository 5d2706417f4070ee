// Feeds arbitrary bytes to the reply decoding. A reply that decodes must agree with the
// command's own decoding, and its entries, encoded again as a request frame, must decode to
// the very same name and entries.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/protocol/CmdBase.h"
#include "core/protocol/Frame.h"

namespace {

void Check(bool condition) {
    if (!condition) {
        __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vonnet::ByteView reply(data, size);

    // A command that has answered once before, so that a refused reply has something to
    // leave alone.
    vonnet::CmdBase cmd(0x00C80001u, "RSETF");
    const vonnet::ParamMap before{{"STATUS", "0002 0003"}, {"OLD", "x"}};
    const vonnet::ParamMap request{{"OFFSET", "0"}, {"SIZE", "2048"}};
    cmd.response = before;
    cmd.request = request;
    cmd.status = 2;
    cmd.detail = 3;
    const int parsed = cmd.ParseResponse(4, reply);
    Check(cmd.request == request);

    vonnet::Bytes payload;
    const int extracted = vonnet::ExtractPayload(reply, payload);
    if (extracted != 0) {
        Check(parsed == extracted);
        Check(cmd.response == before && cmd.status == 2 && cmd.detail == 3);
        return 0;
    }
    vonnet::DecodedPayload decoded;
    const int decodedCode = vonnet::DecodePayload(payload, decoded);
    if (decodedCode != 0) {
        Check(parsed == decodedCode);
        Check(cmd.response == before && cmd.status == 2 && cmd.detail == 3);
        return 0;
    }

    Check(cmd.response == decoded.entries);
    const auto status = decoded.entries.find("STATUS");
    if (status == decoded.entries.end()) {
        Check(parsed == vonnet::kFrameNoStatus && cmd.status == 2 && cmd.detail == 3);
    } else if (status->second.size() < 9) {
        Check(parsed == vonnet::kStatusTooShort && cmd.status == 2 && cmd.detail == 3);
    } else {
        std::uint16_t number = 0;
        std::uint16_t detail = 0;
        Check(vonnet::DecodeStatus(status->second, number, detail) == 0);
        Check(parsed == 0 && cmd.status == number && cmd.detail == detail);
    }

    // Repeated keys collapse, so the encoding is never longer than the payload it came from;
    // a payload of a four-byte kind may still be too long for a request frame.
    const vonnet::Bytes frame = vonnet::EncodeFrame(decoded.name, decoded.entries);
    if (frame.empty()) {
        Check(payload.size() > vonnet::kMaxFramePayload);
        return 0;
    }
    vonnet::Bytes again;
    Check(vonnet::ExtractPayload(frame, again) == 0);
    vonnet::DecodedPayload redecoded;
    Check(vonnet::DecodePayload(again, redecoded) == 0);
    Check(redecoded.name == decoded.name && redecoded.entries == decoded.entries);
    Check(vonnet::EncodeFrame(redecoded.name, redecoded.entries) == frame);
    return 0;
}
