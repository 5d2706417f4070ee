/*
 * Writes one history to base units one after another. Run asks once, then loops: WaitForNext polls
 * for a unit not yet dealt with, CopyOne runs a CopyFlow on it, and the result becomes a row.
 * UnitCopyUi stands between that flow and the series' own UI, answering what the series has
 * settled already and passing the rest on. Two lists in Run steer the loop: handled keeps a unit
 * that is still plugged from being picked twice, and written remembers the verified ones across
 * unplugging.
 */
#include "core/app/CopySeries.h"

#include <algorithm>
#include <utility>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/ModelName.h"
#include "core/wait/WaitForBaseUnit.h"

namespace vonnet {

namespace {

bool Contains(const std::vector<std::uint32_t>& serials, std::uint32_t serial) {
    return std::find(serials.begin(), serials.end(), serial) != serials.end();
}

std::string UnitText(int id, std::uint32_t serial) {
    const std::string model = ModelNameBySerial(serial);
    // The text behind the id has to take the model first and the serial second.
    return FormatText(LoadResString(id), {std::string_view(model), std::int64_t{serial}});
}

// The copy of one unit of the series: the unit the series found is the one the copy's wait
// gives, no question is asked but the caution of another model, and the success message is
// the row's to say.
class UnitCopyUi final : public CopyUi {
  public:
    // Holds a reference to the series' UI, which must outlive it. CopyOne makes a new one for each
    // unit, so no message is carried over from the unit before.
    UnitCopyUi(SeriesUi& series, std::uint32_t serial, bool assumeYes)
        : series_(series), serial_(serial), assumeYes_(assumeYes) {}

    bool IsEnabled(CopyControl control) override { return series_.IsEnabled(control); }
    void SetEnabled(CopyControl control, bool enabled) override {
        series_.SetEnabled(control, enabled);
    }
    std::string Caption() override { return series_.Caption(); }
    // Answers at once and does not look whether the unit is still connected.
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return serial_; }
    bool Confirm(const std::string& text, const std::string& caption) override {
        return series_.Confirm(text, caption);
    }
    // noByDefault is taken as the sign of the caution. Without it the answer is yes unasked; with
    // it the user is asked, unless assumeYes_ is set.
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override {
        // The series was asked once; only a unit of another model than the history's asks
        // again, with the caution.
        if (!noByDefault || assumeYes_) {
            return true;
        }
        return series_.ConfirmCopy(text, caption, noByDefault);
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        // Plain messages are neither passed on nor kept, so they cannot take the place of a
        // failure in shown_.
        if (style == MessageStyle::Plain) {
            return;
        }
        // The failure comes first; a warning after it (a record not kept) is not the row's.
        if (shown_.empty()) {
            shown_ = text;
        }
        // Passed on even when an earlier text is already kept for the row.
        series_.ShowMessage(text, caption, style);
    }
    void RunCopySequence(const CopySequence& sequence) override {
        series_.RunCopySequence(sequence);
    }

    // Empty when the copy showed nothing but plain messages.
    const std::string& shown() const { return shown_; }

  private:
    SeriesUi& series_;
    std::uint32_t serial_;
    bool assumeYes_;
    std::string shown_;
};

}  // namespace

std::string_view SeriesResultWord(SeriesResult result) {
    switch (result) {
        case SeriesResult::Verified:
            return "verified";
        case SeriesResult::Mismatch:
            return "mismatch";
        // Leaves by the return at the end, which also covers a value outside the enumeration.
        // SeriesEndWord treats Stopped the same way.
        case SeriesResult::Failed:
            break;
        case SeriesResult::Skipped:
            return "skipped";
    }
    return "failed";
}

std::string_view SeriesEndWord(SeriesEnd end) {
    switch (end) {
        case SeriesEnd::CountReached:
            return "count-reached";
        case SeriesEnd::Stopped:
            break;
        case SeriesEnd::TimedOut:
            return "timed-out";
        case SeriesEnd::Interrupted:
            return "interrupted";
        case SeriesEnd::Declined:
            return "declined";
    }
    return "stopped";
}

std::size_t SeriesSummary::Count(SeriesResult result) const {
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [result](const SeriesRow& row) { return row.result == result; }));
}

// Skipped units do not count as failures.
bool SeriesSummary::AnyFailed() const {
    return Count(SeriesResult::Failed) + Count(SeriesResult::Mismatch) > 0;
}

std::string SeriesQuestionText(const SettingsHistory& history, const std::string& path,
                               std::optional<std::size_t> count) {
    const std::uint32_t serial = history.GetHistorySerial();
    const std::string model = ModelNameBySerial(serial);
    std::string text = FormatText(LoadResString(ids::kSeriesQuestion),
                                  {std::string_view(model), std::int64_t{serial}});
    if (!path.empty()) {
        text +=
            "\n\n" + FormatText(LoadResString(ids::kCopyHistoryFileLine), {std::string_view(path)});
    }
    text += "\n";
    text += count ? FormatText(LoadResString(ids::kSeriesCountLine),
                               {static_cast<std::int64_t>(*count)})
                  : LoadResString(ids::kSeriesOpenEnded);
    return text;
}

CopySeries::CopySeries(SeriesUi& ui, CommLibrary& library, Clock& clock, SeriesOptions options)
    : ui_(ui), library_(library), clock_(clock), options_(std::move(options)) {}

// Returns the serial of a connected unit that is not in handled, or 0 once it has set end to the
// reason. When a unit is found, end is left as it was.
std::uint32_t CopySeries::WaitForNext(std::vector<std::uint32_t>& handled, SeriesEnd& end) {
    // Taken on entry, so the wait limit starts afresh for each unit and does not cover the whole
    // series.
    const std::uint32_t start = clock_.TickCount();
    for (;;) {
        // A stop between units is kept even when the next unit is plugged already.
        if (options_.stop != nullptr && options_.stop->load()) {
            end = SeriesEnd::Stopped;
            return 0;
        }
        // One look serves both steps below. With 7 and 8 handled and 8 and 9 connected, 7 is
        // forgotten and 9 is returned.
        const std::vector<std::uint32_t> connected = ConnectedBaseUnits(library_);
        // A handled unit that is gone may come back: it is then a unit plugged again.
        std::erase_if(handled, [&](std::uint32_t serial) { return !Contains(connected, serial); });
        for (const std::uint32_t serial : connected) {
            if (!Contains(handled, serial)) {
                return serial;
            }
        }
        // Unsigned subtraction: right across a wrap of the tick count.
        const std::uint32_t waited = clock_.TickCount() - start;
        // Tested after the look, so even a limit of 0 finds a unit that is already plugged. With a
        // start of 0xFFFFFF00 and a tick count of 0x100, waited is 0x200, or 512 ms.
        if (options_.waitLimitMs && waited >= *options_.waitLimitMs) {
            end = SeriesEnd::TimedOut;
            return 0;
        }
        std::uint32_t step = kWaitTickMs;
        if (options_.waitLimitMs) {
            // Shortens the last sleep so that it does not run past the limit: at 950 of 1000 ms it
            // is at most 50. The check above ensures that waited is below the limit, so the
            // subtraction cannot wrap.
            step = std::min(step, *options_.waitLimitMs - waited);
        }
        clock_.Sleep(step);
        ui_.WaitTicked();
    }
}

// The flow's outcome selects the result, and the flow's record supplies the details. interrupted
// is only ever set to true here, so the caller must pass it in as false.
SeriesRow CopySeries::CopyOne(const SettingsHistory& history, std::uint32_t serial,
                              bool& interrupted) {
    SeriesRow row;
    row.serial = serial;
    row.model = ModelNameBySerial(serial);
    const std::uint32_t start = clock_.TickCount();
    // Declared before the flow that is given it, so it is destroyed after the flow; its kept
    // message is read once the copy has ended.
    UnitCopyUi unitUi(ui_, serial, options_.assumeYes);
    CopyOptions copy;
    copy.historyPath = options_.historyPath;
    copy.program = options_.program;
    // Always on, because only a unit read back as equal counts towards the series.
    copy.verify = true;
    // This is stopWriting, not the stop option that WaitForNext checks between units.
    copy.stop = options_.stopWriting;
    copy.keep = options_.keep;
    CopyFlow flow(unitUi, library_, clock_, std::move(copy));
    const CopyOutcome outcome = flow.StartCopy(history);
    const CopyRecord& record = flow.record();
    // Covers all of StartCopy, including any time a question stays open; 2500 ticks become 2.5
    // seconds.
    row.seconds = static_cast<double>(clock_.TickCount() - start) / 1000.0;
    switch (outcome) {
        case CopyOutcome::Copied:
            if (record.outcome == RecordOutcome::Verified) {
                row.result = SeriesResult::Verified;
                return row;
            }
            // Written but not read back: the series counts verified units only.
            row.result = SeriesResult::Failed;
            if (record.verification && record.verification->section) {
                // Names the read command of the section: "SETF" gives "RSETF".
                row.failedCommand = "R" + *record.verification->section;
            }
            if (record.verification && record.verification->message) {
                row.message = *record.verification->message;
            }
            return row;
        case CopyOutcome::Mismatch:
            row.result = SeriesResult::Mismatch;
            break;
        case CopyOutcome::Declined:
            // The user refused the caution, so the row carries no command and no message.
            row.result = SeriesResult::Skipped;
            return row;
        case CopyOutcome::Interrupted:
            // The unit still gets a row, as failed; the flag is what makes Run end the series.
            interrupted = true;
            row.result = SeriesResult::Failed;
            break;
        case CopyOutcome::NoHistory:
        case CopyOutcome::Cancelled:
        case CopyOutcome::Unsupported:
        case CopyOutcome::Failed:
            row.result = SeriesResult::Failed;
            break;
    }
    // A failure that belongs to no command leaves failedCommand empty.
    if (record.failure && record.failure->command) {
        row.failedCommand = *record.failure->command;
    }
    row.message = unitUi.shown();
    return row;
}

SeriesSummary CopySeries::Run(const SettingsHistory& history) {
    SeriesSummary summary;
    // With assumeYes the question is not even built. A refusal returns a summary without rows.
    if (!options_.assumeYes &&
        !ui_.ConfirmSeries(SeriesQuestionText(history, options_.historyPath, options_.count),
                           ui_.Caption())) {
        summary.end = SeriesEnd::Declined;
        return summary;
    }
    std::vector<std::uint32_t> handled;  // connected at the last look and dealt with
    std::vector<std::uint32_t> written;  // verified in this series: plugged again, skipped
    std::size_t verified = 0;
    for (;;) {
        // Checked before each wait, so a count of 0 ends at once. Only verified units count: with
        // a count of 3 and one failure, at least four copies are run.
        if (options_.count && verified >= *options_.count) {
            summary.end = SeriesEnd::CountReached;
            return summary;
        }
        ui_.SeriesNotice(
            FormatText(LoadResString(ids::kSeriesWaiting), {static_cast<std::int64_t>(verified)}));
        // WaitForNext writes straight into the summary's end, so a 0 needs nothing more than the
        // return.
        const std::uint32_t serial = WaitForNext(handled, summary.end);
        if (serial == 0) {
            return summary;
        }
        // Entered before the copy and whatever its result, or a failed unit still plugged in would
        // be picked again at once. To be retried it has to be missing from one look.
        handled.push_back(serial);
        // With the again option a verified unit is written once more and counts once more. Without
        // it the unit gets a skipped row and the count stays as it is.
        if (Contains(written, serial) && !options_.again) {
            SeriesRow row;
            row.serial = serial;
            row.model = ModelNameBySerial(serial);
            row.result = SeriesResult::Skipped;
            ui_.SeriesNotice(UnitText(ids::kSeriesSkipped, serial));
            summary.rows.push_back(row);
            ui_.RowAdded(row);
            continue;
        }
        ui_.UnitStarted(serial);
        bool interrupted = false;
        const SeriesRow row = CopyOne(history, serial, interrupted);
        // Added before the check for an interruption, so the interrupted unit is in the summary
        // too.
        summary.rows.push_back(row);
        ui_.RowAdded(row);
        if (interrupted) {
            summary.end = SeriesEnd::Interrupted;
            return summary;
        }
        // Only a verified unit is taken: one that failed or read back different is written
        // again when it is plugged again.
        if (row.result == SeriesResult::Verified) {
            written.push_back(serial);
            ++verified;
        }
        // No call to unplug after the last unit: with a count of 2 it comes after the first
        // verified unit but not after the second. A failed unit gets it as well, since unplugging
        // is what allows another try.
        if (!options_.count || verified < *options_.count) {
            ui_.SeriesNotice(UnitText(ids::kSeriesUnplug, serial));
        }
    }
}

}  // namespace vonnet
