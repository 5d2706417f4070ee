// What a copy of a history into a base unit of a given model would send, built with the
// command factories alone: every command in the order of the model's sequence, the frames
// it would go out as, and the registration table after fitting with what fitting leaves out.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "core/identity/BaseModels.h"
#include "core/identity/DeviceType.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/ParamMap.h"
#include "core/recovery/FitToModel.h"
#include "core/registration/RegInfoHeader.h"

namespace vonnet::cli {

// A base unit model; a plan is made only for those with a copy sequence.
using PlanModel = BaseModel;

// "LX-900NW", "LX-900AW", "LX-900DC", "LX-900MBS" exactly (the models with a copy
// sequence); none for anything else.
std::optional<PlanModel> ParsePlanModel(std::string_view name);
std::string_view PlanModelName(PlanModel model);
// 78, 80, 41 (the first of the DC's two types) and 81.
DeviceType PlanModelDeviceType(PlanModel model);

// The serial number the plan writes for: the history's own when its device type is one of
// the model's (41 and 42 both for the DC), otherwise the model's device type in bits 17-23
// with the low bits 1 (an LX-900AW: 00A00001).
std::uint32_t PlanUnitSerial(std::uint32_t historySerial, PlanModel model);

// One command of the copy, or a step that sends nothing.
struct PlannedCommand {
    std::string step;                  // the step that sends it: "WriteUINF"
    std::int32_t stepCode = 0;         // its failure code: 8000
    std::string name;                  // the command the step sends: "WUINF"
    std::int32_t success = 0;          // the result code the step requires; 0 for a probe
    bool probe = false;                // a read whose answer the step looks at, never judged
    std::shared_ptr<CmdBase> command;  // as the factory made it; null when nothing is sent
    std::vector<ParamMap> frames;      // the entries of each request frame, in order
    std::string note;                  // what the unit's answers change, or why nothing is sent
};

// Where the copy would stop on the history alone: a factory refusing it.
struct PlanStop {
    std::string step;
    std::int32_t code = 0;
    std::string message;
};

struct CopyPlan {
    PlanModel model = PlanModel::LX900AW;
    std::uint32_t historySerial = 0;
    std::uint32_t unitSerial = 0;
    bool serialFromHistory = false;
    std::vector<PlannedCommand> commands;
    std::optional<PlanStop> stop;  // the commands after it are not built

    // The table the registration step writes; none when the history cannot give one
    // (tableFailure says why).
    std::optional<RegInfoHeader> fitted;
    std::optional<PlanStop> tableFailure;
    std::vector<FitDrop> drops;
    // The model's limits, for the report.
    std::uint32_t maxGroups = 0;
    std::uint32_t numbersPerGroup = 0;
    std::uint32_t repeatersPerGroup = 0;
    std::uint32_t chunkSize = 0;
};

// Builds the plan; nothing is sent anywhere. The RSUCP probe is taken as answered with
// 20000 by a unit that knows EVT0 and DRNG, and the RENCD probe as answered with 20000.
CopyPlan BuildCopyPlan(const SettingsHistory& history, PlanModel model);

// The request frames a command would go out as, decoded back into their entries: one for
// most commands, one per chunk (and SAVE exchange) for a settings-area write. The command
// itself is not touched. Empty when the command cannot be sent (failure then holds the
// result of Prepare or BuildRequest).
std::vector<ParamMap> RequestFrames(const CmdBase& command, int* failure = nullptr);

// A value as the plan shows it: the mask for a secret key, "N bytes: 10 00 FB ..." for
// DATA (the first 16 bytes), otherwise the code page 932 text as UTF-8.
std::string PlanValueText(std::string_view key, std::string_view value);

}  // namespace vonnet::cli
