// Running a copy sequence on a base unit: one link, the steps in order, the first step
// the unit does not accept ending the copy.
#pragma once

#include <atomic>
#include <cstdint>

#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyRun.h"
#include "core/recovery/CopyStep.h"

namespace vonnet {

// Runs one step over an open link. Raises ExceptionCmd with the step's code when the unit
// does not answer with the step's success code, and the factory's ExceptionVNT when it
// refuses the history (nothing of the step is sent then).
void RunCopyStep(CmdExecuter& executer, const CopyStep& step, const SettingsHistory& history,
                 std::uint32_t serial);

// Opens a link to the unit, runs every step in order and closes the link, also when a step
// fails. A link that did not open is not judged here: the first command then fails and is
// reported as its step's failure, with the code the executor left in it.
//
// With run, the copy is recorded as it goes (it is emptied first), so that the record is
// whole whichever way the copy ends. With interrupt (a flag a signal handler may set), the
// flag is read before the link is opened, before each step and before every request: once
// it is set nothing more is sent, the link is closed and the copy ends with CopyInterrupted.
// A flag set during the copy's last exchange leaves a finished copy finished. Neither
// changes a byte of what is sent.
void RunCopySequence(CommLibrary& library, Clock& clock, const SettingsHistory& history,
                     std::uint32_t serial, CopySteps sequence,
                     const ExchangeObserver& observer = {}, CopyRun* run = nullptr,
                     const std::atomic<bool>* interrupt = nullptr);

}  // namespace vonnet
