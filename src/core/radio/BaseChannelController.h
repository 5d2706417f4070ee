// The logic of the dialog that changes the frequency channel and BAND of a base unit's
// registration groups (DlgChangeBaseFreqAndBand): read the unit's table, show one group row
// with a channel and a BAND row per group, write the changed table back to the same unit.
// Window-free: the dialog and the command line answer its questions through BaseChannelUi.
//
// Error style of this layer (RemoteChannelProcedure.h too): every failure, of the link, a
// command or the table's ExceptionVNT, is shown through the UI and the operation returns its
// outcome; nothing leaves it by exception. One remote attempt gives an integer result.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/base/MessageUi.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/PropertyRows.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"
#include "core/registration/RegInfoHeader.h"

namespace vonnet {

// The dialog's buttons that are disabled while a handler runs (dialog template 134).
enum class BaseChannelControl {
    ReadButton = 1010,   // "読み込み"
    WriteButton = 1011,  // "書き込み"
    CloseButton = 2,     // "閉じる"
};

// Messages and the question go through MessageUi: warnings and failures with
// MessageStyle::Warning, "成功" with MessageStyle::Plain, the write question in a Yes/No box
// with the question icon (kQuestionStyle); all captioned with the application's name.
class BaseChannelUi : public MessageUi {
  public:
    virtual bool IsEnabled(BaseChannelControl control) = 0;
    virtual void SetEnabled(BaseChannelControl control, bool enabled) = 0;
};

// The three rows of one registration group; the grid owns them.
struct GroupRowEntry {
    PUPGPBase* group = nullptr;
    PUPGPNumber* channel = nullptr;  // 0 to 25
    PUPGPNumber* band = nullptr;     // 0 to 7
};

// The ranges of the rows, as the unit takes them.
inline constexpr std::int32_t kMaxFrequencyChannel = 25;
inline constexpr std::int32_t kMaxGroupBand = 7;

enum class ReadOutcome {
    NoUnit,       // the wait was cancelled: nothing shown
    Unsupported,  // "この機器(%08X)には対応していません。"
    Failed,       // the link, the command or the table failed: its message was shown
    Read,         // the table and the rows were replaced
};

enum class WriteOutcome {
    NothingModified,  // no row changed: not even the question
    Declined,         // the question was not answered Yes
    OtherUnit,        // "機器が違います。…": nothing written
    Failed,           // the link or the command failed: its message was shown
    Written,          // "成功"
};

// One group the write button changed: its index from 1, the values written and those the
// group had.
struct GroupChange {
    int group = 0;
    int channel = 0;
    int band = 0;
    int previousChannel = 0;
    int previousBand = 0;
};

// What the write button sent to a unit, once the unit was the table's own: the record of
// every radio write (the copy log) is made from it.
struct BaseChannelWrite {
    std::uint32_t serial = 0;
    std::vector<GroupChange> changes;
    std::int32_t resultCode = 0;    // WSETF's; 0 when the link did not open
    std::int64_t milliseconds = 0;  // the write's time on the clock
    bool written = false;
    std::string failure;  // the text shown when not written
};

// The question asked before a write, and the messages of this dialog.
inline constexpr char kWriteQuestion[] = "書き込みを行います。\nよろしいですか？";
inline constexpr char kWriteSucceeded[] = "成功";
// The failure headline the dialog puts before the detail line "( %s = %d )".
inline constexpr char kCommandFailedHeadline[] = "失敗\n";

std::string UnsupportedBaseUnitText(std::uint32_t serial);
std::string UsbOpenErrorText(int error);
std::string OtherUnitText(std::uint32_t readSerial, std::uint32_t writeSerial);

// What typing the text into a number row and committing it does: the text clamped to the
// row's maximum as the edit box clamps while typing, then read as the row commits it
// (raised to its minimum).
void EnterRowText(PUPGPNumber& row, std::string text);

class BaseChannelController {
  public:
    BaseChannelController(BaseChannelUi& ui, CommLibrary& library, Clock& clock = SystemClock());
    BaseChannelController(const BaseChannelController&) = delete;
    BaseChannelController& operator=(const BaseChannelController&) = delete;

    // The read button: wait for a unit, read its table if it is supported, rebuild the rows.
    ReadOutcome OnRead();
    // The write button: when a row was changed, ask, wait for the unit, and write only to
    // the unit whose serial number the table holds.
    WriteOutcome OnWrite();

    // 41, 42, 78, 79, 80 and 81; type 0 (no unit) false without a message, any other type
    // false with the unsupported-unit warning.
    bool IsSupportedBaseUnit(std::uint32_t serial);
    // RSETF in 2048-byte chunks; the table read replaces the dialog's only when it parses,
    // and unitWantsSave follows the key "SAVE" of the answer. The link is closed on return.
    bool ReadRegistrationFromUnit(std::uint32_t serial);
    // A copy of the table with bytes 5 and 6 of each group taken from its rows, written by
    // WSETF in 512-byte chunks (withSave = unitWantsSave); the copy replaces the dialog's
    // table only on 20000. The link is closed on return.
    // result, when given, receives WSETF's result code.
    bool WriteRegistrationToUnit(std::uint32_t serial, std::int32_t* result = nullptr);
    // One group row "グループ名(%s)" per group, with its channel and BAND rows, their values
    // accepted. Always true.
    bool RebuildGroupRows();
    // Whether a channel or BAND row differs from the value it was given.
    bool AnyRowModified() const;

    PUPropertyGridCtrl& grid() noexcept { return grid_; }
    const PUPropertyGridCtrl& grid() const noexcept { return grid_; }
    const RegInfoHeader& table() const noexcept { return table_; }
    const std::vector<GroupRowEntry>& rows() const noexcept { return rows_; }
    bool unitWantsSave() const noexcept { return unitWantsSave_; }
    // What the last write button sent; none when it ended before sending (nothing modified,
    // declined, no unit or another unit).
    const std::optional<BaseChannelWrite>& lastWrite() const noexcept { return lastWrite_; }

  private:
    ReadOutcome Read();
    WriteOutcome Write();
    void Warn(const std::string& text);

    BaseChannelUi& ui_;
    CommLibrary& library_;
    Clock& clock_;
    PUPropertyGridCtrl grid_;
    RegInfoHeader table_;
    std::vector<GroupRowEntry> rows_;
    bool unitWantsSave_ = false;
    std::optional<BaseChannelWrite> lastWrite_;
    std::string lastWarning_;
};

}  // namespace vonnet
