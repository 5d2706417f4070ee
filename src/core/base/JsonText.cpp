#include "core/base/JsonText.h"

#include <utility>

#include "core/base/Utf8.h"

namespace vonnet {

void MakeJsonTextsValid(OrderedJson& value) {
    if (value.is_string()) {
        auto& text = value.get_ref<std::string&>();
        if (!IsValidUtf8(text)) {
            text = MakeValidUtf8(text);
        }
        return;
    }
    if (value.is_structured()) {
        for (OrderedJson& element : value) {
            MakeJsonTextsValid(element);
        }
    }
}

std::string DumpJsonText(OrderedJson value) {
    MakeJsonTextsValid(value);
    // Nothing invalid is left for the strict handler to throw on.
    return value.dump(-1, ' ', false, OrderedJson::error_handler_t::strict);
}

}  // namespace vonnet
