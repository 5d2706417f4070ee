#include "cli/InspectCommand.h"

#include "cli/Cli.h"
#include "cli/Json.h"
#include "cli/RegistrationJson.h"
#include "core/app/HistoryLoading.h"
#include "core/base/SecretKeys.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/RemoteModelName.h"
#include "core/text/Base64.h"

namespace vonnet::cli {

namespace {

constexpr std::uint8_t kTablePresent = 0xFB;

bool TablePresent(const RegInfoHeader& table) {
    return table.bytes().size() > 2 && table.bytes()[2] == kTablePresent;
}

// The registration table's Base64 runs to kilobytes and is printed decoded below it; the
// text form names its size instead (--json keeps the value whole).
std::string ShownInText(const XmlNode& section, const XmlNode& key) {
    if (section.name() == "SETF" && key.name() == "DATA") {
        return "(Base64, " + std::to_string(DecodeBase64(key.text()).size()) + " bytes)";
    }
    return std::string(Shown(key.name(), key.text()));
}

std::string BaseSerialText(const RegInfoHeader& table) {
    return table.bytes().size() >= 8 ? FormatSerial(GetBaseSerial(table)) : std::string();
}

}  // namespace

void PrintHistoryText(const SettingsHistory& history, std::ostream& out) {
    const std::uint32_t serial = history.GetHistorySerial();
    out << "Model:  " << ModelNameBySerial(serial) << "\n";
    out << "Serial: " << FormatSerial(serial) << "\n";
    for (const auto& section : history.children()) {
        out << "\n[" << section->name() << "]\n";
        for (const auto& key : section->children()) {
            out << "  " << key->name() << " = " << ShownInText(*section, *key) << "\n";
        }
    }
    const RegInfoHeader& table = history.Registration;
    out << "\nRegistration table";
    if (!TablePresent(table)) {
        out << ": none\n";
        return;
    }
    out << " (base unit " << BaseSerialText(table) << ", " << table.groups().size() << " groups)\n";
    int index = 1;
    for (const RegGroup& group : table.groups()) {
        out << "  Group " << index++ << " " << GroupName(group) << ": channel "
            << int{group.frequencyChannel()} << ", band " << int{group.groupBand()} << "\n";
        for (const RegRepeater& repeater : group.repeaters()) {
            out << "    Repeater " << int{repeater.unitNumber()} << ": "
                << FormatSerial(repeater.unitSerial()) << "\n";
        }
        for (const RegRemote& remote : group.remotes()) {
            out << "    Remote " << RemoteNumberText(remote) << ": " << RemoteModelName(remote)
                << " " << FormatSerial(remote.unitSerial()) << "\n";
        }
    }
}

void PrintHistoryJson(const SettingsHistory& history, const std::string& path, std::ostream& out) {
    const std::uint32_t serial = history.GetHistorySerial();
    JsonWriter json(out);
    json.BeginObject();
    json.Field("file", path);
    json.Field("model", ModelNameBySerial(serial));
    json.Field("serial", FormatSerial(serial));
    json.Key("sections").BeginArray();
    for (const auto& section : history.children()) {
        json.BeginObject().Field("name", section->name());
        json.Key("keys").BeginArray();
        for (const auto& key : section->children()) {
            json.BeginObject()
                .Field("name", key->name())
                .Field("value", Shown(key->name(), key->text()))
                .EndObject();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();

    const RegInfoHeader& table = history.Registration;
    json.Key("registration").BeginObject();
    json.Key("present").Bool(TablePresent(table));
    json.Field("baseSerial", BaseSerialText(table));
    WriteGroupsJson(json, table, {.index = true, .repeaterModel = true});
    json.EndObject();
    json.EndObject();
    out << "\n";
}

int RunInspect(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    bool asJson = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            asJson = true;
        } else if (arg.starts_with("--") || !path.empty()) {
            err << "Usage: vonnet-cli inspect FILE [--json]\n";
            return kExitUsage;
        } else {
            path = arg;
        }
    }
    if (path.empty()) {
        err << "Usage: vonnet-cli inspect FILE [--json]\n";
        return kExitUsage;
    }
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, path)) {
        err << *failure << "\n";
        return kExitFailed;
    }
    if (asJson) {
        PrintHistoryJson(history, path, out);
    } else {
        PrintHistoryText(history, out);
    }
    return kExitOk;
}

}  // namespace vonnet::cli
