// A registration table's groups, repeaters and remote units as JSON, as inspect and plan
// print them.
#pragma once

#include "cli/JsonOutput.h"
#include "core/registration/RegInfoHeader.h"

namespace vonnet::cli {

struct GroupJsonFields {
    bool index = false;          // "index": the group's number from 1
    bool repeaterModel = false;  // "model" of each repeater, by its serial
};

// The value of "groups": [{"index"?, "name", "channel", "band", "repeaters": [...],
// "remotes": [...]}].
Json GroupsJson(const RegInfoHeader& table, GroupJsonFields fields);

}  // namespace vonnet::cli
