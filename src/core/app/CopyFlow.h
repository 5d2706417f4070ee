// The Start operation: copying the loaded history into a base unit on USB, with its checks,
// its questions and its messages. Window-free: the main window and the command line each
// answer the questions and show the messages through CopyUi.
//
// Error style of this layer: the operations show their failures, they do not throw them. A
// copy's ExceptionCmd or ExceptionVNT becomes its message and CopyOutcome::Failed; a load
// for the user gives the text to show (none on success); a program's end, its exit status.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/app/CopyRecord.h"
#include "core/base/MessageUi.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet {

// The main window's controls that Start disables while it works.
enum class CopyControl {
    PathBox,     // the path box (1004)
    Browse,      // the browse button (1005)
    LoadButton,  // "load the settings history file" (1006)
    Start,       // the Start button (1000)
};

// What the copy is doing, told before each request it sends to the unit.
struct CopyProgress {
    std::string command;    // the command's name: "WUINF", "WSETF", ...
    std::size_t sent = 0;   // a settings-area write: bytes of the table sent up to and with
    std::size_t total = 0;  // this request, of this many; 0 for every other command
};
using CopyProgressReport = std::function<void(const CopyProgress&)>;
// The writing part of a copy: the unit's sequence, reporting as it goes through the report
// it is given (which may be empty). It raises what RecoverSettings raises.
using CopySequence = std::function<void(const CopyProgressReport& report)>;

// Everything the operation asks of the user or shows to the user: the wait, the question
// (kConfirmStyle) and the messages of MessageUi (the success message captioned with the
// window title, MessageStyle::Plain), and the main window's controls.
class CopyUi : public MessageUi {
  public:
    virtual bool IsEnabled(CopyControl control) = 0;
    virtual void SetEnabled(CopyControl control, bool enabled) = 0;
    // The window's current title.
    virtual std::string Caption() = 0;
    // Runs the writing once the user said Yes and returns when it has ended, raising on
    // this thread what it raised. By default right here without reports; the window runs
    // it on a worker thread behind its progress window.
    virtual void RunCopySequence(const CopySequence& sequence) { sequence(CopyProgressReport{}); }
    // The copy's question. noByDefault when it shows the caution of another model: a window
    // makes No its default button. By default the plain Confirm.
    virtual bool ConfirmCopy(const std::string& text, const std::string& caption,
                             bool noByDefault) {
        static_cast<void>(noByDefault);
        return Confirm(text, caption);
    }
};

enum class CopyOutcome {
    NoHistory,    // nothing loaded: string 2225
    Cancelled,    // the wait was cancelled: no message
    Unsupported,  // a unit without a copy sequence: string 2228
    Declined,     // the user did not say Yes: nothing written, no message
    Copied,       // every step done (read back alike, or not readable): string 2229
    Failed,       // the checks before writing, a step or a factory failed: its text
    Mismatch,     // every step done, but what was read back differs: string 2902
    Interrupted,  // stopped on request while writing: string 2800 and what was written
};

// How a copy is run, beyond the history.
struct CopyOptions {
    // The history's file, named in the question and in the record.
    std::string historyPath;
    RecordProgram program = RecordProgram::Window;
    // Read the settings back after writing and compare them (--no-verify: false).
    bool verify = true;
    // Set while the settings are being written (the second Ctrl-C): the copy stops before
    // its next request. May be null.
    const std::atomic<bool>* stop = nullptr;
    // Keeps the record of a copy for which a unit was chosen; the warning to show when it
    // could not. None: nothing is kept.
    std::function<std::optional<std::string>(const CopyRecord&)> keep;
};

// String 2226 with both units, and for units of different device types (41 and 42 differ)
// two line breaks and the caution of string 2227.
std::string CopyConfirmationText(std::uint32_t historySerial, std::uint32_t unitSerial);
// The copy's question: CopyConfirmationText's first part, then the history's file (string
// 2900) and, when several supported units are connected, how many (2901), then the caution.
std::string CopyQuestionText(std::uint32_t historySerial, std::uint32_t unitSerial,
                             const std::string& historyPath, std::size_t connectedUnits);
// String 2229 with the unit's model and serial number.
std::string CopySuccessText(std::uint32_t unitSerial);
// String 2228 with the serial number.
std::string UnsupportedUnitText(std::uint32_t unitSerial);

class CopyFlow {
  public:
    CopyFlow(CopyUi& ui, CommLibrary& library, Clock& clock = SystemClock(),
             CopyOptions options = {});

    // The whole operation for one press of Start. The four controls are disabled first and
    // given back their former states at the end, in the order Start, load button, browse,
    // path box, whatever happened in between. Failures of the copy are shown, not thrown.
    CopyOutcome StartCopy(const SettingsHistory& history);

    // What the last StartCopy did, as the copy log keeps it.
    const CopyRecord& record() const noexcept { return record_; }

  private:
    CopyOutcome Copy(const SettingsHistory& history);
    CopyOutcome Write(const SettingsHistory& history, std::uint32_t unitSerial);
    // Ends the record and keeps it (a unit was chosen).
    void Keep(RecordOutcome outcome, RecordReason reason = RecordReason::None);

    CopyUi& ui_;
    CommLibrary& library_;
    Clock& clock_;
    CopyOptions options_;
    CopyRecord record_;
};

}  // namespace vonnet
