#include "cli/RegistrationJson.h"

#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"
#include "core/registration/RemoteModelName.h"

namespace vonnet::cli {

Json GroupsJson(const RegInfoHeader& table, GroupJsonFields fields) {
    Json groups = Json::array();
    int index = 1;
    for (const RegGroup& group : table.groups()) {
        Json entry;
        if (fields.index) {
            entry["index"] = index++;
        }
        entry["name"] = GroupName(group);
        entry["channel"] = group.frequencyChannel();
        entry["band"] = group.groupBand();
        Json repeaters = Json::array();
        for (const RegRepeater& repeater : group.repeaters()) {
            Json unit;
            unit["number"] = repeater.unitNumber();
            unit["serial"] = FormatSerial(repeater.unitSerial());
            if (fields.repeaterModel) {
                unit["model"] = ModelNameBySerial(repeater.unitSerial());
            }
            repeaters.push_back(std::move(unit));
        }
        entry["repeaters"] = std::move(repeaters);
        Json remotes = Json::array();
        for (const RegRemote& remote : group.remotes()) {
            remotes.push_back({{"model", RemoteModelName(remote)},
                               {"number", RemoteNumberText(remote)},
                               {"serial", FormatSerial(remote.unitSerial())}});
        }
        entry["remotes"] = std::move(remotes);
        groups.push_back(std::move(entry));
    }
    return groups;
}

}  // namespace vonnet::cli
