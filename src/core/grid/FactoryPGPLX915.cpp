/*
 * Builds the row group of a remote unit whose input type is chosen by a sensor variant byte. The
 * outer factory only dispatches on that byte; the shared Build of the variants then lays down the
 * rows in a fixed order and calls virtual methods for the parts that differ: the model rows, the
 * alarm target and the quantity the limits are measured in. Values come from fixed offsets in the
 * record, and a missing byte generally leaves a row blank instead of dropping it. The limit and
 * judgement rows depend on alarm monitoring being on.
 */
#include "core/grid/FactoryPGPLX915.h"

#include <optional>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/RegRemoteAdapterLX915.h"
#include "core/grid/RemoteRows.h"
#include "core/grid/ScaleFormula.h"
#include "core/registration/RegRemote.h"

namespace vonnet {

using namespace remote_rows;

namespace {

// Record bytes of the LX-915.
constexpr std::size_t kChannelType = 12;
constexpr std::size_t kLimitBits = 32;  // a set bit: the limit is in use
constexpr std::size_t kModeByte = 34;
constexpr std::size_t kFormulaPresent = 35;
constexpr std::size_t kOptions = 37;  // bit 0 recording method, bit 1 chatter filter
constexpr std::size_t kSetting = 38;  // sensor type, measuring range or display
constexpr std::size_t kPreheat = 39;
constexpr std::size_t kPreheatTime = 40;
constexpr std::size_t kAlarmTarget = 42;
constexpr std::size_t kFormulaText = 64;
// Offset and width happen to be equal; the field covers bytes 64 to 127.
constexpr std::size_t kFormulaWidth = 64;

std::string TextOf(int id) {
    return LoadResString(id);
}

// The formula row: the text is in use only when byte 35 is not 0.
void AddFormulaRow(PUPGPBase& row, const RegRemoteAdapterLX915& record, int labelId,
                   ScaleChannel channel) {
    // There are three cases: without byte 35 the value stays blank and no formula is worked out; a
    // 0 hands ScaleFormulaText an empty text, whatever the field holds; any other value hands it
    // the stored text.
    const std::optional<std::uint8_t> present = record.Byte(kFormulaPresent);
    std::string value;
    if (present) {
        const std::string text = *present != 0 ? record.Text(kFormulaText, kFormulaWidth) : "";
        value = ScaleFormulaText(text, channel);
    }
    AddRow(row, labelId, std::move(value));
}

void AddRecordingMethodRow(PUPGPBase& row, const RegRemoteAdapterLX915& record) {
    // A set bit shows as average and a clear one as instantaneous. If the byte is missing, the row
    // is still added, but blank.
    const std::optional<bool> average = record.Bit(kOptions, 0x01);
    AddRow(row, ids::kRecordingMethodLabel,
           average ? TextOf(*average ? ids::kAverage : ids::kInstantaneous) : std::string());
}

// Keeps a missing word missing, so that it does not turn into 0 seconds.
std::optional<int> Seconds(std::optional<std::uint16_t> word) {
    return word ? std::optional<int>(*word) : std::nullopt;
}

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPLX915::Build(const RegGroup& group,
                                                  const RegRemote& remote) const {
    // The variants are const and reused by each call; a function-local static is initialised once,
    // on first use, even with several threads.
    static const FactoryPGPLX915TC thermocouple;
    static const FactoryPGPLX915PT platinum;
    static const FactoryPGPLX915mA current;
    static const FactoryPGPLX915V voltage;
    static const FactoryPGPLX915P pulse;
    switch (remote.sensorVariant()) {
        case 0xA1:
            return thermocouple.Build(group, remote);
        case 0xA2:
            return platinum.Build(group, remote);
        case 0xA3:
            return current.Build(group, remote);
        case 0xA4:
            return voltage.Build(group, remote);
        case 0xA5:
            return pulse.Build(group, remote);
        default:
            // An unlisted variant byte gives a group with an empty label, to which no rows are
            // added.
            return MakeGroupRow("");
    }
}

std::unique_ptr<PUPGPBase> FactoryPGPLX915Variant::Build(const RegGroup& group,
                                                         const RegRemote& remote) const {
    const RegRemoteAdapterLX915 record(remote.bytes());
    std::unique_ptr<PUPGPBase> row = MakeRemoteGroup(group, remote, record.Name());
    AddRow(*row, ids::kRecordingModeLabel, RecordingModeText(record.Byte(kModeByte)));
    if (ShowsRecordingMethod()) {
        AddRecordingMethodRow(*row, record);
    }
    AddIntervalRow(*row, record);
    AddModelRows(*row, record);
    // The result is kept for later because the alarm target rows stand between the switch and the
    // limits, and they are added even while monitoring is off.
    const bool alarm = AddAlarmMonitoringRow(*row, record);
    AddAlarmTargetRows(*row, record);
    if (alarm) {
        const std::optional<std::uint8_t> type = record.Byte(kChannelType);
        const std::optional<std::int32_t> code =
            type ? std::optional<std::int32_t>(*type) : std::nullopt;
        // Mask and word belong together: 0x02 with the word at 26 for the upper limit, 0x01 with
        // the word at 24 for the lower. Changing one alone would show a limit under the other's
        // enable bit.
        AddLimitRow(*row, ids::kUpperLimitLabel, 1, LimitQuantityId(),
                    record.Bit(kLimitBits, 0x02).value_or(false), code, record.Word(26));
        AddLimitRow(*row, ids::kLowerLimitLabel, 1, LimitQuantityId(),
                    record.Bit(kLimitBits, 0x01).value_or(false), code, record.Word(24));
        AddJudgementRow(*row, record);
    }
    AddDownloadRow(*row, record);
    return row;
}

// Adds nothing by default; the pulse variant supplies its own version.
void FactoryPGPLX915Variant::AddAlarmTargetRows(PUPGPBase&, const RegRemoteAdapterLX915&) const {}

void FactoryPGPLX915TC::AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const {
    const std::optional<std::uint8_t> sensor = record.Byte(kSetting);
    // The mask keeps bits 1 to 3 and drops bit 0, so a byte of 0x05 becomes 4 and shows as type T.
    // That is why the lookups list even codes only.
    AddRow(row, ids::kSensorTypeLabel,
           sensor ? SensorTypeText(static_cast<std::uint8_t>(*sensor & 0x0E)) : std::string());
}

int FactoryPGPLX915TC::LimitQuantityId() const {
    return ids::kTemperature;
}

std::string FactoryPGPLX915TC::SensorTypeText(std::uint8_t sensor) const {
    switch (sensor) {
        case 0:
            return TextOf(ids::kThermocoupleK);
        case 2:
            return TextOf(ids::kThermocoupleJ);
        case 4:
            return TextOf(ids::kThermocoupleT);
        case 6:
            return TextOf(ids::kThermocoupleS);
        default:
            return {};
    }
}

// The codes mean something else than for thermocouples: 2 is Pt1000 here but type J there.
std::string FactoryPGPLX915PT::SensorTypeText(std::uint8_t sensor) const {
    switch (sensor) {
        case 0:
            return TextOf(ids::kPt100);
        case 2:
            return TextOf(ids::kPt1000);
        default:
            return {};
    }
}

void FactoryPGPLX915mA::AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const {
    AddFormulaRow(row, record, ids::kScaleChannel1Label, ScaleChannel::Current);
}

int FactoryPGPLX915mA::LimitQuantityId() const {
    return ids::kCurrent4To20mA;
}

void FactoryPGPLX915V::AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const {
    const std::optional<std::uint8_t> preheat = record.Byte(kPreheat);
    AddRow(row, ids::kPreheatLabel,
           OnOffText(preheat ? std::optional<bool>(*preheat != 0) : std::nullopt));
    // With preheating off, or byte 39 missing, the time row is left out altogether.
    if (preheat.value_or(0) != 0) {
        AddRow(row, ids::kPreheatTimeLabel, IntervalText(Seconds(record.Word(kPreheatTime))));
    }
    const std::optional<std::uint8_t> range = record.Byte(kSetting);
    // Only 3 selects the millivolt text; any other value shows as volts, and a missing byte as
    // blank.
    AddRow(row, ids::kMeasuringRangeLabel,
           range ? TextOf(*range == 3 ? ids::kRangeMV : ids::kRangeV) : std::string());
    AddFormulaRow(row, record, ids::kScaleChannel1Label, ScaleChannel::Voltage);
}

int FactoryPGPLX915V::LimitQuantityId() const {
    return ids::kVoltage;
}

void FactoryPGPLX915P::AddModelRows(PUPGPBase& row, const RegRemoteAdapterLX915& record) const {
    // The pulse variant reads its edge from the channel type byte, 77 for falling and 78 for
    // rising. Comparing an empty optional with a number is false, so a missing byte passes both
    // tests and leaves the row blank, like an unknown code.
    const std::optional<std::uint8_t> edge = record.Byte(kChannelType);
    std::string pulseType;
    if (edge == 77) {
        pulseType = TextOf(ids::kFalling);
    } else if (edge == 78) {
        pulseType = TextOf(ids::kRising);
    }
    AddRow(row, ids::kPulseTypeLabel, std::move(pulseType));
    AddRow(row, ids::kChatterFilterLabel, OnOffText(record.Bit(kOptions, 0x02)));
    const std::optional<std::uint8_t> display = record.Byte(kSetting);
    // Any value other than 0 shows as the pulse rate.
    AddRow(row, ids::kDisplayLabel,
           display ? TextOf(*display == 0 ? ids::kTotalPulses : ids::kPulseRate) : std::string());
    // Both rows read the same formula bytes; only the ScaleChannel argument tells them apart.
    AddFormulaRow(row, record, ids::kScaleChannel1Label, ScaleChannel::PulseChannel1);
    AddFormulaRow(row, record, ids::kScaleChannel2Label, ScaleChannel::PulseChannel2);
}

int FactoryPGPLX915P::LimitQuantityId() const {
    return ids::kPulsesPerInterval;
}

void FactoryPGPLX915P::AddAlarmTargetRows(PUPGPBase& row,
                                          const RegRemoteAdapterLX915& record) const {
    std::string target;
    // A missing byte is read as 0xFF, which no case lists, so the row is added blank. Codes 0 and
    // 16 share the pulse text, whereas 1 and 17 name the rising and the falling event.
    switch (record.Byte(kAlarmTarget).value_or(0xFF)) {
        case 0:
        case 16:
            target = TextOf(ids::kTargetPulse);
            break;
        case 1:
            target = TextOf(ids::kTargetRisingEvent);
            break;
        case 17:
            target = TextOf(ids::kTargetFallingEvent);
            break;
        default:
            break;
    }
    AddRow(row, ids::kAlarmTargetLabel, std::move(target));
}

}  // namespace vonnet
