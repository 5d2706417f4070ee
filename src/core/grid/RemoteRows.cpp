/*
 * Turns the fields of a remote unit's record into read-only grid rows. Values that the record may
 * lack pass as optionals through a text helper, and the row is added even when the text is empty,
 * so a short record still yields the same rows. MakeRemoteGroup creates the group with its common
 * rows; the Add functions then append to the group they are given, so the order of the calls is
 * the order of the rows.
 */
#include "core/grid/RemoteRows.h"

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/channels/ChannelTypeRegistry.h"
#include "core/channels/VxChTypePrimitiveFamily.h"
#include "core/grid/DisplayMappings.h"
#include "core/grid/RegAdapter.h"
#include "core/identity/ModelName.h"
#include "core/identity/RecordingMode.h"
#include "core/identity/Serial.h"
#include "core/registration/Captions.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RemoteModelName.h"

namespace vonnet::remote_rows {

void AddRow(PUPGPBase& group, int labelId, std::string value) {
    group.AddSubItem(MakeReadOnlyRow(labelId, std::move(value)));
}

std::unique_ptr<PUPGPBase> MakeRemoteGroup(const RegGroup& group, const RegRemote& remote,
                                           std::string unitName) {
    std::unique_ptr<PUPGPBase> row = MakeGroupRow(RemoteCaption(group, remote));
    row->SetLabelId(ids::kRemoteUnit);
    AddRow(*row, ids::kSerialLabel, FormatSerial(remote.unitSerial()));
    AddRow(*row, ids::kModelLabel, RemoteModelName(remote));
    AddRow(*row, ids::kGroupNameLabel, GroupName(group));
    AddRow(*row, ids::kRemoteNameLabel, std::move(unitName));
    AddRow(*row, ids::kRemoteNumberLabel, RemoteNumberText(remote));
    AddRow(*row, ids::kFrequencyChannelLabel, std::to_string(group.frequencyChannel()));
    return row;
}

std::string OnOffText(std::optional<bool> on) {
    return on ? FormatOnOff(*on ? 1 : 0) : std::string();
}

std::string IntervalText(std::optional<int> seconds) {
    return seconds ? FormatInterval(*seconds) : std::string();
}

std::string RecordingModeText(std::optional<std::uint8_t> mode) {
    return mode ? FormatRecordingMode(*mode) : std::string();
}

std::string LimitLabel(int limitId, int channel, int quantityId) {
    // The argument list holds only a view of this string, so it must stay alive until FormatText
    // returns.
    const std::string quantity = "(" + LoadResString(quantityId) + ")";
    return FormatText(LoadResString(limitId), {std::int64_t{channel}, std::string_view(quantity)});
}

std::string LimitValueText(std::int32_t code, std::uint16_t word) {
    const VxChTypeBase& type = ChannelTypeFor(code);
    // The pointer form of dynamic_cast gives null for other channel types, which then use the
    // general formatting at the end.
    if (const auto* count = dynamic_cast<const VxChTypePrimitiveUINT32*>(&type)) {
        const std::string number = std::to_string(count->ToInteger32(word));
        return dynamic_cast<const VxChTypePULSE_LX915_CUMULATIVE*>(count) != nullptr
                   ? number + " pulse"
                   : number;
    }
    return FormatChannelValue(code, word);
}

void AddLimitRow(PUPGPBase& group, int limitId, int channel, int quantityId, bool shown,
                 std::optional<std::int32_t> code, std::optional<std::uint16_t> word) {
    const std::string label = LimitLabel(limitId, channel, quantityId);
    std::string value;
    // The type code selects how the word is read, so one without the other cannot be shown.
    if (shown && code && word) {
        value = LimitValueText(*code, *word);
    }
    // This row is built from finished label text, so its identifier is set separately. Rows of
    // different channels share the same limitId; the identifier alone does not tell them apart.
    group.AddSubItem(MakeReadOnlyRow(label, std::move(value))).SetLabelId(limitId);
}

bool AddAlarmMonitoringRow(PUPGPBase& group, const RegAdapter& record) {
    const std::optional<bool> on = record.Bit(kSwitches, kAlarmBit);
    AddRow(group, ids::kAlarmMonitoringLabel, OnOffText(on));
    // A record without byte 5 returns false, the same as monitoring switched off; only the row
    // text differs (empty instead of OFF).
    return on.value_or(false);
}

void AddJudgementRow(PUPGPBase& group, const RegAdapter& record) {
    AddRow(group, ids::kJudgementTimeLabel, IntervalText(record.JudgementSeconds()));
}

void AddDownloadRow(PUPGPBase& group, const RegAdapter& record) {
    AddRow(group, ids::kDownloadLabel, OnOffText(record.Bit(kSwitches, kDownloadBit)));
}

void AddIntervalRow(PUPGPBase& group, const RegAdapter& record) {
    const std::optional<std::uint16_t> seconds = record.Word(kIntervalWord);
    // A stored 0 is still formatted as an interval; only an absent word leaves the value empty.
    AddRow(group, ids::kRecordingIntervalLabel,
           IntervalText(seconds ? std::optional<int>(*seconds) : std::nullopt));
}

}  // namespace vonnet::remote_rows
