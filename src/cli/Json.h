// A small streaming JSON writer for the --json output of the command line: objects,
// arrays, strings and numbers, with commas and escapes handled in one place.
#pragma once

#include <cstdint>
#include <ostream>
#include <string_view>
#include <vector>

namespace vonnet::cli {

class JsonWriter {
  public:
    explicit JsonWriter(std::ostream& out) : out_(out) {}

    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view value);
    JsonWriter& Number(std::int64_t value);
    JsonWriter& Bool(bool value);

    // A key with a value, for the common case.
    JsonWriter& Field(std::string_view key, std::string_view value) {
        return Key(key).String(value);
    }
    JsonWriter& Field(std::string_view key, std::int64_t value) { return Key(key).Number(value); }

  private:
    void BeforeValue();

    std::ostream& out_;
    std::vector<bool> first_;  // per open container: no element written yet
    bool afterKey_ = false;
};

// The text as a JSON string literal, quotes included; invalid UTF-8 bytes become U+FFFD.
std::string JsonQuote(std::string_view text);

}  // namespace vonnet::cli
