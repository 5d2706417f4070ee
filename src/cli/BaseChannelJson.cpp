#include "cli/BaseChannelJson.h"

#include <utility>

#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegGroup.h"

namespace vonnet::cli {

Json BaseChannelJson(const BaseChannelController& controller) {
    const RegInfoHeader& table = controller.table();
    // Only a controller that has read nothing holds a header too short to name a unit.
    const std::uint32_t serial = table.Holds(4, 4) ? GetBaseSerial(table) : 0;
    Json json;
    json["baseSerial"] = FormatSerial(serial);
    json["model"] = ModelNameBySerial(serial);
    Json groups = Json::array();
    const std::vector<RegGroup>& tableGroups = table.groups();
    for (std::size_t i = 0; i < tableGroups.size() && i < controller.rows().size(); ++i) {
        const GroupRowEntry& entry = controller.rows()[i];
        Json group;
        group["index"] = i + 1;
        group["name"] = GroupName(tableGroups[i]);
        group["channel"] = entry.channel->IntValue();
        group["band"] = entry.band->IntValue();
        groups.push_back(std::move(group));
    }
    json["groups"] = std::move(groups);
    return json;
}

void PrintBaseChannelJson(const BaseChannelController& controller, std::ostream& out) {
    PrintJson(BaseChannelJson(controller), out);
}

}  // namespace vonnet::cli
