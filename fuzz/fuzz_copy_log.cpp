// Feeds arbitrary bytes, as one line of the copy log, to the line parser the log's readers
// use, and the line it accepts to the row the lists show.
//
// What must hold: a line is taken only when it is at most kMaxCopyLogLineBytes long and the
// JSON library, asked on its own, reads it as one object; what is taken keeps the line as it
// was; a start that is read writes back as the very text the line holds, a unit serial as
// the line's (in upper case), a failure code as the line's number; and every text of the
// row is valid UTF-8.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "core/app/CopyLog.h"
#include "core/app/CopyLogTable.h"
#include "core/base/Utf8.h"
#include "core/identity/Serial.h"

namespace {

using vonnet::OrderedJson;

std::string UpperCase(std::string text) {
    for (char& c : text) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

const OrderedJson* Member(const OrderedJson& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        return nullptr;
    }
    return &object.at(key);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view line(reinterpret_cast<const char*>(data), size);
    const std::optional<vonnet::LoggedCopy> copy = vonnet::ParseCopyLogLine(line);
    if (!copy) {
        return 0;
    }
    FUZZ_CHECK(line.size() <= vonnet::kMaxCopyLogLineBytes);
    FUZZ_CHECK(copy->line == line);
    // The parser refused what is nested too deep before the library could build it.
    const OrderedJson value = OrderedJson::parse(line, nullptr, false);
    FUZZ_CHECK(value.is_object());

    if (copy->start) {
        const OrderedJson* start = Member(value, "start");
        FUZZ_CHECK(start != nullptr && start->is_string());
        FUZZ_CHECK(vonnet::FormatRecordTime(*copy->start) == start->get<std::string>());
    }
    if (copy->unitSerial) {
        const OrderedJson* unit = Member(value, "unit");
        const OrderedJson* serial = unit != nullptr ? Member(*unit, "serial") : nullptr;
        FUZZ_CHECK(serial != nullptr && serial->is_string());
        FUZZ_CHECK(vonnet::FormatSerial(*copy->unitSerial) ==
                   UpperCase(serial->get<std::string>()));
    }
    if (copy->failureCode) {
        const OrderedJson* failure = Member(value, "failure");
        const OrderedJson* code = failure != nullptr ? Member(*failure, "code") : nullptr;
        FUZZ_CHECK(code != nullptr && code->is_number_integer());
        FUZZ_CHECK(std::to_string(*copy->failureCode) == code->dump());
    }
    for (const std::string& text : vonnet::CopyLogCells(vonnet::CopyLogRowOf(*copy))) {
        FUZZ_CHECK(vonnet::IsValidUtf8(text));
    }
    return 0;
}
