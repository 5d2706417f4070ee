#include "cli/JsonOutput.h"

#include <string>
#include <utility>

#include "core/base/JsonText.h"
#include "core/base/Utf8.h"

namespace vonnet::cli {

void PrintJson(Json value, std::ostream& out) {
    out << DumpJson(std::move(value)) << '\n';
}

std::string DumpJson(Json value) {
    return DumpJsonText(std::move(value));
}

std::string JsonQuoted(std::string_view text) {
    const Json value = IsValidUtf8(text) ? Json(text) : Json(MakeValidUtf8(text));
    return value.dump(-1, ' ', false, Json::error_handler_t::strict);
}

}  // namespace vonnet::cli
