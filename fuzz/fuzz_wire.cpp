// Feeds arbitrary bytes to the daemon's wire protocol: the whole input as one message body,
// and the input as the byte stream of a connection, read message by message through a
// socket pair as the clients read it, and put together from pieces of any size as the
// daemon does. A body that decodes holds only fields within their bounds and encodes back to
// the very same bytes; no body is both a request and a reply; the stream gives exactly the
// messages its length prefixes frame, and ends as the bytes say it ends (a length out of
// bounds fails, a message cut short is a hang-up or still incomplete); the room held for a
// body grows with the bytes that came, not with the length announced.

#include <sys/socket.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "FuzzCheck.h"
#include "emulator/posix/UnixSocket.h"
#include "emulator/wire/MessageAssembler.h"
#include "emulator/wire/MessageStream.h"
#include "emulator/wire/WireProtocol.h"

namespace {

namespace wire = vonnet::emu::wire;
namespace posix = vonnet::emu::posix;
using wire::MessageType;

// The stream part stays below what a socket buffer holds, so that writing it whole before
// reading never blocks.
constexpr std::size_t kMaxStreamBytes = 64 * 1024;

void CheckRequest(const wire::Request& request, vonnet::ByteView body) {
    FUZZ_CHECK(wire::IsRequest(request.type));
    FUZZ_CHECK(!wire::IsRequest(wire::ReplyTypeOf(request.type)));
    FUZZ_CHECK(request.frame.size() <= wire::kMaxFrameBytes);
    FUZZ_CHECK(request.model.size() <= wire::kMaxModelBytes);
    FUZZ_CHECK(request.args.size() <= wire::kMaxArgs);
    for (const std::string& arg : request.args) {
        FUZZ_CHECK(arg.size() <= wire::kMaxArgBytes);
    }
    const vonnet::Bytes encoded = wire::EncodeRequest(request);
    FUZZ_CHECK(encoded.size() == body.size() &&
               std::equal(encoded.begin(), encoded.end(), body.begin()));
}

void CheckReply(const wire::Reply& reply, vonnet::ByteView body) {
    FUZZ_CHECK(!wire::IsRequest(reply.type));
    FUZZ_CHECK(reply.serials.size() <= wire::kMaxSerials);
    FUZZ_CHECK(reply.frame.size() <= wire::kMaxFrameBytes);
    FUZZ_CHECK(reply.text.size() <= wire::kMaxTextBytes);
    FUZZ_CHECK(reply.units.size() <= wire::kMaxUnits);
    for (const wire::UnitEntry& unit : reply.units) {
        FUZZ_CHECK(unit.model.size() <= wire::kMaxModelBytes);
    }
    FUZZ_CHECK(static_cast<std::uint8_t>(reply.status) <=
               static_cast<std::uint8_t>(wire::OutcomeStatus::kUsage));
    const vonnet::Bytes encoded = wire::EncodeReply(reply);
    FUZZ_CHECK(encoded.size() == body.size() &&
               std::equal(encoded.begin(), encoded.end(), body.begin()));
}

void CheckBody(vonnet::ByteView body) {
    const std::optional<wire::Request> request = wire::DecodeRequest(body);
    const std::optional<wire::Reply> reply = wire::DecodeReply(body);
    FUZZ_CHECK(!(request && reply));
    if (request) {
        CheckRequest(*request, body);
    }
    if (reply) {
        CheckReply(*reply, body);
    }
    if (request || reply) {
        FUZZ_CHECK(body.size() >= 2 && body[0] == wire::kWireVersion);
    }
}

std::uint32_t LittleEndian32(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} | (std::uint32_t{bytes[1]} << 8) |
           (std::uint32_t{bytes[2]} << 16) | (std::uint32_t{bytes[3]} << 24);
}

// Reads the stream as a peer of the daemon does, comparing each message with where the
// length prefixes put it.
void CheckStream(vonnet::ByteView stream) {
    int fds[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
        return;
    }
    posix::UnixSocket writer{posix::FileDescriptor(fds[0])};
    const posix::UnixSocket reader{posix::FileDescriptor(fds[1])};
    FUZZ_CHECK(writer.WriteAll(stream, posix::DeadlineIn(std::chrono::seconds(5))) ==
               posix::IoResult::kOk);
    writer.Close();

    std::size_t at = 0;
    for (;;) {
        vonnet::Bytes body;
        const posix::IoResult result =
            wire::ReadMessage(reader, body, posix::DeadlineIn(std::chrono::seconds(5)));
        if (stream.size() - at < 4) {
            FUZZ_CHECK(result == posix::IoResult::kClosed);
            return;
        }
        const std::uint32_t length = LittleEndian32(stream.data() + at);
        if (length == 0 || length > wire::kMaxMessageBytes) {
            FUZZ_CHECK(result == posix::IoResult::kFailed);
            return;
        }
        if (stream.size() - at - 4 < length) {
            FUZZ_CHECK(result == posix::IoResult::kClosed);
            return;
        }
        FUZZ_CHECK(result == posix::IoResult::kOk);
        const vonnet::ByteView expected = stream.subspan(at + 4, length);
        FUZZ_CHECK(body.size() == expected.size() &&
                   std::equal(body.begin(), body.end(), expected.begin()));
        CheckBody(body);
        at += 4 + length;
    }
}

// Where the length prefixes say the messages lie; the end says why the stream stops.
struct Framing {
    std::vector<vonnet::ByteView> bodies;
    bool malformed = false;  // a length of 0 or above the bound
};

Framing FramingOf(vonnet::ByteView stream) {
    Framing framing;
    std::size_t at = 0;
    while (stream.size() - at >= 4) {
        const std::uint32_t length = LittleEndian32(stream.data() + at);
        if (length == 0 || length > wire::kMaxMessageBytes) {
            framing.malformed = true;
            break;
        }
        if (stream.size() - at - 4 < length) {
            break;
        }
        framing.bodies.push_back(stream.subspan(at + 4, length));
        at += 4 + length;
    }
    return framing;
}

// The stream in pieces of 1 to 64 bytes, as reads from a socket may give it.
void CheckAssembler(vonnet::ByteView stream) {
    const Framing framing = FramingOf(stream);
    wire::MessageAssembler assembler;
    std::size_t next = 0;
    std::size_t bodyBytes = 0;  // of the message in progress
    std::uint32_t cut = static_cast<std::uint32_t>(stream.size()) * 2654435761u | 1u;
    for (std::size_t at = 0; at < stream.size();) {
        cut ^= cut << 13;
        cut ^= cut >> 17;
        cut ^= cut << 5;
        vonnet::ByteView piece =
            stream.subspan(at, std::min<std::size_t>(stream.size() - at, 1 + cut % 64));
        while (!piece.empty()) {
            FUZZ_CHECK(assembler.progress() == wire::MessageAssembler::Progress::kIncomplete);
            const std::size_t wanted = assembler.Wanted();
            FUZZ_CHECK(wanted >= 1);
            const std::size_t taken = assembler.Take(piece);
            // The prefix and then the body in one call; never a byte of the next message
            // (the bodies are compared below).
            FUZZ_CHECK(taken >= 1 && taken <= piece.size());
            FUZZ_CHECK(assembler.started());
            piece = piece.subspan(taken);
            at += taken;
            if (assembler.progress() == wire::MessageAssembler::Progress::kMalformed) {
                FUZZ_CHECK(framing.malformed && next == framing.bodies.size());
                FUZZ_CHECK(assembler.Wanted() == 0 && assembler.Take(piece) == 0);
                return;
            }
            if (assembler.progress() == wire::MessageAssembler::Progress::kComplete) {
                FUZZ_CHECK(next < framing.bodies.size() && assembler.Wanted() == 0);
                const vonnet::Bytes body = assembler.TakeBody();
                const vonnet::ByteView expected = framing.bodies[next++];
                FUZZ_CHECK(body.size() == expected.size() &&
                           std::equal(body.begin(), body.end(), expected.begin()));
                FUZZ_CHECK(!assembler.started());
                bodyBytes = 0;
                continue;
            }
            // Incomplete: room for what came (prefix bytes counted too), never for the
            // whole of a length announced.
            bodyBytes += taken;
            FUZZ_CHECK(assembler.capacity() <= 2 * bodyBytes + 4096);
        }
    }
    // The stream ended: every whole message came out, and what follows is incomplete.
    FUZZ_CHECK(next == framing.bodies.size() && !framing.malformed);
    FUZZ_CHECK(assembler.progress() == wire::MessageAssembler::Progress::kIncomplete);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vonnet::ByteView input(data, size);
    CheckBody(input);
    CheckStream(input.first(std::min(size, kMaxStreamBytes)));
    CheckAssembler(input);
    return 0;
}
