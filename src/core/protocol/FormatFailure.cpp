#include "core/protocol/FormatFailure.h"

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/CmdExecuter.h"
#include "core/text/Cp932.h"

namespace vonnet {

int FailureHeadlineId(std::int32_t resultCode) {
    switch (resultCode) {
        case 0:
            return 0;
        case 1020:  // the library's -20 and so on: 1000 - r
            return ids::kLanConnectionError;
        case 1022:
            return ids::kUsbOpenError;
        case 1024:
            return ids::kCommunicating;
        case 1025:
            return ids::kSendError;
        case 1026:
            return ids::kBadReceivedData;
        case 1027:
            return ids::kBadReceivedSize;
        case 1028:
            return ids::kReceiveTimeout;
        case 10003:  // status 1, detail 3: the unit could not confirm its power supply
            return ids::kPowerNotConfirmed;
        default:
            return ids::kCommunicationError;
    }
}

std::string FailureDetailLine(const CmdBase& command) {
    // Command names travel in the ANSI code page like every text sent to a unit.
    const std::string name = FromCp932(command.GetName());
    return FormatText(LoadResString(ids::kFailureDetailLine),
                      {std::string_view(name), std::int64_t{command.resultCode()}});
}

namespace {

// A reply that arrived but does not decode leaves no code, as a time-out does; the phase
// where the run stopped tells it apart (a failed receive leaves a code).
bool ReplyNotDecoded(const CmdBase& command) {
    return command.resultCode() == 0 &&
           (command.step == kPhaseFirstDecode || command.step == kPhasePollReply);
}

}  // namespace

std::string FormatFailure(const CmdBase& command) {
    const int headline =
        ReplyNotDecoded(command) ? ids::kReplyNotDecoded : FailureHeadlineId(command.resultCode());
    std::string text = headline != 0 ? LoadResString(headline) : std::string();
    text += '\n';
    text += FailureDetailLine(command);
    return text;
}

}  // namespace vonnet
