// vonnet-cli base-channel show --json: the registration groups of the unit's table with the
// channel and BAND their rows hold, as one JSON object.
#pragma once

#include <ostream>

#include "cli/JsonOutput.h"
#include "core/radio/BaseChannelController.h"

namespace vonnet::cli {

// {"baseSerial", "model", "groups": [{"index", "name", "channel", "band"}]} of a controller
// that has read a unit's table.
Json BaseChannelJson(const BaseChannelController& controller);
void PrintBaseChannelJson(const BaseChannelController& controller, std::ostream& out);

}  // namespace vonnet::cli
