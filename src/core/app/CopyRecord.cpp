/*
 * Turns a filled-in CopyRecord into ordered JSON and its enumerations into the words used there.
 * CopyRecordJson writes the top-level keys in sequence and hands the optional parts to their own
 * builders through OrNull, so an absent part keeps its key with the value null. RecordedHistoryOf
 * and RecordedUnitOf prepare two of those parts, both naming the model from the serial. Inside a
 * change the rule differs: an absent value there leaves its key out.
 */
#include "core/app/CopyRecord.h"

#include "core/history/SettingsHistory.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"

namespace vonnet {

namespace {

// The conversion runs only when there is a value, so the builders take a plain reference and need
// no check of their own.
template <typename T, typename Convert>
OrderedJson OrNull(const std::optional<T>& value, Convert convert) {
    return value ? convert(*value) : OrderedJson(nullptr);
}

OrderedJson HistoryJson(const RecordedHistory& history) {
    return {{"path", history.path},
            {"sha256", history.sha256},
            {"model", history.model},
            {"serial", FormatSerial(history.serial)}};
}

OrderedJson UnitJson(const RecordedUnit& unit) {
    return {{"serial", FormatSerial(unit.serial)}, {"model", unit.model}};
}

OrderedJson StepsJson(const std::vector<RecordedStep>& steps) {
    // Made an array from the start, so a record without steps gives an empty list and not null.
    OrderedJson list = OrderedJson::array();
    for (const RecordedStep& step : steps) {
        list.push_back({{"name", step.name},
                        {"command", step.command},
                        {"result", step.result},
                        {"milliseconds", step.milliseconds}});
    }
    return list;
}

OrderedJson VerificationJson(const RecordedVerification& verification) {
    // Passes a value on unchanged. It is generic because the same lambda serves the texts and the
    // numeric offset.
    const auto same = [](const auto& value) { return OrderedJson(value); };
    OrderedJson json;
    json["outcome"] = VerificationWord(verification.outcome);
    json["checked"] = verification.checked;
    json["section"] = OrNull(verification.section, same);
    json["offset"] = OrNull(verification.offset, same);
    json["key"] = OrNull(verification.key, same);
    json["message"] = OrNull(verification.message, same);
    return json;
}

OrderedJson ChangeJson(const RecordedChange& change) {
    // The channel is the one key that is always written. A change that holds only channel 12
    // becomes {"channel": 12}, without nulls for group, band or previous.
    OrderedJson json = OrderedJson::object();
    if (change.group) {
        json["group"] = *change.group;
    }
    json["channel"] = change.channel;
    if (change.band) {
        json["band"] = *change.band;
    }
    if (change.previous) {
        json["previous"] = {{"channel", change.previous->channel}, {"band", change.previous->band}};
    }
    return json;
}

OrderedJson FailureJson(const RecordedFailure& failure) {
    // Both arms are made OrderedJson explicitly because a conditional needs one common type, and a
    // text and a null have none.
    return {{"command", failure.command ? OrderedJson(*failure.command) : OrderedJson(nullptr)},
            {"code", failure.code},
            {"text", failure.text}};
}

}  // namespace

RecordedHistory RecordedHistoryOf(const SettingsHistory& history, const std::string& path) {
    const std::uint32_t serial = history.GetHistorySerial();
    // Filled by position: path, digest, model, serial. The order must follow the fields of
    // RecordedHistory, where the first three are all texts and a swap would still compile.
    return {path, history.FileSha256(), ModelNameBySerial(serial), serial};
}

RecordedUnit RecordedUnitOf(std::uint32_t serial) {
    return {serial, ModelNameBySerial(serial)};
}

OrderedJson CopyRecordJson(const CopyRecord& record) {
    OrderedJson json;
    // The order of these assignments is the order of the keys in the log line, so a new key
    // belongs at its documented place.
    json["kind"] = KindWord(record.kind);
    json["program"] = ProgramWord(record.program);
    json["history"] = OrNull(record.history, HistoryJson);
    json["unit"] = OrNull(record.unit, UnitJson);
    json["start"] = FormatRecordTime(record.start);
    json["end"] = FormatRecordTime(record.end);
    json["steps"] = StepsJson(record.steps);
    json["verification"] = OrNull(record.verification, VerificationJson);
    json["change"] = OrNull(record.change, ChangeJson);
    json["outcome"] = OutcomeWord(record.outcome);
    // None is caught before ReasonWord is asked, since its word is "" and the log would then hold
    // an empty text in place of null.
    json["reason"] = record.reason == RecordReason::None ? OrderedJson(nullptr)
                                                         : OrderedJson(ReasonWord(record.reason));
    json["failure"] = OrNull(record.failure, FailureJson);
    return json;
}

std::string_view KindWord(RecordKind kind) {
    // No default case, so a compiler can warn when a new kind has no word. The return after the
    // switch serves only a value outside the enumeration; the other word functions with a switch
    // work the same way.
    switch (kind) {
        case RecordKind::Copy:
            return "copy";
        case RecordKind::BaseChannel:
            return "base-channel";
        case RecordKind::RemoteChannel:
            return "remote-channel";
    }
    return "";
}

std::string_view ProgramWord(RecordProgram program) {
    // Any value but Window gives the command line's word, so a third program would need its own
    // case here.
    return program == RecordProgram::Window ? "vonnet" : "vonnet-cli";
}

std::string_view VerificationWord(VerificationOutcome outcome) {
    switch (outcome) {
        case VerificationOutcome::Verified:
            return "verified";
        case VerificationOutcome::Mismatch:
            return "mismatch";
        case VerificationOutcome::NotVerifiable:
            return "not-verifiable";
        case VerificationOutcome::Skipped:
            return "skipped";
    }
    return "";
}

std::string_view OutcomeWord(RecordOutcome outcome) {
    switch (outcome) {
        case RecordOutcome::Verified:
            return "verified";
        case RecordOutcome::Written:
            return "written";
        case RecordOutcome::Mismatch:
            return "mismatch";
        case RecordOutcome::Failed:
            return "failed";
        case RecordOutcome::Cancelled:
            return "cancelled";
        case RecordOutcome::Interrupted:
            return "interrupted";
    }
    return "";
}

std::string_view ReasonWord(RecordReason reason) {
    switch (reason) {
        case RecordReason::None:
            return "";
        case RecordReason::Declined:
            return "declined";
        case RecordReason::WaitCancelled:
            return "wait-cancelled";
        case RecordReason::TimedOut:
            return "timed-out";
        case RecordReason::NoHistory:
            return "no-history";
        case RecordReason::Unsupported:
            return "unsupported";
        case RecordReason::SeveralUnits:
            return "several-units";
        case RecordReason::Preflight:
            return "preflight";
    }
    return "";
}

}  // namespace vonnet
