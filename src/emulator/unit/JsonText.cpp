/*
 * Writes JSON text piece by piece, placing the commas itself. Each open object or array has a flag
 * in firstInLevel_ that says whether it is still empty, and afterKey_ marks a key waiting for its
 * value. The caller must pair each Begin with its End and put a Key before each value in an
 * object.
 */
#include "emulator/unit/JsonText.h"

#include <cstdio>

namespace vonnet::emu {

std::string JsonQuoted(std::string_view utf8) {
    std::string out = "\"";
    for (const char c : utf8) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x",
                                  static_cast<unsigned>(static_cast<unsigned char>(c)));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
    return out;
}

// A value after a key needs no comma, since Key already placed it: Key a, Number 1, Key b inside
// an object gives {"a":1,"b": so far.
void JsonText::BeforeValue() {
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    if (!firstInLevel_.empty()) {
        if (!firstInLevel_.back()) {
            text_ += ',';
        }
        firstInLevel_.back() = false;
    }
}

JsonText& JsonText::BeginObject() {
    // Must run before the push, so that the comma is decided by the enclosing level.
    BeforeValue();
    text_ += '{';
    firstInLevel_.push_back(true);
    return *this;
}

JsonText& JsonText::EndObject() {
    text_ += '}';
    if (!firstInLevel_.empty()) {
        firstInLevel_.pop_back();
    }
    return *this;
}

JsonText& JsonText::BeginArray() {
    BeforeValue();
    text_ += '[';
    firstInLevel_.push_back(true);
    return *this;
}

JsonText& JsonText::EndArray() {
    text_ += ']';
    if (!firstInLevel_.empty()) {
        firstInLevel_.pop_back();
    }
    return *this;
}

JsonText& JsonText::Key(std::string_view name) {
    BeforeValue();
    text_ += JsonQuoted(name);
    text_ += ':';
    afterKey_ = true;
    return *this;
}

JsonText& JsonText::String(std::string_view utf8) {
    BeforeValue();
    text_ += JsonQuoted(utf8);
    return *this;
}

JsonText& JsonText::Number(std::int64_t value) {
    BeforeValue();
    text_ += std::to_string(value);
    return *this;
}

JsonText& JsonText::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
    return *this;
}

JsonText& JsonText::Null() {
    BeforeValue();
    text_ += "null";
    return *this;
}

}  // namespace vonnet::emu
