#include "core/protocol/FormatFailure.h"

#include "core/base/Format.h"
#include "core/base/StringTable.h"
#include "core/protocol/CmdBase.h"
#include "core/text/Cp932.h"

namespace vonnet {

namespace {

constexpr int kDetailLineId = 2198;
constexpr int kCommunicationErrorId = 2197;

}  // namespace

int FailureHeadlineId(std::int32_t resultCode) {
    switch (resultCode) {
        case 0:
            return 0;
        case 1020:  // the library's -20 and so on: 1000 - r
            return 2190;
        case 1022:
            return 2191;
        case 1024:
            return 2192;
        case 1025:
            return 2193;
        case 1026:
            return 2194;
        case 1027:
            return 2195;
        case 1028:
            return 2196;
        case 10003:  // status 1, detail 3: the unit could not confirm its power supply
            return 2199;
        default:
            return kCommunicationErrorId;
    }
}

std::string FailureDetailLine(const CmdBase& command) {
    // Command names travel in the ANSI code page like every text sent to a unit.
    const std::string name = FromCp932(command.GetName());
    return FormatText(LoadResString(kDetailLineId),
                      {std::string_view(name), std::int64_t{command.resultCode()}});
}

std::string FormatFailure(const CmdBase& command) {
    const int headline = FailureHeadlineId(command.resultCode());
    std::string text = headline != 0 ? LoadResString(headline) : std::string();
    text += '\n';
    text += FailureDetailLine(command);
    return text;
}

}  // namespace vonnet
