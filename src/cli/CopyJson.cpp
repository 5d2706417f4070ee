/*
 * Gives copy --json its single object: CopyReportUi drops the plain result message, CommandRecord
 * completes the record of a copy that ended early, and PrintCopyJson writes it.
 */
#include "cli/CopyJson.h"

#include "cli/Cli.h"
#include "cli/JsonOutput.h"
#include "core/app/CopyRecordTime.h"

namespace vonnet::cli {

void CopyReportUi::ShowMessage(const std::string& text, const std::string& caption,
                               MessageStyle style) {
    if (style == MessageStyle::Plain) {
        return;
    }
    terminal_.ShowMessage(text, caption, style);
}

CopyRecord CommandRecord(const CopyRecord& copied, const SettingsHistory& history,
                         const std::string& path, CopyOutcome outcome, int status) {
    if (copied.unit) {
        return copied;
    }
    // Starts from the flow's record, so fields not set below keep its values. Cancelled is the
    // default outcome; only a missing history or several units turn it into Failed, while a
    // timeout stays Cancelled with its own reason.
    CopyRecord record = copied;
    record.history = RecordedHistoryOf(history, path);
    record.end = RecordTimeNow();
    record.outcome = RecordOutcome::Cancelled;
    if (outcome == CopyOutcome::NoHistory) {
        record.outcome = RecordOutcome::Failed;
        record.reason = RecordReason::NoHistory;
    } else if (status == kExitUsage) {
        record.outcome = RecordOutcome::Failed;
        record.reason = RecordReason::SeveralUnits;
    } else if (status == kExitTimedOut) {
        record.reason = RecordReason::TimedOut;
    } else {
        record.reason = RecordReason::WaitCancelled;
    }
    return record;
}

void PrintCopyJson(const CopyRecord& record, std::ostream& out) {
    PrintJson(CopyRecordJson(record), out);
}

}  // namespace vonnet::cli
