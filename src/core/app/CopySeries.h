// A series copy: one history into one base unit after another at a bench, each unit written
// and read back by the copy operation, until enough are verified, the user stops between
// units or a wait for the next unit runs out. Window-free: the series window and the
// command line answer it through SeriesUi and show its rows as they come.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/app/CopyRecord.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet {

// How one unit plugged into the series ended. The words ("verified", ...) are those of the
// report and the JSON, whatever the language.
enum class SeriesResult { Verified, Mismatch, Failed, Skipped };
std::string_view SeriesResultWord(SeriesResult result);

struct SeriesRow {
    std::uint32_t serial = 0;
    std::string model;
    SeriesResult result = SeriesResult::Failed;
    // The command that failed or read back different ("WNETP", "RSETF"); empty otherwise.
    std::string failedCommand;
    double seconds = 0;
    std::string message;  // what was shown for a failed unit; empty otherwise
};

// Why the series ended.
enum class SeriesEnd {
    CountReached,  // as many units verified as asked for
    Stopped,       // stopped between units (Ctrl-C, the Stop button)
    TimedOut,      // a wait for the next unit reached its limit
    Interrupted,   // a unit's write was interrupted (the second Ctrl-C)
    Declined,      // the series' question was not answered yes: nothing written
};
std::string_view SeriesEndWord(SeriesEnd end);

struct SeriesSummary {
    std::vector<SeriesRow> rows;  // one per unit plugged, in order
    SeriesEnd end = SeriesEnd::Stopped;

    std::size_t Count(SeriesResult result) const;
    // Whether any unit failed or read back different.
    bool AnyFailed() const;
};

// What a series asks of the user and shows beyond the copy of each unit: the one question
// before it starts, the notices between units, each row as it is done.
class SeriesUi : public CopyUi {
  public:
    // The series' question (string 2913 with the count line): true only for yes.
    virtual bool ConfirmSeries(const std::string& text, const std::string& caption) = 0;
    // A notice between units: unplug this one, a unit plugged again skipped.
    virtual void SeriesNotice(const std::string& text) = 0;
    // The unit found, before anything is written to it.
    virtual void UnitStarted(std::uint32_t /*serial*/) {}
    virtual void RowAdded(const SeriesRow& /*row*/) {}
    // Once a second while waiting for the next unit.
    virtual void WaitTicked() {}
};

struct SeriesOptions {
    std::string historyPath;
    RecordProgram program = RecordProgram::Window;
    std::optional<std::size_t> count;  // verified units to end at; none: until stopped
    bool again = false;                // a unit plugged again is written again
    bool assumeYes = false;            // no question before the series, nor the caution
    // Set from anywhere (a signal handler, the Stop button): the wait for the next unit
    // ends and the series with it. May be null.
    const std::atomic<bool>* stop = nullptr;
    // The copy's own stop while a unit is written (CopyOptions::stop). May be null.
    const std::atomic<bool>* stopWriting = nullptr;
    // Each wait for the next unit gives up after this long.
    std::optional<std::uint32_t> waitLimitMs;
    // Keeps each unit's record (CopyOptions::keep).
    std::function<std::optional<std::string>(const CopyRecord&)> keep;
};

// String 2913: the series' question, naming the history, its model and the count.
std::string SeriesQuestionText(const SettingsHistory& history, const std::string& path,
                               std::optional<std::size_t> count);

class CopySeries {
  public:
    CopySeries(SeriesUi& ui, CommLibrary& library, Clock& clock, SeriesOptions options);

    // The whole series. A unit is waited for among those connected that were not there, or
    // not yet handled, at the last look: the one just written may stay plugged while the
    // next comes. A unit verified earlier in the series and plugged again is a skipped row
    // unless again; one that failed or read back different is written again.
    SeriesSummary Run(const SettingsHistory& history);

  private:
    // The next unit to handle; 0 when the wait was stopped or ran out (end says which).
    std::uint32_t WaitForNext(std::vector<std::uint32_t>& handled, SeriesEnd& end);
    SeriesRow CopyOne(const SettingsHistory& history, std::uint32_t serial, bool& interrupted);

    SeriesUi& ui_;
    CommLibrary& library_;
    Clock& clock_;
    SeriesOptions options_;
};

}  // namespace vonnet
