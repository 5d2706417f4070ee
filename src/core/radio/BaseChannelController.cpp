/*
 * Runs the read and write buttons of the channel and BAND dialog against one base unit. A read
 * parses the unit's settings area into table_ and builds the grid rows from it; a write copies the
 * table, puts the row values into the copy, sends it and keeps it only when the unit accepts.
 * rows_ holds pointers into rows that grid_ owns, and entry i belongs to group i of the table, so
 * both are rebuilt together after each successful read or write. Failures go through Warn, whose
 * last text also ends up in the write record.
 */
#include "core/radio/BaseChannelController.h"

#include <array>
#include <memory>
#include <utility>

#include "core/base/DisabledControls.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/BaseModels.h"
#include "core/identity/DeviceType.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/FormatFailure.h"
#include "core/registration/RegGroup.h"
#include "core/registration/Registration.h"

namespace vonnet {

namespace {

// A read or write of the settings area that the unit accepted.
constexpr std::int32_t kSettingsAccepted = 20000;

// The read asks for the area in pieces of this size; the write sends pieces of this size.
constexpr std::uint32_t kReadChunkSize = 2048;
constexpr std::uint32_t kWriteChunkSize = 512;

// The group block's bytes that the rows edit.
constexpr std::size_t kChannelByte = 5;
constexpr std::size_t kBandByte = 6;

constexpr std::array<BaseChannelControl, 3> kBusyControls{BaseChannelControl::ReadButton,
                                                          BaseChannelControl::WriteButton,
                                                          BaseChannelControl::CloseButton};

using BusyButtons = DisabledControls<BaseChannelUi, BaseChannelControl, kBusyControls.size()>;

std::string CommandFailedText(const CmdBase& command) {
    return std::string(kCommandFailedHeadline) + FailureDetailLine(command);
}

// The value is accepted right after it is set, which makes it the baseline that modified()
// compares with; a freshly built row therefore does not count as changed.
std::unique_ptr<PUPGPNumber> MakeNumberRow(std::string label, std::int32_t value,
                                           std::int32_t maximum) {
    auto row = std::make_unique<PUPGPNumber>(std::move(label), std::string());
    row->SetValue(RowValue{value});
    row->AcceptValue(false);
    row->SetRange(0, maximum);
    return row;
}

}  // namespace

std::string UnsupportedBaseUnitText(std::uint32_t serial) {
    // Widening to 64 bits keeps serials from 0x80000000 upwards positive.
    return FormatText("この機器(%08X)には対応していません。", {std::int64_t{serial}});
}

std::string UsbOpenErrorText(int error) {
    return FormatText("USBオープンエラー(%d)", {std::int64_t{error}});
}

std::string OtherUnitText(std::uint32_t readSerial, std::uint32_t writeSerial) {
    return FormatText("機器が違います。\n読み込み時(%08X)\n書き込み時(%08X)",
                      {std::int64_t{readSerial}, std::int64_t{writeSerial}});
}

void EnterRowText(PUPGPNumber& row, std::string text) {
    ClampTypedNumber(text, row.maximum());
    row.TextToVar(text);
}

BaseChannelController::BaseChannelController(BaseChannelUi& ui, CommLibrary& library, Clock& clock)
    : ui_(ui), library_(library), clock_(clock) {}

ReadOutcome BaseChannelController::OnRead() {
    // Held until the return, so the buttons stay disabled through the wait for the unit and any
    // message shown.
    const BusyButtons busy(ui_, kBusyControls);
    return Read();
}

WriteOutcome BaseChannelController::OnWrite() {
    const BusyButtons busy(ui_, kBusyControls);
    return Write();
}

ReadOutcome BaseChannelController::Read() {
    const std::uint32_t serial = ui_.WaitForUnit(std::string());
    if (!IsSupportedBaseUnit(serial)) {
        // IsSupportedBaseUnit gives false for both cases; the type is looked up again to tell a
        // cancelled wait, which showed nothing, from a unit already warned about.
        return DeviceTypeOf(serial) == 0 ? ReadOutcome::NoUnit : ReadOutcome::Unsupported;
    }
    if (!ReadRegistrationFromUnit(serial)) {
        return ReadOutcome::Failed;
    }
    RebuildGroupRows();
    return ReadOutcome::Read;
}

WriteOutcome BaseChannelController::Write() {
    // Cleared before the first early return, so a write that ends before sending does not leave
    // the previous record behind.
    lastWrite_.reset();
    if (!AnyRowModified()) {
        return WriteOutcome::NothingModified;
    }
    if (!ui_.Confirm(kWriteQuestion, LoadResString(ids::kAppName))) {
        return WriteOutcome::Declined;
    }
    const std::uint32_t serial = ui_.WaitForUnit(std::string());
    std::uint32_t readSerial = 0;
    try {
        readSerial = GetBaseSerial(table_);
    } catch (const ExceptionVNT& failure) {
        // Rows exist only for a table that parsed, whose header holds the serial; should
        // that ever not hold, nothing is written to a unit that cannot be told apart.
        Warn(failure.message());
        return WriteOutcome::Failed;
    }
    // The rows were built from one unit's table, and writing sends that whole table, so another
    // unit would receive foreign registrations.
    if (readSerial != serial) {
        Warn(OtherUnitText(readSerial, serial));
        return WriteOutcome::OtherUnit;
    }
    BaseChannelWrite write;
    write.serial = serial;
    const std::vector<RegGroup>& groups = table_.groups();
    // The changes are collected before the write because groups refers to table_, which a
    // successful write replaces; afterwards the previous values would be gone. The double bound
    // keeps i valid for both lists.
    for (std::size_t i = 0; i < groups.size() && i < rows_.size(); ++i) {
        const int channel = rows_[i].channel->IntValue();
        const int band = rows_[i].band->IntValue();
        const int previousChannel = groups[i].frequencyChannel();
        const int previousBand = groups[i].groupBand();
        if (channel != previousChannel || band != previousBand) {
            write.changes.push_back(
                {static_cast<int>(i) + 1, channel, band, previousChannel, previousBand});
        }
    }
    // Emptied so that the failure text recorded below can only come from this write.
    lastWarning_.clear();
    const std::uint32_t started = clock_.TickCount();
    write.written = WriteRegistrationToUnit(serial, &write.resultCode);
    // Unsigned subtraction stays right when the tick wraps: from 0xFFFFFF00 to 0x00000100 gives
    // 512 milliseconds.
    write.milliseconds = std::int64_t{clock_.TickCount() - started};
    write.failure = write.written ? std::string() : lastWarning_;
    // Stored before the outcome is examined, so a failed write leaves a record too. The local is
    // moved from here, hence the test on lastWrite_.
    lastWrite_ = std::move(write);
    if (!lastWrite_->written) {
        return WriteOutcome::Failed;
    }
    // Fresh rows take the written values as their new baseline, so pressing write again reports
    // nothing modified.
    RebuildGroupRows();
    ui_.ShowMessage(kWriteSucceeded, LoadResString(ids::kAppName), MessageStyle::Plain);
    return WriteOutcome::Written;
}

bool BaseChannelController::IsSupportedBaseUnit(std::uint32_t serial) {
    const DeviceType type = DeviceTypeOf(serial);
    if (type == 0) {
        return false;
    }
    const BaseModelInfo* model = FindBaseModel(type);
    // A type that is not in the model table and a model without radio are refused alike.
    if (model != nullptr && model->radio) {
        return true;
    }
    Warn(UnsupportedBaseUnitText(serial));
    return false;
}

bool BaseChannelController::ReadRegistrationFromUnit(std::uint32_t serial) {
    CmdExecuter executer(library_, clock_);
    if (const int error = executer.Open(serial); error != 0) {
        Warn(UsbOpenErrorText(error));
        return false;
    }
    auto command = std::make_shared<CmdRSETF>();
    command->chunkSize = kReadChunkSize;
    executer.Run(command);
    if (command->resultCode() != kSettingsAccepted) {
        Warn(CommandFailedText(*command));
        return false;
    }
    // Parsed into a separate object so that a failure halfway leaves table_, which the current
    // rows were built from, as it was.
    RegInfoHeader fresh;
    try {
        // A reply without DATA gives no bytes, which the reader refuses (9002).
        ParseRegistration(command->GetDATA(), fresh);
    } catch (const ExceptionVNT& failure) {
        Warn(failure.message());
        return false;
    }
    // rows_ still shows the previous table until RebuildGroupRows runs, which Read does next.
    table_ = std::move(fresh);
    unitWantsSave_ = command->HasValue("SAVE");
    return true;
}

bool BaseChannelController::WriteRegistrationToUnit(std::uint32_t serial, std::int32_t* result) {
    CmdExecuter executer(library_, clock_);
    if (const int error = executer.Open(serial); error != 0) {
        Warn(UsbOpenErrorText(error));
        return false;
    }
    // Starting from a copy carries all settings other than the two edited bytes back to the unit
    // as they were read.
    RegInfoHeader changed = table_;
    std::vector<RegGroup>& groups = changed.groups();
    for (std::size_t i = 0; i < groups.size() && i < rows_.size(); ++i) {
        // Whole bytes: the bits of byte 6 above the band are written as 0.
        groups[i].setByteAt(kChannelByte, static_cast<std::uint8_t>(rows_[i].channel->IntValue()));
        groups[i].setByteAt(kBandByte, static_cast<std::uint8_t>(rows_[i].band->IntValue()));
    }
    auto command = std::make_shared<CmdWSETF>();
    command->chunkSize = kWriteChunkSize;
    SerializeRegistration(changed, command->data);
    command->withSave = unitWantsSave_;
    executer.Run(command);
    // Handed over before the check so that the caller also gets the code of a refused write. When
    // the link did not open, the caller's value is left untouched.
    if (result != nullptr) {
        *result = command->resultCode();
    }
    if (command->resultCode() != kSettingsAccepted) {
        // The table and the rows stay as they were; the rows keep their changed values.
        Warn(CommandFailedText(*command));
        return false;
    }
    // From here on the table matches what the unit accepted, and later writes compare against it.
    table_ = std::move(changed);
    return true;
}

bool BaseChannelController::RebuildGroupRows() {
    // The entries point at rows the grid owns, so they are dropped before RemoveAll destroys those
    // rows.
    rows_.clear();
    grid_.RemoveAll();
    for (const RegGroup& group : table_.groups()) {
        const std::string name = GroupName(group);
        auto groupRow = MakeGroupRow(FormatText("グループ名(%s)", {std::string_view(name)}));
        auto channel = MakeNumberRow("周波数チャンネル", std::int32_t{group.frequencyChannel()},
                                     kMaxFrequencyChannel);
        auto band = MakeNumberRow("BAND", std::int32_t{group.groupBand()}, kMaxGroupBand);
        GroupRowEntry entry;
        // The raw pointers are taken before the moves below empty the unique_ptrs; the rows
        // themselves stay at the same address under their new owner.
        entry.channel = channel.get();
        entry.band = band.get();
        groupRow->AddSubItem(std::move(channel));
        groupRow->AddSubItem(std::move(band));
        entry.group = &grid_.AddProperty(std::move(groupRow));
        rows_.push_back(entry);
    }
    return true;
}

bool BaseChannelController::AnyRowModified() const {
    for (const GroupRowEntry& entry : rows_) {
        if (entry.channel->modified() || entry.band->modified()) {
            return true;
        }
    }
    return false;
}

void BaseChannelController::Warn(const std::string& text) {
    // Kept as well as shown, because Write copies it into the record as the reason for the
    // failure.
    lastWarning_ = text;
    ui_.ShowMessage(text, LoadResString(ids::kAppName), MessageStyle::Warning);
}

}  // namespace vonnet
