// The messages between the emulator's daemon and its clients (the USB library and the
// control commands of vonnet-emu), carried over the daemon's Unix socket.
//
// Framing. Every message is a 4-byte little-endian length followed by that many bytes of
// body; a length of 0 or above kMaxMessageBytes ends the connection. A body is
//     version (1 byte, kWireVersion)  type (1 byte, MessageType)  fields of the type
// where u8, u32 and i32 are little-endian, "bytes" and "text" are a u32 length and then
// the bytes, "texts" is a u32 count and then that many texts, "serials" a u32 count and
// then that many u32. Every count and length is bounded (the limits below); a body with a
// field out of bounds, cut short or followed by extra bytes is malformed, and the receiver
// drops the connection.
//
// Exchange. The client sends one request and reads one reply, in turn, for as long as it
// keeps the connection. The exception is Trace: it is answered by TraceLine messages, and
// by TraceEnd once the recent lines are out, unless it asked to follow, in which case lines
// keep coming until either side hangs up.
//
// Refused. A daemon that has no slot for a client sends it one Refused message (text: why,
// for the user) unasked, in place of any reply, and hangs up. The client finds it waiting
// when it reads its reply, or when its request could no longer be sent.
//
//   request       fields                                    reply
//   ListFamily    u32 selector, i32 flag                    Serials
//   Open          u32 serial                                Result
//   Close         u32 serial                                Result
//   Clear         u32 serial, i32 direction                 Result
//   Send          u32 serial, bytes frame                   Result
//   Receive       u32 serial, u32 capacity, i32 timeout     Received: i32 result, bytes reply
//   Plug          text model, u8 has serial, u32 serial,    Plugged: u8 status, u32 serial,
//                 texts options, u32 after                           text error
//   Unplug        u32 serial, u32 after                     Outcome: u8 status, text
//   List          -                                         Units: u32 count, then per unit
//                                                             u32 serial, text model, u8 open
//   Dump          u32 serial, u8 json, u8 show secrets      Outcome (text: the dump)
//   Fault         u32 serial, texts args                    Outcome
//   Trace         u8 follow                                 TraceLine: text ... TraceEnd
//   Stop          -                                         Outcome; then the daemon stops
//
// Result and Received carry the library's results (0, a count, or a negative failure);
// Outcome and Plugged a status of OutcomeStatus with the error text or the output.
// "after" is how long the daemon waits before it plugs or pulls out the unit, in
// milliseconds (0: at once); Plugged answers a plug that waits with the serial number the
// unit is to have.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/text/Bytes.h"

namespace vonnet::emu::wire {

inline constexpr std::uint8_t kWireVersion = 1;

inline constexpr std::size_t kMaxMessageBytes = 2 * 1024 * 1024;
inline constexpr std::size_t kMaxFrameBytes = 65536;       // a request or reply frame
inline constexpr std::size_t kMaxTextBytes = 1024 * 1024;  // a dump, an error, a trace line
inline constexpr std::size_t kMaxArgs = 32;
inline constexpr std::size_t kMaxArgBytes = 4096;
inline constexpr std::size_t kMaxModelBytes = 32;
inline constexpr std::size_t kMaxSerials = 256;  // as many as a listing can hand back
inline constexpr std::size_t kMaxUnits = 256;    // units one daemon holds
inline constexpr std::uint32_t kMaxWaitMilliseconds = 60 * 60 * 1000;  // "after": an hour

enum class MessageType : std::uint8_t {
    kListFamily = 1,
    kOpen = 2,
    kClose = 3,
    kClear = 4,
    kSend = 5,
    kReceive = 6,
    kPlug = 10,
    kUnplug = 11,
    kList = 12,
    kDump = 13,
    kFault = 14,
    kTrace = 15,
    kStop = 16,

    kResult = 100,
    kSerials = 101,
    kReceived = 102,
    kOutcome = 103,
    kPlugged = 104,
    kUnits = 105,
    kTraceLine = 106,
    kTraceEnd = 107,
    kRefused = 120,  // answers whatever was sent: text
};

// The same numbers as vonnet-emu's exit statuses.
enum class OutcomeStatus : std::uint8_t {
    kOk = 0,
    kFailed = 1,  // the daemon could not do it (no such unit, serial in use...)
    kUsage = 2,   // the request itself was wrong (an unknown model, option or fault)
};

// One request; only the fields of its type travel.
struct Request {
    MessageType type = MessageType::kList;
    std::uint32_t serial = 0;
    std::uint32_t selector = 0;
    std::int32_t flag = 0;
    std::int32_t direction = 0;
    Bytes frame;
    std::uint32_t capacity = 0;
    std::int32_t timeout = 0;
    std::string model;
    bool hasSerial = false;
    std::vector<std::string> args;  // plug options or fault arguments
    bool json = false;
    bool showSecrets = false;
    bool follow = false;
    std::uint32_t after = 0;  // milliseconds before a plug or unplug is carried out
};

struct UnitEntry {
    std::uint32_t serial = 0;
    std::string model;
    bool linkOpen = false;

    bool operator==(const UnitEntry&) const = default;
};

// One reply; only the fields of its type travel.
struct Reply {
    MessageType type = MessageType::kOutcome;
    std::int32_t result = 0;
    std::vector<std::uint32_t> serials;
    Bytes frame;
    OutcomeStatus status = OutcomeStatus::kOk;
    std::uint32_t serial = 0;
    std::string text;
    std::vector<UnitEntry> units;
};

bool IsRequest(MessageType type);
// The type of the reply that answers a request (TraceLine for Trace).
MessageType ReplyTypeOf(MessageType request);

// Bodies without the length prefix. Encoding a field beyond its bound, or a type of the
// other direction, gives an empty body, which no receiver accepts.
Bytes EncodeRequest(const Request& request);
Bytes EncodeReply(const Reply& reply);
// None when the body is malformed.
std::optional<Request> DecodeRequest(ByteView body);
std::optional<Reply> DecodeReply(ByteView body);

}  // namespace vonnet::emu::wire
