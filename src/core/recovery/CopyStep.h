// One step of a base model's copy sequence as data: the command it sends, the history
// section it reads, how the unit's answer is judged. The copy runs these tables and the
// dry run walks the same tables without sending anything.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdBase.h"
#include "core/recovery/RecoveryStep.h"

namespace vonnet {

class FactoryWSETF;

// A read the step sends before its write.
enum class StepProbe {
    None,
    // The answer tells the factory which optional keys the unit knows; it is never judged
    // (the factory refuses a failed read itself when the history needs it).
    FeedsFactory,
    // A unit that does not answer it with the step's success code gets nothing more from
    // the step, and the copy goes on.
    GatesStep,
};

enum class StepRetry {
    None,
    // A settings-area write answered 20006 runs once more inside a SAVE bracket.
    AgainWithSave,
};

// What a step's factory is given.
struct StepInput {
    const SettingsHistory& history;
    std::uint32_t serial;        // the unit's, which the registration table is named after
    const CmdBase* probeAnswer;  // the probe after its exchange; null for a step without one
};

struct CopyStep {
    std::string_view name;     // "WriteUINF"
    std::int32_t code;         // the failure code of the step: 8000
    std::string_view command;  // the command it sends: "WUINF"
    std::string_view section;  // the history section the command is made from
    std::int32_t success = kWriteAccepted;
    StepProbe probe = StepProbe::None;
    StepRetry retry = StepRetry::None;
    // The probe's command; null when probe is None.
    std::shared_ptr<CmdBase> (*makeProbe)() = nullptr;
    // The write command; null when the history gives nothing to send. Raises the
    // factory's ExceptionVNT when it refuses the history.
    std::shared_ptr<CmdBase> (*make)(const StepInput& input) = nullptr;
    // The registration step's factory, whose limits the table is fitted to; null for the
    // other steps.
    const FactoryWSETF* registration = nullptr;
};

using CopySteps = std::span<const CopyStep>;

// The step named `name` in the sequence; null when it has none.
const CopyStep* FindStep(CopySteps sequence, std::string_view name);

}  // namespace vonnet
