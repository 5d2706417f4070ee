#include "cli/LogCommand.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/Cli.h"
#include "cli/ColumnText.h"
#include "cli/HelpFormatter.h"
#include "cli/LineText.h"
#include "cli/NumberArgument.h"
#include "core/app/CopyLog.h"
#include "core/app/CopyLogTable.h"
#include "core/app/CopyRecordTime.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet::cli {

namespace {

struct LogArguments {
    bool json = false;
    std::string serial;
    std::string since;
};

std::string LogText(int id, std::string_view value) {
    return FormatText(LoadResString(id), {value});
}

CLI::Validator UserDate() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            return ParseUserDate(text) ? std::string() : LogText(ids::kLogBadSince, text);
        },
        std::string());
}

// What the command line chooses the records by.
struct Selection {
    std::optional<std::uint32_t> serial;
    std::optional<RecordTime> since;

    bool Takes(const LoggedCopy& copy) const {
        if (serial && copy.unitSerial != serial) {
            return false;
        }
        return !since || (copy.start && *copy.start >= *since);
    }
};

std::vector<std::string> Cells(const std::array<std::string, kCopyLogColumns>& texts) {
    std::vector<std::string> cells;
    for (const std::string& text : texts) {
        // A name from the log that holds a tab or a line break still makes one row.
        cells.push_back(EscapeControls(text));
    }
    return cells;
}

int RunLog(const LogArguments& args, const CommandIo& io) {
    const std::string path = CopyLogPath(io.environment);
    if (path.empty()) {
        io.err << LoadResString(ids::kLogNoPlaceToRead) << "\n";
        return kExitOk;
    }
    Selection selection;
    if (!args.serial.empty()) {
        selection.serial = SerialArgument(args.serial);
    }
    if (!args.since.empty()) {
        selection.since = ParseUserDate(args.since);
    }
    std::vector<std::vector<std::string>> table;
    if (!args.json) {
        table.push_back(Cells(CopyLogColumnTitles()));
    }
    std::size_t selected = 0;
    const CopyLogReading reading = ReadCopyLog(path, [&](LoggedCopy&& copy) {
        if (!selection.Takes(copy)) {
            return;
        }
        ++selected;
        if (args.json) {
            io.out << copy.line << "\n";
        } else {
            table.push_back(Cells(CopyLogCells(CopyLogRowOf(copy))));
        }
    });
    if (!args.json && selected > 0) {
        io.out << ColumnText(table);
    }
    if (const auto notice = UnreadableLinesNotice(reading.unreadable)) {
        io.err << *notice << "\n";
    }
    if (reading.status == CopyLogReading::Status::Refused) {
        io.err << reading.problem << "\n";
        return kExitFailed;
    }
    if (reading.records == 0 && reading.unreadable == 0) {
        io.err << LogText(ids::kLogEmpty, path) << "\n";
    } else if (selected == 0) {
        io.err << LoadResString(ids::kLogNoneSelected) << "\n";
    }
    return kExitOk;
}

}  // namespace

AddedCommand AddLogCommand(CLI::App& program) {
    auto args = std::make_shared<LogArguments>();
    CLI::App* command = program.add_subcommand("log", LoadResString(ids::kLogCommandSummary));
    SetUsage(*command, {"[--json] [--serial S] [--since DATE]"});
    command->add_flag("--json", args->json, LoadResString(ids::kLogJsonOption));
    command->add_option("--serial", args->serial, LoadResString(ids::kLogSerialOption))
        ->option_text("S")
        ->type_name("S")
        ->check(SerialNumber());
    command->add_option("--since", args->since, LoadResString(ids::kLogSinceOption))
        ->option_text("DATE")
        ->type_name("DATE")
        ->check(UserDate());
    command->footer(LoadResString(ids::kLogNotes));
    return {command, [args](const CommandIo& io) { return RunLog(*args, io); }};
}

}  // namespace vonnet::cli
