#include "emulator/wire/WireProtocol.h"

#include <string_view>

namespace vonnet::emu::wire {

namespace {

class Writer {
  public:
    void U8(std::uint8_t value) { body_.push_back(value); }
    void Bool(bool value) { U8(value ? 1 : 0); }
    void U32(std::uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8) {
            body_.push_back(static_cast<std::uint8_t>(value >> shift));
        }
    }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void Bounded(std::uint32_t value, std::uint32_t limit) {
        if (value > limit) {
            failed_ = true;
            return;
        }
        U32(value);
    }
    void Block(ByteView bytes, std::size_t limit) {
        if (bytes.size() > limit) {
            failed_ = true;
            return;
        }
        U32(static_cast<std::uint32_t>(bytes.size()));
        body_.insert(body_.end(), bytes.begin(), bytes.end());
    }
    void Text(std::string_view text, std::size_t limit) {
        Block(ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), limit);
    }
    void Texts(const std::vector<std::string>& texts) {
        if (texts.size() > kMaxArgs) {
            failed_ = true;
            return;
        }
        U32(static_cast<std::uint32_t>(texts.size()));
        for (const std::string& text : texts) {
            Text(text, kMaxArgBytes);
        }
    }

    // An empty result means failure and cannot be mistaken for a message, since Start has put at
    // least two bytes into each one. The body is moved out, so a writer serves for one message.
    Bytes Finish() {
        if (failed_ || body_.size() > kMaxMessageBytes) {
            return {};
        }
        return std::move(body_);
    }

  private:
    Bytes body_;
    bool failed_ = false;
};

// Reads fields in order; once a field is out of bounds every later read fails too, so a
// decoder checks ok() once at the end.
class Reader {
  public:
    // Keeps a view and copies nothing here; the bytes must stay alive and unchanged while the
    // reader is in use.
    explicit Reader(ByteView body) : body_(body) {}

    std::uint8_t U8() {
        if (!Have(1)) {
            return 0;
        }
        return body_[offset_++];
    }
    bool Bool() {
        const std::uint8_t value = U8();
        if (value > 1) {
            ok_ = false;
        }
        return value == 1;
    }
    std::uint32_t U32() {
        if (!Have(4)) {
            return 0;
        }
        std::uint32_t value = 0;
        for (int i = 3; i >= 0; --i) {
            value = (value << 8) | body_[offset_ + static_cast<std::size_t>(i)];
        }
        offset_ += 4;
        return value;
    }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    // A u32 refused above the limit.
    std::uint32_t Bounded(std::uint32_t limit) {
        const std::uint32_t value = U32();
        if (value > limit) {
            ok_ = false;
            return 0;
        }
        return value;
    }
    Bytes Block(std::size_t limit) {
        const std::size_t size = Length(limit);
        if (!Have(size)) {
            return {};
        }
        Bytes bytes(body_.begin() + static_cast<std::ptrdiff_t>(offset_),
                    body_.begin() + static_cast<std::ptrdiff_t>(offset_ + size));
        offset_ += size;
        return bytes;
    }
    std::string Text(std::size_t limit) {
        const std::size_t size = Length(limit);
        if (!Have(size)) {
            return {};
        }
        std::string text(reinterpret_cast<const char*>(body_.data() + offset_), size);
        offset_ += size;
        return text;
    }
    std::vector<std::string> Texts() {
        const std::size_t count = Length(kMaxArgs);
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < count && ok_; ++i) {
            texts.push_back(Text(kMaxArgBytes));
        }
        return texts;
    }
    // A count or length, refused above the limit before anything is allocated for it.
    std::size_t Length(std::size_t limit) {
        const std::uint32_t value = U32();
        if (value > limit) {
            ok_ = false;
            return 0;
        }
        return value;
    }

    bool ok() const { return ok_; }
    // Requires that the body was used up exactly: a message with bytes left over is refused just
    // like one that is too short.
    bool AtEnd() const { return ok_ && offset_ == body_.size(); }

  private:
    // offset_ does not pass the end of the body, so the subtraction cannot wrap, whereas offset_ +
    // size could for a huge size. A failure is kept, which makes the reads after it fail as well.
    bool Have(std::size_t size) {
        if (!ok_ || body_.size() - offset_ < size) {
            ok_ = false;
            return false;
        }
        return true;
    }

    ByteView body_;
    std::size_t offset_ = 0;
    bool ok_ = true;
};

bool IsKnown(std::uint8_t type) {
    return (type >= 1 && type <= 6) || (type >= 10 && type <= 16) || (type >= 100 && type <= 107) ||
           type == static_cast<std::uint8_t>(MessageType::kRefused);
}

// Must run before any field is written, as Open reads these two bytes first.
void Start(Writer& writer, MessageType type) {
    writer.U8(kWireVersion);
    writer.U8(static_cast<std::uint8_t>(type));
}

// The version and a known type; none otherwise.
std::optional<MessageType> Open(Reader& reader) {
    const std::uint8_t version = reader.U8();
    const std::uint8_t type = reader.U8();
    // Reads past the end return 0, so ok() is tested along with the values. The cast below is
    // reached only for a number that IsKnown accepts.
    if (!reader.ok() || version != kWireVersion || !IsKnown(type)) {
        return std::nullopt;
    }
    return static_cast<MessageType>(type);
}

// Takes kUsage as the highest status, so a status added above it would be refused until this bound
// moves. A missing byte reads as 0 and passes here; the AtEnd test in DecodeReply catches it.
bool ReadStatus(Reader& reader, OutcomeStatus& status) {
    const std::uint8_t value = reader.U8();
    if (value > static_cast<std::uint8_t>(OutcomeStatus::kUsage)) {
        return false;
    }
    status = static_cast<OutcomeStatus>(value);
    return true;
}

}  // namespace

// Type numbers below 100 are requests, those from 100 up are replies. This does not say that the
// number is in use, which is why the encoders also ask IsKnown.
bool IsRequest(MessageType type) {
    return static_cast<std::uint8_t>(type) < 100;
}

// A request not listed here falls to kOutcome, so a new one with another kind of reply needs its
// own case.
MessageType ReplyTypeOf(MessageType request) {
    switch (request) {
        case MessageType::kListFamily:
            return MessageType::kSerials;
        case MessageType::kOpen:
        case MessageType::kClose:
        case MessageType::kClear:
        case MessageType::kSend:
            return MessageType::kResult;
        case MessageType::kReceive:
            return MessageType::kReceived;
        case MessageType::kPlug:
            return MessageType::kPlugged;
        case MessageType::kList:
            return MessageType::kUnits;
        case MessageType::kTrace:
            return MessageType::kTraceLine;
        default:  // Unplug, Dump, Fault, Stop
            return MessageType::kOutcome;
    }
}

Bytes EncodeRequest(const Request& request) {
    if (!IsRequest(request.type) || !IsKnown(static_cast<std::uint8_t>(request.type))) {
        return {};
    }
    Writer writer;
    Start(writer, request.type);
    switch (request.type) {
        case MessageType::kListFamily:
            writer.U32(request.selector);
            writer.I32(request.flag);
            break;
        case MessageType::kOpen:
        case MessageType::kClose:
            writer.U32(request.serial);
            break;
        case MessageType::kUnplug:
            writer.U32(request.serial);
            writer.Bounded(request.after, kMaxWaitMilliseconds);
            break;
        case MessageType::kClear:
            writer.U32(request.serial);
            writer.I32(request.direction);
            break;
        case MessageType::kSend:
            writer.U32(request.serial);
            writer.Block(request.frame, kMaxFrameBytes);
            break;
        case MessageType::kReceive:
            writer.U32(request.serial);
            writer.U32(request.capacity);
            writer.I32(request.timeout);
            break;
        case MessageType::kPlug:
            writer.Text(request.model, kMaxModelBytes);
            writer.Bool(request.hasSerial);
            writer.U32(request.serial);
            writer.Texts(request.args);
            writer.Bounded(request.after, kMaxWaitMilliseconds);
            break;
        case MessageType::kDump:
            writer.U32(request.serial);
            writer.Bool(request.json);
            writer.Bool(request.showSecrets);
            break;
        case MessageType::kFault:
            writer.U32(request.serial);
            writer.Texts(request.args);
            break;
        case MessageType::kTrace:
            writer.Bool(request.follow);
            break;
        default:  // List, Stop: no fields
            break;
    }
    return writer.Finish();
}

std::optional<Request> DecodeRequest(ByteView body) {
    Reader reader(body);
    const std::optional<MessageType> type = Open(reader);
    if (!type || !IsRequest(*type)) {
        return std::nullopt;
    }
    Request request;
    request.type = *type;
    switch (*type) {
        case MessageType::kListFamily:
            request.selector = reader.U32();
            request.flag = reader.I32();
            break;
        case MessageType::kOpen:
        case MessageType::kClose:
            request.serial = reader.U32();
            break;
        case MessageType::kUnplug:
            request.serial = reader.U32();
            request.after = reader.Bounded(kMaxWaitMilliseconds);
            break;
        case MessageType::kClear:
            request.serial = reader.U32();
            request.direction = reader.I32();
            break;
        case MessageType::kSend:
            request.serial = reader.U32();
            request.frame = reader.Block(kMaxFrameBytes);
            break;
        case MessageType::kReceive:
            request.serial = reader.U32();
            request.capacity = reader.U32();
            request.timeout = reader.I32();
            break;
        case MessageType::kPlug:
            request.model = reader.Text(kMaxModelBytes);
            request.hasSerial = reader.Bool();
            request.serial = reader.U32();
            request.args = reader.Texts();
            request.after = reader.Bounded(kMaxWaitMilliseconds);
            break;
        case MessageType::kDump:
            request.serial = reader.U32();
            request.json = reader.Bool();
            request.showSecrets = reader.Bool();
            break;
        case MessageType::kFault:
            request.serial = reader.U32();
            request.args = reader.Texts();
            break;
        case MessageType::kTrace:
            request.follow = reader.Bool();
            break;
        default:
            break;
    }
    if (!reader.AtEnd()) {
        return std::nullopt;
    }
    return request;
}

Bytes EncodeReply(const Reply& reply) {
    if (IsRequest(reply.type) || !IsKnown(static_cast<std::uint8_t>(reply.type))) {
        return {};
    }
    Writer writer;
    Start(writer, reply.type);
    switch (reply.type) {
        case MessageType::kResult:
            writer.I32(reply.result);
            break;
        case MessageType::kSerials:
            if (reply.serials.size() > kMaxSerials) {
                return {};
            }
            writer.U32(static_cast<std::uint32_t>(reply.serials.size()));
            for (const std::uint32_t serial : reply.serials) {
                writer.U32(serial);
            }
            break;
        case MessageType::kReceived:
            writer.I32(reply.result);
            writer.Block(reply.frame, kMaxFrameBytes);
            break;
        case MessageType::kOutcome:
            writer.U8(static_cast<std::uint8_t>(reply.status));
            writer.Text(reply.text, kMaxTextBytes);
            break;
        case MessageType::kPlugged:
            writer.U8(static_cast<std::uint8_t>(reply.status));
            writer.U32(reply.serial);
            writer.Text(reply.text, kMaxTextBytes);
            break;
        case MessageType::kUnits:
            if (reply.units.size() > kMaxUnits) {
                return {};
            }
            writer.U32(static_cast<std::uint32_t>(reply.units.size()));
            for (const UnitEntry& unit : reply.units) {
                writer.U32(unit.serial);
                writer.Text(unit.model, kMaxModelBytes);
                writer.Bool(unit.linkOpen);
            }
            break;
        case MessageType::kTraceLine:
        case MessageType::kRefused:
            writer.Text(reply.text, kMaxTextBytes);
            break;
        default:  // TraceEnd: no fields
            break;
    }
    return writer.Finish();
}

std::optional<Reply> DecodeReply(ByteView body) {
    Reader reader(body);
    const std::optional<MessageType> type = Open(reader);
    if (!type || IsRequest(*type)) {
        return std::nullopt;
    }
    Reply reply;
    reply.type = *type;
    bool statusOk = true;
    switch (*type) {
        case MessageType::kResult:
            reply.result = reader.I32();
            break;
        case MessageType::kSerials: {
            const std::size_t count = reader.Length(kMaxSerials);
            for (std::size_t i = 0; i < count && reader.ok(); ++i) {
                reply.serials.push_back(reader.U32());
            }
            break;
        }
        case MessageType::kReceived:
            reply.result = reader.I32();
            reply.frame = reader.Block(kMaxFrameBytes);
            break;
        case MessageType::kOutcome:
            statusOk = ReadStatus(reader, reply.status);
            reply.text = reader.Text(kMaxTextBytes);
            break;
        case MessageType::kPlugged:
            statusOk = ReadStatus(reader, reply.status);
            reply.serial = reader.U32();
            reply.text = reader.Text(kMaxTextBytes);
            break;
        case MessageType::kUnits: {
            const std::size_t count = reader.Length(kMaxUnits);
            for (std::size_t i = 0; i < count && reader.ok(); ++i) {
                UnitEntry unit;
                unit.serial = reader.U32();
                unit.model = reader.Text(kMaxModelBytes);
                unit.linkOpen = reader.Bool();
                reply.units.push_back(std::move(unit));
            }
            break;
        }
        case MessageType::kTraceLine:
        case MessageType::kRefused:
            reply.text = reader.Text(kMaxTextBytes);
            break;
        default:
            break;
    }
    if (!statusOk || !reader.AtEnd()) {
        return std::nullopt;
    }
    return reply;
}

}  // namespace vonnet::emu::wire
