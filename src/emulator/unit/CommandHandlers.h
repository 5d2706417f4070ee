// How an emulated unit answers one decoded request: the model's command set, the key rules,
// and what each command does to the unit's settings, area, clock and remote unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/ParamMap.h"
#include "emulator/unit/UnitCore.h"

namespace vonnet::emu {

struct Answer {
    std::uint16_t status = 0;
    std::uint16_t detail = 0;
    ParamMap entries;  // besides STATUS
    std::string note;  // why a request was refused, for the trace
};

// Whether the unit takes the command: its model's set, less RENCD and WENCD with --no-encd.
bool UnitTakesCommand(const UnitCore& unit, std::string_view command);

// A refused request changes nothing; an accepted one takes effect before it is answered.
// corruptStore (the corrupt-store fault of the command): an accepted write is answered as
// usual but kept changed (SettingsArea::Write and Save, SettingsStore::MergeSpoiled); the
// answer's note says what was changed.
Answer HandleRequest(UnitCore& unit, std::string_view command, const ParamMap& entries,
                     bool corruptStore = false);

// The STATUS value: four digits of status, ':', four digits of detail ("0002:0000").
std::string StatusText(std::uint16_t status, std::uint16_t detail);

}  // namespace vonnet::emu
