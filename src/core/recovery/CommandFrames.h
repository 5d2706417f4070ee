// The request frames a command would go out as, built without a link: what the dry run
// shows and the pre-flight checks before anything is sent.
#pragma once

#include <functional>

#include "core/protocol/CmdBase.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Told about each frame in turn; a result other than 0 stops the walk with that result.
using FrameVisitor = std::function<int(ByteView frame)>;

// Builds the command's request frames in order on a copy of it (the command itself keeps
// its transfer state): one for most commands, one per chunk (and SAVE exchange) for a
// settings-area write. 0 when every frame was built and visited; otherwise the result of
// Prepare or BuildRequest that stopped it, or the visitor's.
int VisitRequestFrames(const CmdBase& command, const FrameVisitor& visit);

}  // namespace vonnet
