#include "cli/RegistrationJson.h"

#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"
#include "core/registration/RemoteModelName.h"

namespace vonnet::cli {

void WriteGroupsJson(JsonWriter& json, const RegInfoHeader& table, GroupJsonFields fields) {
    json.Key("groups").BeginArray();
    std::int64_t index = 1;
    for (const RegGroup& group : table.groups()) {
        json.BeginObject();
        if (fields.index) {
            json.Field("index", index++);
        }
        json.Field("name", GroupName(group))
            .Field("channel", std::int64_t{group.frequencyChannel()})
            .Field("band", std::int64_t{group.groupBand()});
        json.Key("repeaters").BeginArray();
        for (const RegRepeater& repeater : group.repeaters()) {
            json.BeginObject()
                .Field("number", std::int64_t{repeater.unitNumber()})
                .Field("serial", FormatSerial(repeater.unitSerial()));
            if (fields.repeaterModel) {
                json.Field("model", ModelNameBySerial(repeater.unitSerial()));
            }
            json.EndObject();
        }
        json.EndArray();
        json.Key("remotes").BeginArray();
        for (const RegRemote& remote : group.remotes()) {
            json.BeginObject()
                .Field("model", RemoteModelName(remote))
                .Field("number", RemoteNumberText(remote))
                .Field("serial", FormatSerial(remote.unitSerial()))
                .EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
}

}  // namespace vonnet::cli
