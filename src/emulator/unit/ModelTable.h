// The emulated base-unit models: their names, device types, listing families and the set of
// commands each one takes, held as one table of data.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::emu {

// Every command name an emulated unit knows of, whichever model it is.
std::span<const std::string_view> AllCommandNames();
bool IsKnownCommand(std::string_view name);
// Whether the command writes what the unit itself keeps: WSETF its settings area, the other
// W commands and EAPNS a settings section. EIREG writes to the remote unit and is not one.
bool WritesUnitStore(std::string_view name);

// The commands the model takes, in the order its copy sequence sends them, then the rest.
std::span<const std::string_view> ModelCommands(Model model);
bool ModelTakesCommand(Model model, std::string_view command);

// The most DATA bytes one WSETF chunk may carry to the model: 512 for the LX-900DC, whose
// registration table is written in chunks of that size, the whole area for the others.
std::size_t ModelLargestChunk(Model model);

// Every model, in the order the help texts list them.
std::span<const Model> AllModels();

}  // namespace vonnet::emu
