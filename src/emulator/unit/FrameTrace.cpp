/*
 * Builds the one-line texts of the trace. Frames in both directions go through Line, while
 * TraceEvent makes a line that has a note but no command. Both finish with PrintableText, so a
 * line break inside a name or note cannot split a trace line.
 */
#include "emulator/unit/FrameTrace.h"

#include "core/base/SecretKeys.h"
#include "core/identity/Serial.h"

namespace vonnet::emu {

namespace {

std::string Line(std::uint32_t serial, bool received, std::string_view name,
                 const ParamMap& entries, std::string_view note) {
    std::string line = FormatSerial(serial) + (received ? " <- " : " -> ") + std::string(name);
    const std::string shown = TraceEntries(entries);
    if (!shown.empty()) {
        line += " " + shown;
    }
    if (!note.empty()) {
        line += " (" + std::string(note) + ")";
    }
    return PrintableText(line);
}

}  // namespace

// The backslash is escaped too, so a "\x" in the result always starts an escape: a newline becomes
// \x0A and a backslash \x5C.
std::string PrintableText(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Plain char may be signed; without the cast a byte above 0x7F could give a negative index
        // into kHex.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte <= 0x7E && byte != '\\') {
            shown += c;
        } else {
            shown += "\\x";
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0x0F];
        }
    }
    return shown;
}

std::string TraceEntries(const ParamMap& entries) {
    std::string text;
    for (const auto& [key, value] : entries) {
        if (!text.empty()) {
            text += ' ';
        }
        // Tested first, so a secret shows neither its value nor its length. Other keys show the
        // length, a five-byte value as "[5]", and STATUS its full text.
        if (IsSecretKey(key)) {
            text += key + "=" + std::string(kSecretMask);
        } else if (key == "STATUS") {
            text += key + "=" + value;
        } else {
            text += key + "[" + std::to_string(value.size()) + "]";
        }
    }
    return text;
}

std::string TraceReceived(std::uint32_t serial, std::string_view name, const ParamMap& entries,
                          std::string_view note) {
    return Line(serial, true, name, entries, note);
}

std::string TraceSent(std::uint32_t serial, std::string_view name, const ParamMap& entries,
                      std::string_view note) {
    return Line(serial, false, name, entries, note);
}

std::string TraceEvent(std::uint32_t serial, bool received, std::string_view note) {
    return PrintableText(FormatSerial(serial) + (received ? " <- (" : " -> (") + std::string(note) +
                         ")");
}

}  // namespace vonnet::emu
