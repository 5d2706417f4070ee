/*
 * Parses a JSON text into a tree of JsonValue nodes by recursive descent and answers look-ups in
 * that tree. ParseJson runs one Parser over the text: Document reads a single value through Value,
 * which calls itself for members and items, and String for keys and quoted text. The steps share
 * one read position, and a false from Value or String is passed straight up, so a half-filled tree
 * never reaches the caller.
 */
#include "MiniJson.h"

namespace vonnet::test {

namespace {

// Keeps pos_ at or below text_.size(), moving it only past characters known to be there. Word and
// Hex4 depend on this: substr throws for a start past the end, and the subtraction in Hex4 would
// wrap.
class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {}

    std::optional<JsonValue> Document() {
        JsonValue value;
        if (!Value(value, 0)) {
            return std::nullopt;
        }
        Blanks();
        if (pos_ != text_.size()) {
            return std::nullopt;
        }
        return value;
    }

  private:
    // Bounds the recursion, and so the stack. The document is depth 0, so 65 arrays inside one
    // another parse and a 66th is refused.
    static constexpr int kMaxDepth = 64;

    void Blanks() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\n' ||
                                       text_[pos_] == '\r' || text_[pos_] == '\t')) {
            ++pos_;
        }
    }

    // Blanks stay skipped even on a miss, so this suits punctuation between tokens, not characters
    // inside a string.
    bool Take(char c) {
        Blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool Word(std::string_view word) {
        if (text_.substr(pos_, word.size()) == word) {
            pos_ += word.size();
            return true;
        }
        return false;
    }

    // Expects a freshly made value: null returns without touching it and false sets only the kind,
    // so both rely on JsonValue's defaults.
    bool Value(JsonValue& value, int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        Blanks();
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if (c == '{') {
            ++pos_;
            value.kind = JsonValue::Kind::Object;
            // The empty object is taken here because the loop demands a member each time round.
            // For the same reason {"a":1,} is refused: String finds } where a key must start.
            if (Take('}')) {
                return true;
            }
            do {
                Blanks();
                std::string key;
                if (!String(key) || !Take(':')) {
                    return false;
                }
                JsonValue member;
                if (!Value(member, depth + 1)) {
                    return false;
                }
                // A repeated key keeps its last value: {"a":1,"a":2} ends with 2.
                value.members.insert_or_assign(std::move(key), std::move(member));
            } while (Take(','));
            return Take('}');
        }
        if (c == '[') {
            ++pos_;
            value.kind = JsonValue::Kind::Array;
            if (Take(']')) {
                return true;
            }
            do {
                JsonValue item;
                if (!Value(item, depth + 1)) {
                    return false;
                }
                value.items.push_back(std::move(item));
            } while (Take(','));
            return Take(']');
        }
        if (c == '"') {
            value.kind = JsonValue::Kind::String;
            return String(value.text);
        }
        if (Word("true")) {
            value.kind = JsonValue::Kind::Bool;
            value.boolean = true;
            return true;
        }
        if (Word("false")) {
            value.kind = JsonValue::Kind::Bool;
            return true;
        }
        if (Word("null")) {
            return true;
        }
        // Digits are kept as written, not converted. An empty run means that no value starts here,
        // which is how the ] in [1,] fails.
        const std::size_t start = pos_;
        while (pos_ < text_.size() &&
               std::string_view("+-.0123456789eE").find(text_[pos_]) != std::string_view::npos) {
            ++pos_;
        }
        value.kind = JsonValue::Kind::Number;
        value.text = std::string(text_.substr(start, pos_ - start));
        return pos_ > start;
    }

    bool Hex4(std::uint32_t& out) {
        if (text_.size() - pos_ < 4) {
            return false;
        }
        out = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = text_[pos_++];
            out <<= 4;
            if (c >= '0' && c <= '9') {
                out |= static_cast<std::uint32_t>(c - '0');
            } else if (c >= 'a' && c <= 'f') {
                out |= static_cast<std::uint32_t>(c - 'a' + 10);
            } else if (c >= 'A' && c <= 'F') {
                out |= static_cast<std::uint32_t>(c - 'A' + 10);
            } else {
                return false;
            }
        }
        return true;
    }

    // The first byte tells the length and each later byte carries six bits: 0xE9 becomes C3 A9,
    // and 0x1F600 becomes F0 9F 98 80.
    static void Utf8(std::uint32_t code, std::string& out) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Appends to out, so callers pass an empty string, and must already stand on the opening
    // quote.
    bool String(std::string& out) {
        if (pos_ >= text_.size() || text_[pos_] != '"') {
            return false;
        }
        ++pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= text_.size()) {
                return false;
            }
            const char e = text_[pos_++];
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
                    std::uint32_t code = 0;
                    if (!Hex4(code)) {
                        return false;
                    }
                    if (code >= 0xD800 && code < 0xDC00 && Word("\\u")) {
                        std::uint32_t low = 0;
                        if (!Hex4(low) || low < 0xDC00 || low >= 0xE000) {
                            return false;
                        }
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    Utf8(code, out);
                    break;
                }
                default:
                    return false;
            }
        }
        return false;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind != Kind::Object) {
        return nullptr;
    }
    const auto it = members.find(key);
    return it == members.end() ? nullptr : &it->second;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    // Static, so the reference returned for a missing member stays valid. Its kind is Null, so a
    // further look-up on it finds nothing either and a chain can run on.
    static const JsonValue kMissing;
    const JsonValue* found = Find(key);
    return found != nullptr ? *found : kMissing;
}

std::optional<JsonValue> ParseJson(std::string_view text) {
    return Parser(text).Document();
}

}  // namespace vonnet::test
