#include "emulator/cli/TraceJson.h"

#include <algorithm>

namespace vonnet::emu::cli {

namespace {

constexpr std::size_t kSerialDigits = 8;

bool StartsWithSerial(std::string_view line) {
    return line.size() > kSerialDigits && line[kSerialDigits] == ' ' &&
           std::all_of(line.begin(), line.begin() + kSerialDigits,
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); });
}

}  // namespace

Json TraceLineJson(std::string_view line) {
    std::string_view serial;
    std::string_view direction;
    std::string_view text = line;
    if (StartsWithSerial(line)) {
        serial = line.substr(0, kSerialDigits);
        text = line.substr(kSerialDigits + 1);
        if (text.starts_with("<- ")) {
            direction = "received";
            text.remove_prefix(3);
        } else if (text.starts_with("-> ")) {
            direction = "sent";
            text.remove_prefix(3);
        }
    }
    Json entry;
    entry["serial"] = std::string(serial);
    entry["direction"] = std::string(direction);
    entry["text"] = JsonText(text);
    return entry;
}

}  // namespace vonnet::emu::cli
