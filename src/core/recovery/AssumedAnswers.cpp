#include "core/recovery/AssumedAnswers.h"

#include "core/protocol/CmdSUCP.h"

namespace vonnet {

std::shared_ptr<CmdBase> AssumedAnswer(const CmdBase& probe) {
    std::shared_ptr<CmdBase> answer = probe.Clone();
    answer->status = 2;
    answer->detail = 0;
    if (auto* sending = dynamic_cast<CmdRSUCP*>(answer.get()); sending != nullptr) {
        sending->SetValue("EVT0", "");
        sending->SetValue("DRNG", "");
    }
    return answer;
}

}  // namespace vonnet
