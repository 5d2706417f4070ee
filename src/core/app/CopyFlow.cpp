/*
 * Runs one copy of a loaded history into a connected unit. StartCopy disables the controls through
 * a guard, and Copy then makes its checks in a fixed order: a history is loaded, a unit has come,
 * that unit has a copy sequence, the user agrees. A check that fails returns its own outcome
 * before anything is written. RecoverSettings does the writing inside RunCopySequence, and an
 * ExceptionCmd or ExceptionVNT from it becomes a message and CopyOutcome::Failed.
 */
#include "app/CopyFlow.h"

#include <algorithm>
#include <array>

#include "app/ExceptionVNT.h"
#include "app/StringTable.h"
#include "identity/DeviceType.h"
#include "identity/ModelName.h"
#include "protocol/CmdSETF.h"
#include "protocol/FormatFailure.h"
#include "recovery/ExceptionCmd.h"
#include "recovery/RecoverSettings.h"
#include "text/Format.h"

namespace vonnet {

namespace {

constexpr int kAppNameId = 2221;
constexpr int kChooseHistoryId = 2225;
constexpr int kConfirmId = 2226;
constexpr int kCautionId = 2227;
constexpr int kUnsupportedId = 2228;
constexpr int kCopiedId = 2229;

// Commands other than CmdWSETF report 0 of 0, so a receiver must not divide by total unchecked.
CopyProgress ProgressOf(const CmdBase& command) {
    CopyProgress progress{command.GetName(), 0, 0};
    if (const auto* write = dynamic_cast<const CmdWSETF*>(&command)) {
        progress.total = write->data.size();
        // Keeps sent within total: with 100 bytes of data and a sent count of 128, the report says
        // 100 of 100.
        progress.sent = std::min<std::size_t>(write->sent, progress.total);
    }
    return progress;
}

// Disables the controls for the guard's life and then restores what they were.
class DisabledControls {
  public:
    explicit DisabledControls(CopyUi& ui) : ui_(ui) {
        // Reads the four states before changing one, so a control that reacts to another being
        // disabled is still recorded as it was.
        for (std::size_t i = 0; i < kOrder.size(); ++i) {
            enabled_[i] = ui_.IsEnabled(kOrder[i]);
        }
        for (const CopyControl control : kOrder) {
            ui_.SetEnabled(control, false);
        }
    }
    ~DisabledControls() {
        // The reverse of the order they were taken in.
        for (std::size_t i = kOrder.size(); i-- > 0;) {
            // The guard may be destroyed while an exception unwinds the stack, and a second one
            // leaving the destructor would end the program.
            try {
                ui_.SetEnabled(kOrder[i], enabled_[i]);
            } catch (...) {
                // A control that cannot be restored must not stop the others.
            }
        }
    }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

  private:
    static constexpr std::array<CopyControl, 4> kOrder{CopyControl::PathBox, CopyControl::Browse,
                                                       CopyControl::LoadButton, CopyControl::Start};

    CopyUi& ui_;
    std::array<bool, 4> enabled_{};
};

}  // namespace

std::string CopyConfirmationText(std::uint32_t historySerial, std::uint32_t unitSerial) {
    const std::string historyModel = ModelNameBySerial(historySerial);
    const std::string unitModel = ModelNameBySerial(unitSerial);
    std::string text = FormatText(LoadResString(kConfirmId),
                                  {std::string_view(historyModel), std::int64_t{historySerial},
                                   std::string_view(unitModel), std::int64_t{unitSerial}});
    if (DeviceTypeOf(historySerial) != DeviceTypeOf(unitSerial)) {
        text += "\n\n";
        text += LoadResString(kCautionId);
    }
    return text;
}

std::string CopySuccessText(std::uint32_t unitSerial) {
    const std::string model = ModelNameBySerial(unitSerial);
    return FormatText(LoadResString(kCopiedId),
                      {std::string_view(model), std::int64_t{unitSerial}});
}

std::string UnsupportedUnitText(std::uint32_t unitSerial) {
    return FormatText(LoadResString(kUnsupportedId), {std::int64_t{unitSerial}});
}

CopyFlow::CopyFlow(CopyUi& ui, CommLibrary& library, Clock& clock)
    : ui_(ui), library_(library), clock_(clock) {}

CopyOutcome CopyFlow::StartCopy(const SettingsHistory& history) {
    // The guard needs a name: it then lives until Copy has returned, and the controls stay
    // disabled through the wait, the question and the messages.
    const DisabledControls disabled(ui_);
    return Copy(history);
}

CopyOutcome CopyFlow::Copy(const SettingsHistory& history) {
    const std::string caption = ui_.Caption();
    const std::string appName = LoadResString(kAppNameId);

    const std::uint32_t historySerial = history.GetHistorySerial();
    if (historySerial == 0) {
        ui_.ShowMessage(LoadResString(kChooseHistoryId), appName, MessageStyle::Warning);
        return CopyOutcome::NoHistory;
    }

    const std::uint32_t unitSerial = ui_.WaitForUnit(caption);
    // A cancelled wait yields serial 0, and it is caught here by its device type, before the
    // serial is used in a message.
    if (DeviceTypeOf(unitSerial) == 0) {
        return CopyOutcome::Cancelled;
    }
    // Only models with a copy sequence are offered the copy. The LX-900GSM, which the wait
    // accepts, has none: asking and then reporting success after writing nothing would
    // tell the user a copy happened that did not.
    if (!HasRecoverySequence(unitSerial)) {
        ui_.ShowMessage(UnsupportedUnitText(unitSerial), appName, MessageStyle::Warning);
        return CopyOutcome::Unsupported;
    }

    if (!ui_.Confirm(CopyConfirmationText(historySerial, unitSerial), caption)) {
        return CopyOutcome::Declined;
    }

    try {
        // The captured references stay valid on a worker thread too, because RunCopySequence must
        // not return until the sequence has ended.
        ui_.RunCopySequence([&](const CopyProgressReport& report) {
            ExchangeObserver observer;
            // With an empty report the observer stays empty as well; wrapping it would lead to
            // calling an empty std::function, which throws.
            if (report) {
                observer = [&report](const CmdBase& command) { report(ProgressOf(command)); };
            }
            RecoverSettings(library_, history, unitSerial, clock_, observer);
        });
    } catch (const ExceptionCmd& failure) {
        const std::string text = failure.command() ? FormatFailure(*failure.command())
                                                   : FailureMessage(failure.stepCode());
        ui_.ShowMessage(text, appName, MessageStyle::Warning);
        return CopyOutcome::Failed;
    } catch (const ExceptionVNT& failure) {
        ui_.ShowMessage(failure.message(), appName, MessageStyle::Warning);
        return CopyOutcome::Failed;
    }
    // Reached when the sequence returned without raising, so a copy that stopped on an exception
    // is not reported as done.
    ui_.ShowMessage(CopySuccessText(unitSerial), caption, MessageStyle::Plain);
    return CopyOutcome::Copied;
}

}  // namespace vonnet
