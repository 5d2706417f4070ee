// vonnet-cli plan: a dry run of the copy into a base unit of a given model. Prints every
// command the copy would send with its keys and values (secrets masked), the registration
// table after fitting and what fitting leaves out, and why. Nothing is sent.
#pragma once

#include <ostream>
#include <string>

#include "cli/Command.h"
#include "cli/CopyPlan.h"

namespace vonnet::cli {

// Adds `plan FILE --model MODEL [--json]` to the program's command line.
AddedCommand AddPlanCommand(CLI::App& program);

// The plan as text and as one JSON object; history is the one the plan was built from (the
// groups and units that fitting dropped are named from its table).
void PrintPlanText(const CopyPlan& plan, const SettingsHistory& history, const std::string& path,
                   std::ostream& out);
void PrintPlanJson(const CopyPlan& plan, const SettingsHistory& history, const std::string& path,
                   std::ostream& out);

}  // namespace vonnet::cli
