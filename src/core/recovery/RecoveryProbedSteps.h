// The two copy steps that ask the unit first: the recorded-data sending settings (whose
// read tells which optional keys the unit knows) and the encodings (whose read tells
// whether the unit has them at all).
#pragma once

#include <cstdint>

#include "history/SettingsHistory.h"
#include "protocol/CmdExecuter.h"

namespace vonnet {

// RSUCP, then the WSUCP the factory builds from the history and that read; the read is not
// judged here (the factory refuses a failed read with 6810 when there is a SUCP section).
void RunSUCPStep(CmdExecuter& executer, const SettingsHistory& history, std::int32_t stepCode);

// RENCD; a unit that does not answer it with 20000 gets no encoding settings and the step
// ends without a failure. Otherwise WENCD from the history, when there is anything to send.
void RunENCDStep(CmdExecuter& executer, const SettingsHistory& history, std::int32_t stepCode);

}  // namespace vonnet
