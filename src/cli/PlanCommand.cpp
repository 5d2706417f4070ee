#include "cli/PlanCommand.h"

#include <optional>

#include "cli/Cli.h"
#include "cli/Json.h"
#include "cli/RegistrationJson.h"
#include "core/app/HistoryLoading.h"
#include "core/base/SecretKeys.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/RemoteModelName.h"

namespace vonnet::cli {

namespace {

constexpr char kUsage[] = "Usage: vonnet-cli plan FILE --model MODEL [--json]\n";

std::string_view KindName(FitDropKind kind) {
    switch (kind) {
        case FitDropKind::Group:
            return "group";
        case FitDropKind::Repeater:
            return "repeater";
        case FitDropKind::Remote:
            return "remote";
    }
    return {};
}

// Why a block was dropped, for people.
std::string ReasonText(const FitDrop& drop, const CopyPlan& plan) {
    switch (drop.reason) {
        case FitDropReason::GroupLimit:
            return "only the first " + std::to_string(plan.maxGroups) + " groups are kept";
        case FitDropReason::RemoteNotAccepted:
            return "the model does not take this remote unit";
        case FitDropReason::RemoteNumberLimit:
            return "weight " + std::to_string(drop.weight) +
                   " would take the group's remote unit numbers past " +
                   std::to_string(plan.numbersPerGroup);
        case FitDropReason::RemoteUnitLimit:
            return "weight " + std::to_string(drop.weight) +
                   " is above what the model allows one unit";
        case FitDropReason::FollowsRemoteLimit:
            return "comes after the remote unit that no longer fitted";
        case FitDropReason::RepeaterLimit:
            return "only the first " + std::to_string(plan.repeatersPerGroup) +
                   " repeaters of a group are kept";
        case FitDropReason::EmptyGroup:
            return "no repeater and no remote unit left";
        case FitDropReason::CountFieldLimit:
            return "more blocks than a count field can number (255)";
    }
    return {};
}

const RegGroup* OriginalGroup(const SettingsHistory& history, const FitDrop& drop) {
    const auto& groups = history.Registration.groups();
    return drop.group < groups.size() ? &groups[drop.group] : nullptr;
}

// The dropped unit's model, named from the history's own table.
std::string DroppedModel(const SettingsHistory& history, const FitDrop& drop) {
    const RegGroup* group = OriginalGroup(history, drop);
    if (drop.kind == FitDropKind::Remote && group != nullptr &&
        drop.unit < group->remotes().size()) {
        return RemoteModelName(group->remotes()[drop.unit]);
    }
    return ModelNameBySerial(drop.unitSerial);
}

std::string GroupNameOf(const SettingsHistory& history, const FitDrop& drop) {
    const RegGroup* group = OriginalGroup(history, drop);
    return group != nullptr ? GroupName(*group) : std::string();
}

std::string EntryText(const std::string& key, const std::string& value) {
    // Texts are quoted so that empty and blank values show; masks and sizes are not texts.
    const bool isText = !IsSecretKey(key) && key != "DATA";
    const std::string shown = PlanValueText(key, value);
    return key + " = " + (isText ? JsonQuote(shown) : shown);
}

std::string SerialSource(const CopyPlan& plan) {
    return plan.serialFromHistory
               ? "the history's own serial number"
               : "a made-up serial number: the model's device type with the low bits 1";
}

void PrintCommandText(const PlannedCommand& command, int index, std::ostream& out) {
    const std::string number = index > 0 ? std::to_string(index) + "." : "-";
    out << "  " << std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') << number << ' '
        << command.name << "  (" << command.step << ", step " << command.stepCode;
    if (command.probe) {
        out << ", a read that never fails the copy";
    } else if (command.command) {
        out << ", needs " << command.success;
    }
    out << ")";
    if (!command.command) {
        out << ": " << command.note << "\n";
        return;
    }
    out << "\n";
    const std::string indent = "         ";
    if (!command.note.empty()) {
        out << indent << "(" << command.note << ")\n";
    }
    if (command.frames.size() == 1) {
        if (command.frames.front().empty()) {
            out << indent << "(no keys)\n";
        }
        for (const auto& [key, value] : command.frames.front()) {
            out << indent << EntryText(key, value) << "\n";
        }
        return;
    }
    for (std::size_t i = 0; i < command.frames.size(); ++i) {
        out << indent << "frame " << (i + 1) << ":";
        const char* separator = " ";
        for (const auto& [key, value] : command.frames[i]) {
            out << separator << EntryText(key, value);
            separator = ", ";
        }
        out << "\n";
    }
}

void PrintTableText(const CopyPlan& plan, std::ostream& out) {
    out << "\nRegistration table after fitting";
    if (!plan.fitted) {
        out << ": none, " << (plan.tableFailure ? plan.tableFailure->message : std::string())
            << "\n";
        return;
    }
    const RegInfoHeader& table = *plan.fitted;
    out << " (base unit " << FormatSerial(GetBaseSerial(table)) << ", " << table.groups().size()
        << " groups; the model keeps at most " << plan.maxGroups << " groups, "
        << plan.numbersPerGroup << " remote unit numbers and " << plan.repeatersPerGroup
        << " repeaters per group):\n";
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

void PrintDropsText(const CopyPlan& plan, const SettingsHistory& history, std::ostream& out) {
    if (!plan.fitted) {
        return;
    }
    if (plan.drops.empty()) {
        out << "\nLeft out by fitting: nothing\n";
        return;
    }
    out << "\nLeft out by fitting (" << plan.drops.size() << "):\n";
    for (const FitDrop& drop : plan.drops) {
        out << "  Group " << (drop.group + 1) << " " << GroupNameOf(history, drop);
        if (drop.kind != FitDropKind::Group) {
            const std::string model = DroppedModel(history, drop);
            out << ", " << KindName(drop.kind) << " " << (drop.unit + 1) << " (number "
                << int{drop.unitNumber} << ", " << (model.empty() ? "" : model + " ")
                << FormatSerial(drop.unitSerial) << ")";
        }
        out << ": " << FitDropReasonName(drop.reason) << " (" << ReasonText(drop, plan) << ")\n";
    }
}

void JsonFrame(JsonWriter& json, const ParamMap& frame) {
    json.BeginArray();
    for (const auto& [key, value] : frame) {
        json.BeginObject().Field("key", key).Field("value", PlanValueText(key, value));
        if (key == "DATA") {
            json.Field("size", static_cast<std::int64_t>(value.size()));
        }
        json.EndObject();
    }
    json.EndArray();
}

void JsonTable(JsonWriter& json, const CopyPlan& plan) {
    json.Key("registration").BeginObject();
    json.Key("fitted").Bool(plan.fitted.has_value());
    if (plan.tableFailure) {
        json.Field("failureCode", std::int64_t{plan.tableFailure->code});
        json.Field("failure", plan.tableFailure->message);
    }
    json.Field("maxGroups", std::int64_t{plan.maxGroups});
    json.Field("remoteNumbersPerGroup", std::int64_t{plan.numbersPerGroup});
    json.Field("repeatersPerGroup", std::int64_t{plan.repeatersPerGroup});
    if (plan.fitted) {
        WriteGroupsJson(json, *plan.fitted, {});
    } else {
        json.Key("groups").BeginArray().EndArray();
    }
    if (plan.fitted) {
        json.Field("baseSerial", FormatSerial(GetBaseSerial(*plan.fitted)));
    }
    json.EndObject();
}

}  // namespace

void PrintPlanText(const CopyPlan& plan, const SettingsHistory& history, const std::string& path,
                   std::ostream& out) {
    out << "Copy plan for " << path << " into an " << PlanModelName(plan.model)
        << ". Nothing is sent.\n";
    out << "History: " << ModelNameBySerial(plan.historySerial) << " "
        << FormatSerial(plan.historySerial) << "\n";
    out << "Unit:    " << PlanModelName(plan.model) << " " << FormatSerial(plan.unitSerial) << " ("
        << SerialSource(plan) << ")\n";
    out << "\nCommands, in the order the copy sends them:\n";
    int index = 0;
    for (const PlannedCommand& command : plan.commands) {
        PrintCommandText(command, command.command ? ++index : 0, out);
    }
    if (plan.stop) {
        out << "  The copy stops at " << plan.stop->step << ": " << plan.stop->message
            << " (nothing after it is sent)\n";
    }
    PrintTableText(plan, out);
    PrintDropsText(plan, history, out);
}

void PrintPlanJson(const CopyPlan& plan, const SettingsHistory& history, const std::string& path,
                   std::ostream& out) {
    JsonWriter json(out);
    json.BeginObject();
    json.Field("file", path);
    json.Field("model", PlanModelName(plan.model));
    json.Field("historyModel", ModelNameBySerial(plan.historySerial));
    json.Field("historySerial", FormatSerial(plan.historySerial));
    json.Field("unitSerial", FormatSerial(plan.unitSerial));
    json.Field("unitSerialSource", plan.serialFromHistory ? "history" : "made-up");
    json.Key("commands").BeginArray();
    for (const PlannedCommand& command : plan.commands) {
        json.BeginObject()
            .Field("command", command.name)
            .Field("step", command.step)
            .Field("stepCode", std::int64_t{command.stepCode});
        json.Key("sent").Bool(command.command != nullptr);
        json.Key("probe").Bool(command.probe);
        if (!command.probe && command.command) {
            json.Field("success", std::int64_t{command.success});
        }
        if (!command.note.empty()) {
            json.Field("note", command.note);
        }
        json.Key("frames").BeginArray();
        for (const ParamMap& frame : command.frames) {
            JsonFrame(json, frame);
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
    // Only a copy that the history itself would stop has a "stop".
    if (plan.stop) {
        json.Key("stop")
            .BeginObject()
            .Field("step", plan.stop->step)
            .Field("code", std::int64_t{plan.stop->code})
            .Field("message", plan.stop->message)
            .EndObject();
    }
    JsonTable(json, plan);
    json.Key("dropped").BeginArray();
    for (const FitDrop& drop : plan.drops) {
        json.BeginObject()
            .Field("kind", KindName(drop.kind))
            .Field("reason", FitDropReasonName(drop.reason))
            .Field("why", ReasonText(drop, plan))
            .Field("group", static_cast<std::int64_t>(drop.group + 1))
            .Field("groupName", GroupNameOf(history, drop));
        if (drop.kind != FitDropKind::Group) {
            json.Field("unit", static_cast<std::int64_t>(drop.unit + 1))
                .Field("number", std::int64_t{drop.unitNumber})
                .Field("serial", FormatSerial(drop.unitSerial))
                .Field("model", DroppedModel(history, drop))
                .Field("weight", std::int64_t{drop.weight});
        }
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    out << "\n";
}

int RunPlan(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    bool asJson = false;
    std::string path;
    std::optional<std::string> modelName;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--json") {
            asJson = true;
        } else if (arg == "--model" && i + 1 < args.size()) {
            modelName = args[++i];
        } else if (arg.starts_with("--model=")) {
            modelName = arg.substr(8);
        } else if (arg.starts_with("--") || !path.empty()) {
            err << kUsage;
            return kExitUsage;
        } else {
            path = arg;
        }
    }
    if (path.empty() || !modelName) {
        err << kUsage;
        return kExitUsage;
    }
    const std::optional<PlanModel> model = ParsePlanModel(*modelName);
    if (!model) {
        err << "vonnet-cli plan: no copy sequence for the model '" << *modelName
            << "'; the models are LX-900NW, LX-900AW, LX-900DC and LX-900MBS\n";
        return kExitUsage;
    }
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, path)) {
        err << *failure << "\n";
        return kExitFailed;
    }
    // Start refuses a history that names no unit, before any unit is looked for.
    if (history.GetHistorySerial() == 0) {
        err << "vonnet-cli plan: " << LoadResString(ids::kChooseHistoryPrompt)
            << " (the history names no serial number in UINF/SER)\n";
        return kExitFailed;
    }
    const CopyPlan plan = BuildCopyPlan(history, *model);
    if (asJson) {
        PrintPlanJson(plan, history, path, out);
    } else {
        PrintPlanText(plan, history, path, out);
    }
    const std::optional<PlanStop>& stop = plan.stop ? plan.stop : plan.tableFailure;
    if (stop) {
        err << "vonnet-cli plan: the copy would fail at " << stop->step << ": " << stop->message
            << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace vonnet::cli
