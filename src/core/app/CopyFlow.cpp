#include "core/app/CopyFlow.h"

#include <algorithm>
#include <array>

#include "core/base/DisabledControls.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/FormatFailure.h"
#include "core/recovery/ExceptionCmd.h"
#include "core/recovery/RecoverSettings.h"

namespace vonnet {

namespace {

CopyProgress ProgressOf(const CmdBase& command) {
    CopyProgress progress{command.GetName(), 0, 0};
    if (const auto* write = dynamic_cast<const CmdWSETF*>(&command)) {
        progress.total = write->data.size();
        progress.sent = std::min<std::size_t>(write->sent, progress.total);
    }
    return progress;
}

// Taken in this order and given back in the reverse.
constexpr std::array<CopyControl, 4> kCopyControls{CopyControl::PathBox, CopyControl::Browse,
                                                   CopyControl::LoadButton, CopyControl::Start};

}  // namespace

std::string CopyConfirmationText(std::uint32_t historySerial, std::uint32_t unitSerial) {
    const std::string historyModel = ModelNameBySerial(historySerial);
    const std::string unitModel = ModelNameBySerial(unitSerial);
    std::string text = FormatText(LoadResString(ids::kCopyConfirmation),
                                  {std::string_view(historyModel), std::int64_t{historySerial},
                                   std::string_view(unitModel), std::int64_t{unitSerial}});
    if (DeviceTypeOf(historySerial) != DeviceTypeOf(unitSerial)) {
        text += "\n\n";
        text += LoadResString(ids::kModelCaution);
    }
    return text;
}

std::string CopySuccessText(std::uint32_t unitSerial) {
    const std::string model = ModelNameBySerial(unitSerial);
    return FormatText(LoadResString(ids::kSettingsCopied),
                      {std::string_view(model), std::int64_t{unitSerial}});
}

std::string UnsupportedUnitText(std::uint32_t unitSerial) {
    return FormatText(LoadResString(ids::kUnitUnsupported), {std::int64_t{unitSerial}});
}

CopyFlow::CopyFlow(CopyUi& ui, CommLibrary& library, Clock& clock)
    : ui_(ui), library_(library), clock_(clock) {}

CopyOutcome CopyFlow::StartCopy(const SettingsHistory& history) {
    const DisabledControls disabled(ui_, kCopyControls);
    return Copy(history);
}

CopyOutcome CopyFlow::Copy(const SettingsHistory& history) {
    const std::string caption = ui_.Caption();
    const std::string appName = LoadResString(ids::kAppName);

    const std::uint32_t historySerial = history.GetHistorySerial();
    if (historySerial == 0) {
        ui_.ShowMessage(LoadResString(ids::kChooseHistoryPrompt), appName, MessageStyle::Warning);
        return CopyOutcome::NoHistory;
    }

    const std::uint32_t unitSerial = ui_.WaitForUnit(caption);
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
        ui_.RunCopySequence([&](const CopyProgressReport& report) {
            ExchangeObserver observer;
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
    ui_.ShowMessage(CopySuccessText(unitSerial), caption, MessageStyle::Plain);
    return CopyOutcome::Copied;
}

}  // namespace vonnet
