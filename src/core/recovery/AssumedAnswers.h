// The answers a copy's probes are taken to get when nothing is sent: what the dry run and
// the pre-flight build the writes after a probe from.
#pragma once

#include <memory>

#include "core/protocol/CmdBase.h"

namespace vonnet {

// The probe's answer from a unit of current firmware: accepted (20000), and for the
// sending settings' read, a unit that holds both optional keys EVT0 and DRNG. A copy of the
// probe; the probe itself is not touched.
std::shared_ptr<CmdBase> AssumedAnswer(const CmdBase& probe);

}  // namespace vonnet
