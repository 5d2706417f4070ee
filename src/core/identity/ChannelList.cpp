#include "core/identity/ChannelList.h"

#include "core/base/Format.h"

namespace vonnet {

std::string FormatChannelList(std::uint8_t mask) {
    std::string text;
    for (int bit = 0; bit < 6; ++bit) {
        if ((mask >> bit) & 1) {
            text += FormatText("Ch.%d,", {std::int64_t{bit + 1}});
        }
    }
    // Mask 5 has built "Ch.1,Ch.3," by now; the last comma goes.
    while (!text.empty() && text.back() == ',') {
        text.pop_back();
    }
    return text;
}

}  // namespace vonnet
