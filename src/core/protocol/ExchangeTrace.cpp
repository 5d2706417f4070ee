#include "core/protocol/ExchangeTrace.h"

#include <algorithm>
#include <iostream>

#include "core/base/Format.h"
#include "core/base/SecretKeys.h"
#include "core/protocol/Frame.h"

namespace vonnet {

namespace {

constexpr std::size_t kTextShown = 64;  // printable bytes shown of a value
constexpr std::size_t kHexShown = 32;   // bytes shown in hex of a binary value
constexpr std::size_t kNameShown = 32;  // bytes shown of a command name or key
// An undecodable frame may still carry a secret further in. Its first 8 bytes are the
// frame kind, the length field and the start of the payload: no value of any entry can
// begin before byte 8, even with an empty name and a one-letter key.
constexpr std::size_t kUndecodableShown = 8;

// Takes an unsigned byte because a plain char may be negative from 0x80 up. The fixed range 0x20
// to 0x7E does not depend on the locale.
bool Printable(unsigned char byte) {
    return byte >= 0x20 && byte < 0x7F;
}

// True for empty text, so an empty value is shown as (0)="" and not as empty hex.
bool AllPrintable(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return Printable(static_cast<unsigned char>(c)); });
}

// The limit counts bytes, not characters: 0A 1B 2C with a limit of 2 gives "0A 1B ...".
std::string Hex(ByteView bytes, std::size_t limit) {
    std::string text;
    const std::size_t shown = std::min(bytes.size(), limit);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i != 0) {
            text += ' ';
        }
        text += FormatText("%02X", {std::int64_t{bytes[i]}});
    }
    if (bytes.size() > shown) {
        text += " ...";
    }
    return text;
}

// The view borrows the text's memory, so the text must outlive it.
ByteView AsBytes(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// A name or key as it may be printed: printable bytes as they are, others as \xNN.
std::string SafeName(std::string_view name) {
    std::string text;
    const std::size_t shown = std::min(name.size(), kNameShown);
    for (std::size_t i = 0; i < shown; ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        // The backslash is escaped too, so \x0A in the trace can only mean the byte 0A and never
        // four literal characters. Escaping line breaks also keeps a frame on one line.
        if (Printable(byte) && byte != '\\') {
            text += static_cast<char>(byte);
        } else {
            text += FormatText("\\x%02X", {std::int64_t{byte}});
        }
    }
    if (name.size() > shown) {
        text += "...";
    }
    return text;
}

std::string Serial(std::uint32_t serial) {
    return FormatText("%08X", {std::int64_t{serial}});
}

std::string Family(UnitSelector family) {
    // For example 0500/0 for kSelectorLX900 and DC01/1 for kSelectorLX900DC.
    return FormatText("%04X/%d", {std::int64_t{family.selector}, std::int64_t{family.flag}});
}

}  // namespace

std::string DescribeEntry(std::string_view key, std::string_view value) {
    // Not even the length of a secret is shown.
    if (IsSecretKey(key)) {
        // The key is tested in its raw form; SafeName may cut or escape it, and a changed key
        // could miss the match.
        return SafeName(key) + "=" + std::string(kSecretMask);
    }
    std::string text = SafeName(key) + "(" + std::to_string(value.size()) + ")=";
    if (AllPrintable(value)) {
        text += '"';
        // The cut is made before escaping, so 64 quotes print as 128 characters. The length shown
        // earlier stays that of the whole value.
        for (char c : value.substr(0, kTextShown)) {
            if (c == '"' || c == '\\') {
                text += '\\';
            }
            text += c;
        }
        text += '"';
        if (value.size() > kTextShown) {
            text += "...";
        }
    } else {
        // A single byte outside printable ASCII turns the whole value into hex.
        text += "<" + Hex(AsBytes(value), kHexShown) + ">";
    }
    return text;
}

// Codes 20 to 43 come from the frame check, 110 to 140 from splitting the payload. An empty frame
// gives "undecodable frame (0 bytes, code 21) <>".
std::string DescribeFrame(ByteView frame) {
    Bytes payload;
    int code = ExtractPayload(frame, payload);
    DecodedPayload decoded;
    if (code == 0) {
        code = DecodePayload(payload, decoded);
    }
    if (code != 0) {
        return FormatText("undecodable frame (%u bytes, code %d) <",
                          {static_cast<std::int64_t>(frame.size()), std::int64_t{code}}) +
               Hex(frame, kUndecodableShown) + ">";
    }
    std::string text = SafeName(decoded.name);
    // Entries come from the decoded map, so a key repeated in the frame appears once, with its
    // last value.
    for (const auto& [key, value] : decoded.entries) {
        text += ' ';
        text += DescribeEntry(key, value);
    }
    return text;
}

// Borrows the inner library, which must outlive this object.
TracingCommLibrary::TracingCommLibrary(CommLibrary& inner, std::ostream& out)
    : inner_(inner), out_(out) {}

// The library must not be null, as it is dereferenced here. Members are initialised in declaration
// order, so owned_ has to stay declared before inner_.
TracingCommLibrary::TracingCommLibrary(std::unique_ptr<CommLibrary> inner, std::ostream& out)
    : owned_(std::move(inner)), inner_(*owned_), out_(out) {}

TracingCommLibrary::~TracingCommLibrary() = default;

// Flushing each line keeps it readable even if the next library call hangs or the program ends
// abruptly.
void TracingCommLibrary::Line(const std::string& text) {
    out_ << text << '\n';
    out_.flush();
}

std::int32_t TracingCommLibrary::GetConnectNum(UnitSelector family) {
    const std::int32_t result = inner_.GetConnectNum(family);
    Line("connected " + Family(family) + ": " + std::to_string(result));
    return result;
}

std::int32_t TracingCommLibrary::GetSerial(std::span<std::uint32_t> serials, UnitSelector family) {
    const std::int32_t result = inner_.GetSerial(serials, family);
    std::string text = "serials " + Family(family) + ": " + std::to_string(result);
    if (result > 0) {
        // The count comes from the inner library and may exceed the span; the smaller of the two
        // keeps the loop inside it.
        const std::size_t written = std::min(static_cast<std::size_t>(result), serials.size());
        for (std::size_t i = 0; i < written; ++i) {
            text += ' ';
            text += Serial(serials[i]);
        }
    }
    Line(text);
    return result;
}

std::int32_t TracingCommLibrary::OpenUSBComm(std::uint32_t serial) {
    const std::int32_t result = inner_.OpenUSBComm(serial);
    Line("open " + Serial(serial) + ": " + std::to_string(result));
    return result;
}

std::int32_t TracingCommLibrary::CloseComm(std::uint32_t serial) {
    const std::int32_t result = inner_.CloseComm(serial);
    Line("close " + Serial(serial) + ": " + std::to_string(result));
    return result;
}

std::int32_t TracingCommLibrary::ClearCommBuf(std::uint32_t serial, std::int32_t direction) {
    return inner_.ClearCommBuf(serial, direction);
}

std::int32_t TracingCommLibrary::SendComm(std::uint32_t serial, ByteView frame) {
    // Written before the call, so that a send that hangs still shows what it was.
    Line("-> " + Serial(serial) + " " + DescribeFrame(frame));
    const std::int32_t result = inner_.SendComm(serial, frame);
    // Only a failure adds a second line, so an outgoing line followed by other calls means the
    // send returned 0.
    if (result != 0) {
        Line("-> " + Serial(serial) + " send failed: " + std::to_string(result));
    }
    return result;
}

std::int32_t TracingCommLibrary::RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                                          std::int32_t timeout) {
    const std::int32_t result = inner_.RecvComm(serial, buffer, timeout);
    // Negative results must be handled first: cast to size_t, -28 would become a huge length. A
    // result of 0 reaches DescribeFrame as an empty frame.
    if (result < 0) {
        Line("<- " + Serial(serial) + " receive failed: " + std::to_string(result) + " (time-out " +
             std::to_string(timeout) + ")");
    } else if (static_cast<std::size_t>(result) > buffer.size()) {
        // Here a view of the claimed length would run past the buffer, so only the numbers are
        // written. The caller still receives the claimed count unchanged.
        Line("<- " + Serial(serial) + " " + std::to_string(result) + " bytes claimed, " +
             std::to_string(buffer.size()) + " fit the buffer");
    } else {
        Line("<- " + Serial(serial) + " " +
             DescribeFrame(ByteView(buffer.data(), static_cast<std::size_t>(result))));
    }
    return result;
}

std::unique_ptr<CommLibrary> WithTrace(std::unique_ptr<CommLibrary> library, bool trace) {
    return WithTrace(std::move(library), trace, std::cerr);
}

std::unique_ptr<CommLibrary> WithTrace(std::unique_ptr<CommLibrary> library, bool trace,
                                       std::ostream& out) {
    if (!library || !trace) {
        return library;
    }
    return std::make_unique<TracingCommLibrary>(std::move(library), out);
}

}  // namespace vonnet
