// Feeds arbitrary bytes, as a trace line from the daemon, to what `vonnet-emu trace --json`
// prints for it.
//
// What must hold: the output is one well-formed JSON object in UTF-8 on one line, with the
// keys serial, direction and text; serial is "" or eight upper-case hexadecimal digits and
// direction "", "received" or "sent"; and a line that is valid UTF-8 is all there: its serial,
// its arrow and its text put together give it back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "JsonLeaves.h"
#include "core/base/Utf8.h"
#include "emulator/cli/TraceJson.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::string printed = vonnet::emu::JsonLine(vonnet::emu::cli::TraceLineJson(line));
    FUZZ_CHECK(printed.find('\n') == printed.size() - 1);
    vonnet::fuzz::JsonLeaves leaves;
    FUZZ_CHECK(vonnet::fuzz::ReadJson(printed, leaves));
    FUZZ_CHECK(leaves.size() == 3 && leaves.count("serial/") == 1 &&
               leaves.count("direction/") == 1 && leaves.count("text/") == 1);
    const std::string serial = leaves.find("serial/")->second;
    const std::string direction = leaves.find("direction/")->second;
    const std::string text = leaves.find("text/")->second;
    FUZZ_CHECK(serial.empty() || serial.size() == 8);
    for (const char c : serial) {
        FUZZ_CHECK((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'));
    }
    FUZZ_CHECK(direction.empty() || direction == "received" || direction == "sent");
    FUZZ_CHECK(!serial.empty() || direction.empty());
    if (vonnet::IsValidUtf8(line)) {
        std::string whole = serial;
        if (!serial.empty()) {
            whole += direction == "received" ? " <- " : direction == "sent" ? " -> " : " ";
        }
        FUZZ_CHECK(whole + text == line);
    }
    return 0;
}
