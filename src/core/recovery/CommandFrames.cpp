#include "core/recovery/CommandFrames.h"

#include <cstddef>
#include <memory>

#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"

namespace vonnet {

namespace {

// A settings area of 8 KB in 512-byte chunks with its SAVE bracket takes 18 frames; no
// command of the catalogue comes near this bound, which only keeps a broken command from
// looping.
constexpr std::size_t kMaxFrames = 4096;

}  // namespace

int VisitRequestFrames(const CmdBase& command, const FrameVisitor& visit) {
    const std::shared_ptr<CmdBase> copy = command.Clone();
    if (const int e = copy->Prepare(); e != 0) {
        return e;
    }
    // Only a settings-area write repeats by itself; the other repeating commands send the
    // same request again because of what the unit answered.
    const bool repeats = dynamic_cast<const CmdWSETF*>(copy.get()) != nullptr;
    int phase = kPhaseFirstSend;
    for (std::size_t frames = 1;; ++frames) {
        Bytes frame;
        if (const int e = copy->BuildRequest(phase, frame); e != 0) {
            return e;
        }
        if (const int e = visit(frame); e != 0) {
            return e;
        }
        if (!repeats || copy->NeedsPoll() == 0 || frames >= kMaxFrames) {
            return 0;
        }
        phase = kPhasePollSend;
    }
}

}  // namespace vonnet
