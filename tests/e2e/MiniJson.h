// Just enough JSON for the end-to-end tests to read the emulator's dump: objects, arrays,
// strings (escapes and \u pairs to UTF-8), numbers kept as their text, true, false, null.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vonnet::test {

struct JsonValue {
    enum class Kind { Null, Bool, Number, String, Array, Object };
    Kind kind = Kind::Null;
    bool boolean = false;
    std::string text;  // a string's value, or a number as written
    std::vector<JsonValue> items;
    std::map<std::string, JsonValue, std::less<>> members;

    // The member, or null when this is not an object or has no such member.
    const JsonValue* Find(std::string_view key) const;
    // Find, with an empty null value for what is missing, for chains of look-ups.
    const JsonValue& operator[](std::string_view key) const;
};

// The document, or none when it is not well-formed JSON (trailing blanks allowed).
std::optional<JsonValue> ParseJson(std::string_view text);

}  // namespace vonnet::test
