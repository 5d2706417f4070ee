// A minimal JSON writer for the unit's dump: objects, arrays, strings, numbers, booleans
// and null, with the commas and escapes put in for the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vonnet::emu {

class JsonText {
  public:
    JsonText& BeginObject();
    JsonText& EndObject();
    JsonText& BeginArray();
    JsonText& EndArray();
    // The member name of the next value inside an object.
    JsonText& Key(std::string_view name);
    JsonText& String(std::string_view utf8);
    JsonText& Number(std::int64_t value);
    JsonText& Bool(bool value);
    JsonText& Null();

    const std::string& text() const noexcept { return text_; }

  private:
    void BeforeValue();

    std::string text_;
    std::vector<bool> firstInLevel_;  // one per open object or array
    bool afterKey_ = false;
};

// The text as a JSON string literal: quotes, backslashes and control characters escaped.
std::string JsonQuoted(std::string_view utf8);

}  // namespace vonnet::emu
