// The report of a series copy: its table of units as CSV or JSON, the same words whatever
// the language, for the command line's --report and --json and the series window's Save.
#pragma once

#include <optional>
#include <string>

#include "core/app/CopySeries.h"
#include "core/base/JsonText.h"
#include "core/history/SettingsHistory.h"

namespace vonnet {

// "serial,model,outcome,failed_command,seconds" and one line per row (CRLF-free, fields
// quoted where they hold a comma, a quote or a line break; seconds with one decimal).
std::string SeriesCsv(const SeriesSummary& summary);

// {"history": {path, sha256, model, serial}, "count": N or null, "end", "units": [{serial,
// model, outcome, failedCommand, seconds}], "verified", "mismatch", "failed", "skipped"}.
OrderedJson SeriesJson(const SeriesSummary& summary, const SettingsHistory& history,
                       const std::string& path, std::optional<std::size_t> count);

// The report for PATH: JSON when PATH ends in ".json", CSV otherwise.
std::string SeriesReportFor(const std::string& path, const SeriesSummary& summary,
                            const SettingsHistory& history, const std::string& historyPath,
                            std::optional<std::size_t> count);

// Writes the report as the file at path, whole or not at all, over a file of that name (the
// user named it) but never over the history itself, under whatever name: the report must not
// cost the user the history. None on success, else the message (string 2929 with why).
std::optional<std::string> WriteSeriesReport(const std::string& path, const std::string& text,
                                             const std::string& historyPath);

}  // namespace vonnet
