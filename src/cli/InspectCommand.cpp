#include "cli/InspectCommand.h"

#include <memory>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/HelpFormatter.h"
#include "cli/JsonOutput.h"
#include "cli/RegistrationJson.h"
#include "core/app/HistoryLoading.h"
#include "core/base/SecretKeys.h"
#include "core/base/StringIds.h"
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
    Json json;
    json["file"] = path;
    json["model"] = ModelNameBySerial(serial);
    json["serial"] = FormatSerial(serial);
    Json sections = Json::array();
    for (const auto& section : history.children()) {
        Json keys = Json::array();
        for (const auto& key : section->children()) {
            keys.push_back({{"name", key->name()}, {"value", Shown(key->name(), key->text())}});
        }
        sections.push_back({{"name", section->name()}, {"keys", std::move(keys)}});
    }
    json["sections"] = std::move(sections);

    const RegInfoHeader& table = history.Registration;
    Json registration;
    registration["present"] = TablePresent(table);
    registration["baseSerial"] = BaseSerialText(table);
    registration["groups"] = GroupsJson(table, {.index = true, .repeaterModel = true});
    json["registration"] = std::move(registration);
    PrintJson(std::move(json), out);
}

namespace {

struct InspectArguments {
    std::string path;
    bool json = false;
};

int RunInspect(const InspectArguments& args, const CommandIo& io) {
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, args.path)) {
        io.err << *failure << "\n";
        return kExitFailed;
    }
    if (const auto note = PartialReadNote(history)) {
        io.err << *note << "\n";
    }
    if (args.json) {
        PrintHistoryJson(history, args.path, io.out);
    } else {
        PrintHistoryText(history, io.out);
    }
    return kExitOk;
}

}  // namespace

AddedCommand AddInspectCommand(CLI::App& program) {
    auto args = std::make_shared<InspectArguments>();
    CLI::App* command = program.add_subcommand("inspect", Text(ids::kCliInspectSummary));
    SetUsage(*command, {"FILE [--json]"});
    command->add_option("FILE", args->path, Text(ids::kCliHistoryArgument))->required();
    command->add_flag("--json", args->json, Text(ids::kCliInspectJson));
    return {command, [args](const CommandIo& io) { return RunInspect(*args, io); }};
}

}  // namespace vonnet::cli
