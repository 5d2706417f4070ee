/*
 * Makes the report of a finished series and writes it to a file. SeriesReportFor chooses JSON or
 * CSV by the path's ending and returns the text; WriteSeriesReport then stores that text, or
 * returns the message to show. Both forms take their rows from the same summary, and their result
 * words and rounding from the same functions, so they agree with each other.
 */
#include "core/app/SeriesReport.h"

#include <cmath>

#include <cstdint>
#include <span>
#include <string_view>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/Serial.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/FileStatus.h"

namespace vonnet {

namespace {

// A field is quoted only if it holds a comma, a quote or a line break, and quotes inside it are
// doubled: a"b becomes "a""b". Other text is passed through as it is.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    }
    return quoted + "\"";
}

// Tenths of a second, written without the locale's decimal sign.
long long Tenths(double seconds) {
    // Rounds to the nearest tenth as a whole number: 12.34 gives 123, shown as 12.3 in both the
    // CSV and the JSON.
    return std::llround(seconds * 10);
}

std::string SecondsText(double seconds) {
    // Whole and tenth are split by integer arithmetic, 123 into "12" and "3", for durations of
    // zero or more.
    const long long tenths = Tenths(seconds);
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

std::string SeriesCsv(const SeriesSummary& summary) {
    std::string csv = "serial,model,outcome,failed_command,seconds\n";
    for (const SeriesRow& row : summary.rows) {
        // Model and command are free text and go through CsvField; the other columns are written
        // without quoting.
        csv += FormatSerial(row.serial) + "," + CsvField(row.model) + "," +
               std::string(SeriesResultWord(row.result)) + "," + CsvField(row.failedCommand) + "," +
               SecondsText(row.seconds) + "\n";
    }
    return csv;
}

OrderedJson SeriesJson(const SeriesSummary& summary, const SettingsHistory& history,
                       const std::string& path, std::optional<std::size_t> count) {
    const RecordedHistory recorded = RecordedHistoryOf(history, path);
    OrderedJson json;
    json["history"] = {{"path", recorded.path},
                       {"sha256", recorded.sha256},
                       {"model", recorded.model},
                       {"serial", FormatSerial(recorded.serial)}};
    // A series without a set count gets null here, so the key is present either way.
    json["count"] = count ? OrderedJson(*count) : OrderedJson();
    json["end"] = SeriesEndWord(summary.end);
    OrderedJson units = OrderedJson::array();
    for (const SeriesRow& row : summary.rows) {
        // The failed command is null rather than an empty string when there was none. The seconds
        // are a number here, rounded to tenths first.
        units.push_back(
            {{"serial", FormatSerial(row.serial)},
             {"model", row.model},
             {"outcome", SeriesResultWord(row.result)},
             {"failedCommand",
              row.failedCommand.empty() ? OrderedJson() : OrderedJson(row.failedCommand)},
             {"seconds", static_cast<double>(Tenths(row.seconds)) / 10}});
    }
    json["units"] = std::move(units);
    // Each SeriesResult has its own total; a new result needs a line here as well.
    json["verified"] = summary.Count(SeriesResult::Verified);
    json["mismatch"] = summary.Count(SeriesResult::Mismatch);
    json["failed"] = summary.Count(SeriesResult::Failed);
    json["skipped"] = summary.Count(SeriesResult::Skipped);
    return json;
}

std::string SeriesReportFor(const std::string& path, const SeriesSummary& summary,
                            const SettingsHistory& history, const std::string& historyPath,
                            std::optional<std::size_t> count) {
    // The length is checked first, because size() - 5 would wrap around for a shorter path. The
    // comparison is exact, so "run.json" gives JSON while "run.JSON" and any other name give CSV.
    if (path.size() >= 5 && path.compare(path.size() - 5, 5, ".json") == 0) {
        return DumpJsonText(SeriesJson(summary, history, historyPath, count)) + "\n";
    }
    return SeriesCsv(summary);
}

std::optional<std::string> WriteSeriesReport(const std::string& path, const std::string& text,
                                             const std::string& historyPath) {
    // A view of the text's own bytes without a copy; text has to live until the write is done.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()),
                                              text.size());
    platform::AtomicWriteOptions options;
    options.replace = true;
    // An existing report may be replaced, but not the history the series was copied from. It is
    // identified by its file status with links followed, not by comparing the two paths as text.
    options.keepApart = platform::StatusOf(historyPath, platform::Links::Follow);
    const platform::WriteResult result = platform::WriteFileAtomically(path, bytes, options);
    std::string why;
    // Success returns at once; every other outcome leaves its reason in why for the message below.
    switch (result.outcome) {
        case platform::WriteOutcome::Written:
            return std::nullopt;
        case platform::WriteOutcome::TargetIsLink:
            why = FormatText(LoadResString(ids::kCliFileIsLink), {std::string_view(path)});
            break;
        case platform::WriteOutcome::TargetKeptApart:
            why = FormatText(LoadResString(ids::kCliSameFileAs),
                             {std::string_view(path), std::string_view(historyPath)});
            break;
        case platform::WriteOutcome::Failed:
            why = platform::ErrorText(result.error);
            break;
        case platform::WriteOutcome::TargetExists:  // not with replace
        case platform::WriteOutcome::TargetNotRegular:
            why = FormatText(LoadResString(ids::kCliNotARegularFile), {std::string_view(path)});
            break;
    }
    return FormatText(LoadResString(ids::kSeriesReportFailed),
                      {std::string_view(path), std::string_view(why)});
}

}  // namespace vonnet
