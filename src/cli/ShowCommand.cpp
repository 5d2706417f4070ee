#include "cli/ShowCommand.h"

#include <memory>
#include <utility>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/GridJson.h"
#include "cli/HelpFormatter.h"
#include "cli/LineText.h"
#include "core/app/HistoryLoading.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"

// Whether AddressSanitizer (and with it the leak checker) is built in.
#if defined(__SANITIZE_ADDRESS__)
#define VONNET_SHOW_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VONNET_SHOW_LEAK_CHECKED 1
#endif
#endif

namespace vonnet::cli {

namespace {

// The command ends the program once it has printed, and the system takes its memory back
// whole: freeing a large list row by row would take a tenth of its time. A build with the
// leak checker frees them, so that every allocation still left is one it reports.
void LeaveRowsToExit(std::unique_ptr<PUPropertyGridCtrl> grid) {
#if defined(VONNET_SHOW_LEAK_CHECKED)
    grid.reset();
#else
    [[maybe_unused]] const PUPropertyGridCtrl* kept = grid.release();
#endif
}

void PrintRowText(const PUPGPBase& row, int depth, std::ostream& out) {
    out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << EscapeControls(row.label());
    if (!row.IsGroup()) {
        out << '\t' << EscapeControls(row.ValueText());
    }
    out << '\n';
    for (const auto& sub : row.subRows()) {
        PrintRowText(*sub, depth + 1, out);
    }
}

void PrintGrid(const PUPropertyGridCtrl& grid, bool asJson, std::ostream& out) {
    if (asJson) {
        PrintGridJson(grid, out);
    } else {
        PrintGridText(grid, out);
    }
}

std::string NoLayoutNote(std::uint32_t serial) {
    const std::string prefix = "vonnet-cli show: ";
    if (serial == 0) {
        return prefix + LoadResString(ids::kShowNoSerial) + "\n";
    }
    const std::string model = ModelNameBySerial(serial);
    return prefix +
           FormatText(LoadResString(ids::kShowNoLayout),
                      {model.empty() ? LoadResString(ids::kShowThisModel) : model,
                       static_cast<std::int64_t>(DeviceTypeOf(serial))}) +
           "\n";
}

}  // namespace

void PrintGridText(const PUPropertyGridCtrl& grid, std::ostream& out) {
    for (const auto& row : grid.rows()) {
        PrintRowText(*row, 0, out);
    }
}

void PrintGridJson(const PUPropertyGridCtrl& grid, std::ostream& out) {
    WriteGridRowsJson(grid, out);
}

namespace {

struct ShowArguments {
    std::string path;
    bool json = false;
};

int RunShow(const ShowArguments& args, const CommandIo& io) {
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, args.path)) {
        io.err << *failure << "\n";
        return kExitFailed;
    }
    if (const auto note = PartialReadNote(history)) {
        io.err << *note << "\n";
    }
    auto grid = std::make_unique<PUPropertyGridCtrl>();
    const GridBuildResult built = BuildSettingsGrid(*grid, history);
    // The main window too keeps the rows built before a failure, and shows its message.
    PrintGrid(*grid, args.json, io.out);
    LeaveRowsToExit(std::move(grid));
    switch (built.outcome) {
        case GridBuildOutcome::Built:
            break;
        case GridBuildOutcome::NoLayout:
            io.err << NoLayoutNote(history.GetHistorySerial());
            break;
        case GridBuildOutcome::Failed:
            io.err << built.message << "\n";
            return kExitFailed;
    }
    return kExitOk;
}

}  // namespace

AddedCommand AddShowCommand(CLI::App& program) {
    auto args = std::make_shared<ShowArguments>();
    CLI::App* command = program.add_subcommand("show", Text(ids::kCliShowSummary));
    SetUsage(*command, {"FILE [--json]"});
    command->add_option("FILE", args->path, Text(ids::kCliHistoryArgument))->required();
    command->add_flag("--json", args->json, Text(ids::kCliShowJson));
    return {command, [args](const CommandIo& io) { return RunShow(*args, io); }};
}

}  // namespace vonnet::cli
