// Writing a loaded history into a connected base unit: the sequence of the unit's model.
//
// Error style of this layer: ExceptionVNT. A factory that refuses the history raises it with
// its key's code (5000 to 7209, or the history's 9210 and 9211), as ExceptionKey naming the
// section, key and value when one key is at fault; a command the unit refuses becomes
// ExceptionCmd, an ExceptionVNT with the step's code (8000 to 8208); an interrupted copy
// ends in CopyInterrupted (2800).
#pragma once

#include <atomic>
#include <cstdint>

#include "core/history/SettingsHistory.h"
#include "core/identity/BaseModels.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyRun.h"
#include "core/recovery/CopyStep.h"

namespace vonnet {

// The copy sequence of a model: the steps of RecoveryLX900NW, RecoveryLX900AW,
// RecoveryLX900MBS or RecoveryLX900DC; empty for a model without one.
CopySteps CopySequenceOf(BaseModel model);

// The sequence a unit with this serial number gets; empty for a unit without one.
CopySteps CopySequenceFor(std::uint32_t serial);

// Whether a copy sequence exists for the unit's model: the LX-900DC (41, 42), LX-900NW
// (78), LX-900AW (80) and LX-900MBS (81).
bool HasRecoverySequence(std::uint32_t serial) noexcept;

// Runs the sequence of the unit's model over a link of its own to the unit; returns when
// every step has been done. Raises ExceptionCmd when the unit refuses a command and
// ExceptionVNT (ExceptionKey for one key) when a factory refuses the history; the steps
// before stay written. For a
// unit without a sequence nothing is run (see HasRecoverySequence). The observer is told
// about every request before it is sent. run, when given, is filled as the copy goes and
// interrupt, when given and set, ends it with CopyInterrupted before its next request (see
// RunCopySequence).
void RecoverSettings(CommLibrary& library, const SettingsHistory& history, std::uint32_t serial,
                     Clock& clock = SystemClock(), const ExchangeObserver& observer = {},
                     CopyRun* run = nullptr, const std::atomic<bool>* interrupt = nullptr);

}  // namespace vonnet
