#include "cli/SeriesCopy.h"

#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/ColumnText.h"
#include "cli/JsonOutput.h"
#include "cli/NumberArgument.h"
#include "core/app/CopyLog.h"
#include "core/app/CopySeries.h"
#include "core/app/SeriesReport.h"
#include "core/base/StringIds.h"
#include "core/identity/Serial.h"
#include "core/platform/Terminal.h"

namespace vonnet::cli {

namespace {

constexpr std::uint32_t kMillisecondsPerSecond = 1000;

// The series on a terminal: the copy of each unit as `copy` shows it, the series' question
// as a y/N, its notices and each unit's row on standard error.
class TerminalSeriesUi final : public SeriesUi {
  public:
    explicit TerminalSeriesUi(TerminalCopyUi& terminal) : terminal_(terminal) {}

    bool IsEnabled(CopyControl control) override { return terminal_.IsEnabled(control); }
    void SetEnabled(CopyControl control, bool enabled) override {
        terminal_.SetEnabled(control, enabled);
    }
    std::string Caption() override { return terminal_.Caption(); }
    std::uint32_t WaitForUnit(const std::string& caption) override {
        return terminal_.WaitForUnit(caption);
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        return terminal_.Confirm(text, caption);
    }
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override {
        return terminal_.ConfirmCopy(text, caption, noByDefault);
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        // A unit's result is its row; a failure goes to standard error as always.
        if (style != MessageStyle::Plain) {
            terminal_.ShowMessage(text, caption, style);
        }
    }
    void RunCopySequence(const CopySequence& sequence) override {
        terminal_.RunCopySequence(sequence);
    }
    bool ConfirmSeries(const std::string& text, const std::string& caption) override {
        return terminal_.Confirm(text, caption);
    }
    void SeriesNotice(const std::string& text) override { terminal_.Notice(text); }
    void RowAdded(const SeriesRow& row) override {
        terminal_.Notice(FormatSerial(row.serial) + "  " + row.model + "  " +
                         std::string(SeriesResultWord(row.result)));
    }

  private:
    TerminalCopyUi& terminal_;
};

std::string SecondsText(double seconds) {
    const long long tenths = std::llround(seconds * 10);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

void PrintTable(const SeriesSummary& summary, std::ostream& out) {
    std::vector<std::vector<std::string>> rows = {
        {Text(ids::kSeriesSerialHeading), Text(ids::kSeriesModelHeading),
         Text(ids::kSeriesOutcomeHeading), Text(ids::kSeriesCommandHeading),
         Text(ids::kSeriesSecondsHeading)}};
    for (const SeriesRow& row : summary.rows) {
        rows.push_back({FormatSerial(row.serial), row.model,
                        std::string(SeriesResultWord(row.result)), row.failedCommand,
                        SecondsText(row.seconds)});
    }
    out << ColumnText(rows);
    out << Text(ids::kSeriesTotals,
                {static_cast<std::int64_t>(summary.Count(SeriesResult::Verified)),
                 static_cast<std::int64_t>(summary.Count(SeriesResult::Mismatch)),
                 static_cast<std::int64_t>(summary.Count(SeriesResult::Failed)),
                 static_cast<std::int64_t>(summary.Count(SeriesResult::Skipped))})
        << "\n";
}

}  // namespace

int RunSeriesCopy(const SeriesArguments& args, const CommandIo& io) {
    SettingsHistory history;
    if (!LoadHistoryToWrite(args.path, history, io.err)) {
        return kExitFailed;
    }
    const std::unique_ptr<UnitCommandLine> unit =
        UnitCommandLine::Open("copy", args.unit, io, args.yes);
    if (!unit) {
        return kExitFailed;
    }
    TerminalSeriesUi ui(unit->terminal());
    SeriesOptions options;
    options.historyPath = args.path;
    options.program = RecordProgram::CommandLine;
    if (args.count) {
        options.count = AcceptedNumber(*args.count);
    }
    options.again = args.again;
    options.assumeYes = args.yes;
    // Ctrl-C between units ends the series; while a unit is written the copy's own guard
    // takes it over (the first lets the copy finish, the second stops it).
    const platform::InterruptGuard guard;
    options.stop = &platform::InterruptRequested();
    options.stopWriting = &platform::WritingGuard::StopRequested();
    if (args.unit.timeout) {
        options.waitLimitMs = AcceptedNumber(*args.unit.timeout) * kMillisecondsPerSecond;
    }
    options.keep = [path = CopyLogPath(io.environment)](const CopyRecord& record) {
        return AppendCopyLog(path, record);
    };
    CopySeries series(ui, unit->library(), SystemClock(), std::move(options));
    const SeriesSummary summary = series.Run(history);
    const std::optional<std::size_t> count =
        args.count ? std::optional<std::size_t>(AcceptedNumber(*args.count)) : std::nullopt;
    if (summary.end == SeriesEnd::Declined) {
        if (const auto stopped = unit->ReportStop(NotDone::Written)) {
            return *stopped;
        }
        unit->terminal().Notice(Text(ids::kNothingWritten));
        return kExitFailed;
    }
    if (args.json) {
        PrintJson(SeriesJson(summary, history, args.path, count), io.out);
    } else {
        PrintTable(summary, io.out);
    }
    bool reported = true;
    if (args.report) {
        if (const auto failure = WriteSeriesReport(
                *args.report, SeriesReportFor(*args.report, summary, history, args.path, count),
                args.path)) {
            io.err << "vonnet-cli copy: " << *failure << "\n";
            reported = false;
        }
    }
    if (summary.end == SeriesEnd::Interrupted) {
        return kExitInterrupted;
    }
    return summary.AnyFailed() || !reported ? kExitFailed : kExitOk;
}

}  // namespace vonnet::cli
