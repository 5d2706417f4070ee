// A strict reader of JSON texts for the fuzz targets of the emulator: it refuses anything
// that is not one well-formed JSON value in UTF-8, and lists the scalars with their paths,
// so that a target can compare two dumps field by field.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "core/base/Utf8.h"

// The checker is no code under test: coverage of it would only slow the fuzzing down.
#if defined(__clang__)
#pragma clang attribute push(__attribute__((no_sanitize("coverage"))), apply_to = function)
#endif

namespace vonnet::fuzz {

// The path of a scalar: the member names and array indexes ("[0]") from the top, each
// followed by '/', as in "sections/NETP/PW/". Scalars: strings decoded, the others as
// written.
using JsonLeaves = std::multimap<std::string, std::string>;

// Walks the text once from front to back by recursive descent, with one cursor, at_, that all the
// parsing methods share and move forward. ReadJson makes a reader and calls Read, which hands the
// whole text to Value; Value picks a branch by the first character and calls itself for members
// and elements, extending the path on the way down. Each scalar goes into the caller's map as soon
// as it is read, so after a false result the map may still hold the leaves found before the error.
// The map is not cleared first.
class JsonReader {
  public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    // False unless the whole text is one JSON value (blanks around it allowed).
    bool Read(JsonLeaves& leaves) {
        leaves_ = &leaves;
        Blanks();
        if (!Value("", 0)) {
            return false;
        }
        Blanks();
        // Anything left after the value and its blanks makes the text invalid, so "1 2" is refused
        // here.
        return at_ == text_.size();
    }

  private:
    // Bounds the recursion, and so the stack, on hostile nesting. The top value has depth 0, so a
    // value at depth 64 is still read and one at depth 65 is refused.
    static constexpr int kMaxDepth = 64;

    void Blanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' ||
                                      text_[at_] == '\r' || text_[at_] == '\t')) {
            ++at_;
        }
    }

    bool Take(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        // Near the end substr gives a shorter piece, which compares unequal, so a cut word such as
        // "tru" fails without reading past the text.
        if (text_.substr(at_, word.size()) != word) {
            return false;
        }
        at_ += word.size();
        return true;
    }

    // Three bytes are the longest form needed, because cp comes from four hex digits and is at
    // most 0xFFFF. For example, 0xE9 becomes C3 A9 and 0x3042 becomes E3 81 82.
    static void AppendUtf8(std::string& out, std::uint32_t cp) {
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }

    // Copies the text in raw runs between escapes and appends the decoded escapes to out. On
    // failure out may hold part of the string.
    bool String(std::string& out) {
        if (!Take('"')) {
            return false;
        }
        std::size_t rawStart = at_;
        while (at_ < text_.size() && text_[at_] != '"') {
            // Unsigned, since with a signed char the bytes from 0x80 up would be negative and fail
            // the control character test below.
            const auto c = static_cast<unsigned char>(text_[at_]);
            if (c < 0x20) {
                return false;
            }
            if (c != '\\') {
                ++at_;
                continue;
            }
            const std::string_view raw = text_.substr(rawStart, at_ - rawStart);
            // Each run is checked on its own, so an escape cannot split a UTF-8 sequence in two.
            if (!IsValidUtf8(raw)) {
                return false;
            }
            out += raw;
            if (at_ + 1 >= text_.size()) {
                return false;
            }
            const char e = text_[at_ + 1];
            // Steps over the backslash and the letter after it; for 'u' the cursor now stands on
            // the first hex digit.
            at_ += 2;
            switch (e) {
                case '"':
                case '\\':
                case '/':
                    out += e;
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t cp = 0;
                    for (int i = 0; i < 4; ++i, ++at_) {
                        if (at_ >= text_.size()) {
                            return false;
                        }
                        const char h = text_[at_];
                        const int digit = h >= '0' && h <= '9'   ? h - '0'
                                          : h >= 'a' && h <= 'f' ? h - 'a' + 10
                                          : h >= 'A' && h <= 'F' ? h - 'A' + 10
                                                                 : -1;
                        if (digit < 0) {
                            return false;
                        }
                        // Builds the value from the highest digit down: "0041" gives 0, 0, 4, then
                        // 4 * 16 + 1 = 65, the letter A.
                        cp = cp * 16 + static_cast<std::uint32_t>(digit);
                    }
                    // The dumps escape control characters only: a surrogate is not one.
                    if (cp >= 0xD800 && cp <= 0xDFFF) {
                        return false;
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default:
                    return false;
            }
            rawStart = at_;
        }
        // The loop also ends when the text runs out, which means the closing quote is absent.
        if (at_ >= text_.size()) {
            return false;
        }
        const std::string_view raw = text_.substr(rawStart, at_ - rawStart);
        if (!IsValidUtf8(raw)) {
            return false;
        }
        out += raw;
        ++at_;  // the closing quote
        return true;
    }

    // Stops at the first character that cannot continue the integer and leaves it to the caller.
    // After a leading 0 no further digit is taken, so "01", like "1.5" or "1e3", fails when the
    // caller finds neither a comma, a closing bracket nor the end.
    bool Number(std::string& out) {
        const std::size_t start = at_;
        Take('-');
        if (Take('0')) {
        } else if (at_ < text_.size() && text_[at_] >= '1' && text_[at_] <= '9') {
            while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') {
                ++at_;
            }
        } else {
            return false;
        }
        // The dumps write integers only.
        out.assign(text_.substr(start, at_ - start));
        return true;
    }

    // Expects the cursor on the value's first character, so callers skip blanks before the call.
    // Empty objects and arrays return early and add no leaf.
    bool Value(const std::string& path, int depth) {
        if (depth > kMaxDepth || at_ >= text_.size()) {
            return false;
        }
        std::string scalar;
        switch (text_[at_]) {
            case '{': {
                ++at_;
                Blanks();
                if (Take('}')) {
                    return true;
                }
                do {
                    Blanks();
                    std::string name;
                    if (!String(name)) {
                        return false;
                    }
                    Blanks();
                    if (!Take(':')) {
                        return false;
                    }
                    Blanks();
                    if (!Value(path + name + "/", depth + 1)) {
                        return false;
                    }
                    // A comma must be followed by another member: in {"a":1,} the next String call
                    // meets '}' and fails.
                    Blanks();
                } while (Take(','));
                return Take('}');
            }
            case '[': {
                ++at_;
                Blanks();
                if (Take(']')) {
                    return true;
                }
                std::size_t index = 0;
                do {
                    Blanks();
                    // The index counts from 0, so the second element of "a" has the path "a/[1]/".
                    if (!Value(path + "[" + std::to_string(index++) + "]/", depth + 1)) {
                        return false;
                    }
                    Blanks();
                } while (Take(','));
                return Take(']');
            }
            case '"':
                if (!String(scalar)) {
                    return false;
                }
                break;
            case 't':
                if (!Word("true")) {
                    return false;
                }
                scalar = "true";
                break;
            case 'f':
                if (!Word("false")) {
                    return false;
                }
                scalar = "false";
                break;
            case 'n':
                if (!Word("null")) {
                    return false;
                }
                scalar = "null";
                break;
            default:
                if (!Number(scalar)) {
                    return false;
                }
        }
        // A multimap keeps both values when a member name occurs twice in an object.
        leaves_->emplace(path, std::move(scalar));
        return true;
    }

    // Only a view: the caller's text must outlive the reader.
    std::string_view text_;
    // Never passes text_.size(), and Read does not set it back, so a reader serves for one Read.
    std::size_t at_ = 0;
    JsonLeaves* leaves_ = nullptr;
};

inline bool ReadJson(std::string_view text, JsonLeaves& leaves) {
    return JsonReader(text).Read(leaves);
}

}  // namespace vonnet::fuzz

#if defined(__clang__)
#pragma clang attribute pop
#endif
