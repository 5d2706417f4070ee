/*
 * Translates the results of the two radio writes into the copy log's common record. Both functions
 * fill in kind, program, unit and times, then the steps, the change and the outcome, and add a
 * failure only when the write did not succeed.
 */
#include "core/app/RadioRecords.h"

#include <string>

namespace vonnet {

CopyRecord BaseChannelRecord(const BaseChannelWrite& write, RecordProgram program, RecordTime start,
                             RecordTime end) {
    CopyRecord record;
    record.kind = RecordKind::BaseChannel;
    record.program = program;
    record.unit = RecordedUnitOf(write.serial);
    record.start = start;
    record.end = end;
    record.steps.push_back({"WriteRegistration", "WSETF", write.resultCode, write.milliseconds});
    // The record has room for one change, with the channel and BAND before it; for any other
    // number the field stays unset.
    if (write.changes.size() == 1) {
        const GroupChange& change = write.changes.front();
        record.change =
            RecordedChange{change.group, change.channel, change.band,
                           RecordedChannel{change.previousChannel, change.previousBand}};
    }
    record.outcome = write.written ? RecordOutcome::Written : RecordOutcome::Failed;
    if (!write.written) {
        record.failure = RecordedFailure{std::string("WSETF"), write.resultCode, write.failure};
    }
    return record;
}

std::optional<CopyRecord> RemoteChannelRecord(const RemoteChannelWrite& write,
                                              RecordProgram program, RecordTime start,
                                              RecordTime end) {
    // Besides meaning that there is nothing to record, this makes the calls of back() below valid.
    if (write.attempts.empty()) {
        return std::nullopt;
    }
    CopyRecord record;
    record.kind = RecordKind::RemoteChannel;
    record.program = program;
    // Relies on the attempts being in the order they were made, the last one deciding the outcome.
    record.unit = RecordedUnitOf(write.attempts.back().baseSerial);
    record.start = start;
    record.end = end;
    for (const RemoteAttempt& attempt : write.attempts) {
        record.steps.push_back(
            {"ChangeRemoteChannel", "EIREG", attempt.result, attempt.milliseconds});
    }
    // Only the new channel is filled in; group, BAND and previous channel are left unset.
    record.change = RecordedChange{std::nullopt, write.channel, std::nullopt, std::nullopt};
    record.outcome = write.changed ? RecordOutcome::Written : RecordOutcome::Failed;
    if (!write.changed) {
        record.failure = RecordedFailure{std::string("EIREG"), write.attempts.back().result,
                                         RemoteAttemptFailedText(write.attempts.back().result)};
    }
    return record;
}

}  // namespace vonnet
