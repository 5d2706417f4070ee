#include "cli/ShowCommand.h"

#include "cli/Cli.h"
#include "cli/Json.h"
#include "core/app/HistoryLoading.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"

namespace vonnet::cli {

namespace {

constexpr const char* kUsage = "Usage: vonnet-cli show FILE [--json]\n";

void PrintRowText(const PUPGPBase& row, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << row.label();
    if (!row.IsGroup()) {
        out << '\t' << row.ValueText();
    }
    out << '\n';
    for (const auto& sub : row.subRows()) {
        PrintRowText(*sub, depth + 1, out);
    }
}

void PrintRowJson(const PUPGPBase& row, JsonWriter& json) {
    json.BeginObject().Field("label", row.label());
    if (!row.IsGroup()) {
        json.Field("value", row.ValueText());
    }
    json.Key("children").BeginArray();
    for (const auto& sub : row.subRows()) {
        PrintRowJson(*sub, json);
    }
    json.EndArray().EndObject();
}

void PrintGrid(const PUPropertyGridCtrl& grid, bool asJson, std::ostream& out) {
    if (asJson) {
        PrintGridJson(grid, out);
    } else {
        PrintGridText(grid, out);
    }
}

std::string NoLayoutNote(std::uint32_t serial) {
    const DeviceType type = DeviceTypeOf(serial);
    if (serial == 0) {
        return "vonnet-cli show: the history has no serial number, so no model to show\n";
    }
    const std::string model = ModelNameBySerial(serial);
    return "vonnet-cli show: no settings list for " +
           (model.empty() ? std::string("this model") : model) + " (device type " +
           std::to_string(type) + ")\n";
}

}  // namespace

void PrintGridText(const PUPropertyGridCtrl& grid, std::ostream& out) {
    for (const auto& row : grid.rows()) {
        PrintRowText(*row, 0, out);
    }
}

void PrintGridJson(const PUPropertyGridCtrl& grid, std::ostream& out) {
    JsonWriter json(out);
    json.BeginArray();
    for (const auto& row : grid.rows()) {
        PrintRowJson(*row, json);
    }
    json.EndArray();
    out << "\n";
}

int RunShow(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    bool asJson = false;
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--json") {
            asJson = true;
        } else if (arg.starts_with("--") || !path.empty()) {
            err << kUsage;
            return kExitUsage;
        } else {
            path = arg;
        }
    }
    if (path.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, path)) {
        err << *failure << "\n";
        return kExitFailed;
    }
    PUPropertyGridCtrl grid;
    const GridBuildResult built = BuildSettingsGrid(grid, history);
    // The main window too keeps the rows built before a failure, and shows its message.
    PrintGrid(grid, asJson, out);
    switch (built.outcome) {
        case GridBuildOutcome::Built:
            break;
        case GridBuildOutcome::NoLayout:
            err << NoLayoutNote(history.GetHistorySerial());
            break;
        case GridBuildOutcome::Failed:
            err << built.message << "\n";
            return kExitFailed;
    }
    return kExitOk;
}

}  // namespace vonnet::cli
