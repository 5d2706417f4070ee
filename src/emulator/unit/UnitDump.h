// `vonnet-emu dump`: everything an emulated unit holds, as text for people or as one JSON
// object for scripts; secret values masked unless asked for.
#pragma once

#include <cstdint>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "emulator/unit/UnitCore.h"

namespace vonnet::emu {

struct DumpInput {
    const UnitCore& unit;
    const std::map<std::string, std::uint32_t, std::less<>>& exchanges;  // requests per command
    std::vector<std::string> faults;  // the faults in force, "kind args"
    bool linkOpen = false;
    bool gone = false;
};

void WriteDump(std::ostream& out, const DumpInput& input, bool json, bool showSecrets);

}  // namespace vonnet::emu
