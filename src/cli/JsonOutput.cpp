#include "cli/JsonOutput.h"

#include <string>
#include <utility>

#include "core/base/Utf8.h"

namespace vonnet::cli {

namespace {

void MakeTextsValid(Json& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (!IsValidUtf8(text)) {
            text = MakeValidUtf8(text);
        }
        return;
    }
    if (value.is_structured()) {
        for (Json& element : value) {
            MakeTextsValid(element);
        }
    }
}

}  // namespace

void PrintJson(Json value, std::ostream& out) {
    out << DumpJson(std::move(value)) << '\n';
}

std::string DumpJson(Json value) {
    MakeTextsValid(value);
    // Nothing invalid is left for the strict handler to throw on.
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::string JsonQuoted(std::string_view text) {
    const Json value = IsValidUtf8(text) ? Json(text) : Json(MakeValidUtf8(text));
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

}  // namespace vonnet::cli
