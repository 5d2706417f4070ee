#include "cli/PlanCommand.h"

#include <memory>
#include <optional>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/HelpFormatter.h"
#include "cli/JsonOutput.h"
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

// The switch has no default label, so a compiler that warns about unhandled enumerators points
// here when FitDropKind grows. The views refer to string literals and stay valid for the whole
// run.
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
    // Limits are read from the plan and the weight from the drop, so the sentence quotes the
    // numbers held there instead of repeating constants here. Text and JSON output both use this
    // wording.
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

// drop.group counts from 0 in the history's own table, not in the fitted one. The result is
// borrowed from that table, and is null when the index lies past its end, so callers test it
// before use.
const RegGroup* OriginalGroup(const SettingsHistory& history, const FitDrop& drop) {
    const auto& groups = history.Registration.groups();
    return drop.group < groups.size() ? &groups[drop.group] : nullptr;
}

// The dropped unit's model, named from the history's own table.
std::string DroppedModel(const SettingsHistory& history, const FitDrop& drop) {
    const RegGroup* group = OriginalGroup(history, drop);
    // The order of the tests matters: group must be known to be non-null before remotes() is read,
    // and the index is checked before it is used. A repeater, or a remote unit that the table does
    // not hold, is named from its serial number alone.
    if (drop.kind == FitDropKind::Remote && group != nullptr &&
        drop.unit < group->remotes().size()) {
        return RemoteModelName(group->remotes()[drop.unit]);
    }
    return ModelNameBySerial(drop.unitSerial);
}

// An index outside the history's table gives an empty name, so a line about a drop can still be
// printed.
std::string GroupNameOf(const SettingsHistory& history, const FitDrop& drop) {
    const RegGroup* group = OriginalGroup(history, drop);
    return group != nullptr ? GroupName(*group) : std::string();
}

std::string EntryText(const std::string& key, const std::string& value) {
    // Texts are quoted so that empty and blank values show; masks and sizes are not texts.
    const bool isText = !IsSecretKey(key) && key != "DATA";
    const std::string shown = PlanValueText(key, value);
    return key + " = " + (isText ? JsonQuoted(shown) : shown);
}

std::string SerialSource(const CopyPlan& plan) {
    return plan.serialFromHistory
               ? "the history's own serial number"
               : "a made-up serial number: the model's device type with the low bits 1";
}

// index is the command's place among the sent ones, counted from 1; 0 marks an entry that is not
// sent, which gets a dash instead of a number.
void PrintCommandText(const PlannedCommand& command, int index, std::ostream& out) {
    const std::string number = index > 0 ? std::to_string(index) + "." : "-";
    // Pads the number to four columns: "7." gets two spaces, "12." one and "100." none. The size
    // test comes first because the subtraction is unsigned: at five characters, 4 - size would
    // wrap round to a huge count.
    out << "  " << std::string(number.size() < 4 ? 4 - number.size() : 0, ' ') << number << ' '
        << command.name << "  (" << command.step << ", step " << command.stepCode;
    // A probe is tested for first, so it never shows a success value even though it may have a
    // command. PrintPlanJson leaves the value out under the same condition.
    if (command.probe) {
        out << ", a read that never fails the copy";
    } else if (command.command) {
        out << ", needs " << command.success;
    }
    out << ")";
    // An entry that is not sent ends here with its note on the same line; its frames are not
    // listed in the text, while the JSON output still writes them.
    if (!command.command) {
        out << ": " << command.note << "\n";
        return;
    }
    out << "\n";
    // The command's name starts 2 + 4 + 1 = 7 columns in; this indent reaches further, so that the
    // details read as belonging to it.
    const std::string indent = "         ";
    if (!command.note.empty()) {
        out << indent << "(" << command.note << ")\n";
    }
    // A single frame gets one line per key. Several frames get one numbered line each further
    // down, and an empty frame list prints nothing at all.
    if (command.frames.size() == 1) {
        // Without this line a command sent with no keys would look the same as one without frames.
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
        // Starts anew for each frame: a space follows the colon and commas come after that, as in:
        // frame 1: A = "x", B = "y".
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
    // Without a fitted table there are no groups to list, so the heading is completed with the
    // failure's message. tableFailure is an optional of its own and is tested before it is read.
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
    // Counts groups of the fitted table, whereas PrintDropsText counts in the history's table. If
    // fitting removes the second of three groups, the third is Group 2 here.
    int index = 1;
    for (const RegGroup& group : table.groups()) {
        // int{...} makes a byte-sized value print as a number instead of a character, and does not
        // compile if the value's type could be narrowed.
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
    // PrintTableText has already said why there is no table, and "nothing left out" would be
    // misleading here.
    if (!plan.fitted) {
        return;
    }
    if (plan.drops.empty()) {
        out << "\nLeft out by fitting: nothing\n";
        return;
    }
    out << "\nLeft out by fitting (" << plan.drops.size() << "):\n";
    for (const FitDrop& drop : plan.drops) {
        // Indexes are stored from 0 and shown from 1: drop.group 2 prints as Group 3, its place in
        // the history's table.
        out << "  Group " << (drop.group + 1) << " " << GroupNameOf(history, drop);
        // When a whole group is dropped there is no single unit to describe, so the unit's number,
        // model and serial are printed only for the other kinds.
        if (drop.kind != FitDropKind::Group) {
            const std::string model = DroppedModel(history, drop);
            out << ", " << KindName(drop.kind) << " " << (drop.unit + 1) << " (number "
                << int{drop.unitNumber} << ", " << (model.empty() ? "" : model + " ")
                << FormatSerial(drop.unitSerial) << ")";
        }
        // Gives the reason's fixed name first, the same one the JSON puts in "reason", then the
        // sentence for people.
        out << ": " << FitDropReasonName(drop.reason) << " (" << ReasonText(drop, plan) << ")\n";
    }
}

Json FrameJson(const ParamMap& frame) {
    Json entries = Json::array();
    for (const auto& [key, value] : frame) {
        Json entry;
        entry["key"] = key;
        entry["value"] = PlanValueText(key, value);
        if (key == "DATA") {
            entry["size"] = value.size();
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

Json TableJson(const CopyPlan& plan) {
    Json json;
    json["fitted"] = plan.fitted.has_value();
    if (plan.tableFailure) {
        json["failureCode"] = plan.tableFailure->code;
        json["failure"] = plan.tableFailure->message;
    }
    json["maxGroups"] = plan.maxGroups;
    json["remoteNumbersPerGroup"] = plan.numbersPerGroup;
    json["repeatersPerGroup"] = plan.repeatersPerGroup;
    json["groups"] = plan.fitted ? GroupsJson(*plan.fitted, {}) : Json::array();
    if (plan.fitted) {
        json["baseSerial"] = FormatSerial(GetBaseSerial(*plan.fitted));
    }
    return json;
}

Json CommandJson(const PlannedCommand& command) {
    Json json;
    json["command"] = command.name;
    json["step"] = command.step;
    json["stepCode"] = command.stepCode;
    json["sent"] = command.command != nullptr;
    json["probe"] = command.probe;
    if (!command.probe && command.command) {
        json["success"] = command.success;
    }
    if (!command.note.empty()) {
        json["note"] = command.note;
    }
    Json frames = Json::array();
    for (const ParamMap& frame : command.frames) {
        frames.push_back(FrameJson(frame));
    }
    json["frames"] = std::move(frames);
    return json;
}

Json DropJson(const FitDrop& drop, const CopyPlan& plan, const SettingsHistory& history) {
    Json json;
    json["kind"] = KindName(drop.kind);
    json["reason"] = FitDropReasonName(drop.reason);
    json["why"] = ReasonText(drop, plan);
    json["group"] = drop.group + 1;
    json["groupName"] = GroupNameOf(history, drop);
    if (drop.kind != FitDropKind::Group) {
        json["unit"] = drop.unit + 1;
        json["number"] = drop.unitNumber;
        json["serial"] = FormatSerial(drop.unitSerial);
        json["model"] = DroppedModel(history, drop);
        json["weight"] = drop.weight;
    }
    return json;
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
        // The counter advances only for entries with a command, so sent, not sent, sent is
        // numbered 1., - and 2.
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
    Json json;
    json["file"] = path;
    json["model"] = PlanModelName(plan.model);
    json["historyModel"] = ModelNameBySerial(plan.historySerial);
    json["historySerial"] = FormatSerial(plan.historySerial);
    json["unitSerial"] = FormatSerial(plan.unitSerial);
    json["unitSerialSource"] = plan.serialFromHistory ? "history" : "made-up";
    Json commands = Json::array();
    for (const PlannedCommand& command : plan.commands) {
        commands.push_back(CommandJson(command));
    }
    json["commands"] = std::move(commands);
    // Only a copy that the history itself would stop has a "stop".
    if (plan.stop) {
        json["stop"] = {
            {"step", plan.stop->step}, {"code", plan.stop->code}, {"message", plan.stop->message}};
    }
    json["registration"] = TableJson(plan);
    Json dropped = Json::array();
    for (const FitDrop& drop : plan.drops) {
        dropped.push_back(DropJson(drop, plan, history));
    }
    json["dropped"] = std::move(dropped);
    PrintJson(std::move(json), out);
}

namespace {

struct PlanArguments {
    std::string path;
    std::string model;
    bool json = false;
};

int RunPlan(const PlanArguments& args, const CommandIo& io) {
    const std::optional<PlanModel> model = ParsePlanModel(args.model);
    if (!model) {
        io.err << "vonnet-cli plan: " << Text(ids::kCliPlanUnknownModel, {args.model}) << "\n";
        return kExitUsage;
    }
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, args.path)) {
        io.err << *failure << "\n";
        return kExitFailed;
    }
    // What the file held after an error is not in the history, and so not written.
    if (const auto note = PartialReadNote(history)) {
        io.err << *note << "\n";
    }
    // Start refuses a history that names no unit, before any unit is looked for.
    if (history.GetHistorySerial() == 0) {
        io.err << "vonnet-cli plan: "
               << Text(ids::kCliPlanNoSerial, {LoadResString(ids::kChooseHistoryPrompt)}) << "\n";
        return kExitFailed;
    }
    const CopyPlan plan = BuildCopyPlan(history, *model);
    if (args.json) {
        PrintPlanJson(plan, history, args.path, io.out);
    } else {
        PrintPlanText(plan, history, args.path, io.out);
    }
    const std::optional<PlanStop>& stop = plan.stop ? plan.stop : plan.tableFailure;
    if (stop) {
        io.err << "vonnet-cli plan: " << Text(ids::kCliPlanWouldFail, {stop->step, stop->message})
               << "\n";
        return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

AddedCommand AddPlanCommand(CLI::App& program) {
    auto args = std::make_shared<PlanArguments>();
    CLI::App* command = program.add_subcommand("plan", Text(ids::kCliPlanSummary));
    SetUsage(*command, {"FILE --model MODEL [--json]"});
    command->add_option("FILE", args->path, Text(ids::kCliPlanHistoryArgument))->required();
    command->add_option("--model", args->model, Text(ids::kCliPlanModelOption))
        ->option_text("MODEL")
        ->type_name("MODEL")
        ->required();
    command->add_flag("--json", args->json, Text(ids::kCliPlanJson));
    command->footer(Text(ids::kCliPlanNotes));
    return {command, [args](const CommandIo& io) { return RunPlan(*args, io); }};
}

}  // namespace vonnet::cli
