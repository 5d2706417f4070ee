#include "core/app/CopyFlow.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/base/DisabledControls.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/FormatFailure.h"
#include "core/recovery/CopyInterrupted.h"
#include "core/recovery/CopyPreflight.h"
#include "core/recovery/CopyRun.h"
#include "core/recovery/CopyVerify.h"
#include "core/recovery/ExceptionCmd.h"
#include "core/recovery/RecoverSettings.h"
#include "core/wait/WaitForBaseUnit.h"

namespace vonnet {

namespace {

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

// "WUINF, WSETF": the commands the unit accepted, each once, in the order first sent.
std::string WrittenCommands(const CopyRun& run) {
    std::vector<std::string> names;
    for (const auto& command : run.written) {
        if (std::find(names.begin(), names.end(), command->GetName()) == names.end()) {
            names.push_back(command->GetName());
        }
    }
    std::string list;
    for (const std::string& name : names) {
        list += list.empty() ? name : ", " + name;
    }
    return list;
}

// What the unit was left with by a copy that ended before its last step.
std::string WrittenPart(const CopyRun& run) {
    if (run.written.empty()) {
        return LoadResString(ids::kNoCommandWritten);
    }
    return LoadResString(ids::kCopyPartlyWritten) + "\n" +
           FormatText(LoadResString(ids::kCommandsWritten),
                      {std::string_view(WrittenCommands(run))});
}

std::vector<RecordedStep> RecordedSteps(const CopyRun& run) {
    std::vector<RecordedStep> steps;
    for (const StepRecord& step : run.steps) {
        // A step that exchanged nothing has nothing to tell.
        if (step.sent || step.resultCode != 0) {
            steps.push_back({step.name, step.command, step.resultCode, step.milliseconds});
        }
    }
    return steps;
}

RecordedVerification RecordedVerificationOf(const Verification& verification) {
    RecordedVerification recorded;
    switch (verification.outcome) {
        case VerifyOutcome::Verified:
            recorded.outcome = VerificationOutcome::Verified;
            break;
        case VerifyOutcome::Mismatch:
            recorded.outcome = VerificationOutcome::Mismatch;
            break;
        case VerifyOutcome::NotVerifiable:
            recorded.outcome = VerificationOutcome::NotVerifiable;
            break;
    }
    recorded.checked = verification.checked;
    if (!verification.section.empty()) {
        recorded.section = verification.section;
    }
    if (verification.offset) {
        recorded.offset = static_cast<std::int64_t>(*verification.offset);
    }
    if (!verification.key.empty()) {
        recorded.key = verification.key;
    }
    recorded.message = verification.message;
    return recorded;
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

std::string CopyQuestionText(std::uint32_t historySerial, std::uint32_t unitSerial,
                             const std::string& historyPath, std::size_t connectedUnits) {
    const std::string historyModel = ModelNameBySerial(historySerial);
    const std::string unitModel = ModelNameBySerial(unitSerial);
    std::string text = FormatText(LoadResString(ids::kCopyConfirmation),
                                  {std::string_view(historyModel), std::int64_t{historySerial},
                                   std::string_view(unitModel), std::int64_t{unitSerial}});
    if (!historyPath.empty()) {
        text += "\n\n";
        text +=
            FormatText(LoadResString(ids::kCopyHistoryFileLine), {std::string_view(historyPath)});
    }
    if (connectedUnits > 1) {
        text += historyPath.empty() ? "\n\n" : "\n";
        text += FormatText(LoadResString(ids::kConnectedUnitsLine),
                           {static_cast<std::int64_t>(connectedUnits)});
    }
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

CopyFlow::CopyFlow(CopyUi& ui, CommLibrary& library, Clock& clock, CopyOptions options)
    : ui_(ui), library_(library), clock_(clock), options_(std::move(options)) {}

CopyOutcome CopyFlow::StartCopy(const SettingsHistory& history) {
    const DisabledControls disabled(ui_, kCopyControls);
    record_ = CopyRecord{};
    record_.program = options_.program;
    record_.start = RecordTimeNow();
    return Copy(history);
}

void CopyFlow::Keep(RecordOutcome outcome, RecordReason reason) {
    record_.outcome = outcome;
    record_.reason = reason;
    record_.end = RecordTimeNow();
    if (!options_.keep) {
        return;
    }
    // A copy that could not be recorded has still happened: the user is told, nothing more.
    if (const auto warning = options_.keep(record_)) {
        ui_.ShowMessage(*warning, LoadResString(ids::kAppName), MessageStyle::Warning);
    }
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
    record_.history = RecordedHistoryOf(history, options_.historyPath);
    record_.unit = RecordedUnitOf(unitSerial);
    // Only models with a copy sequence are offered the copy. The LX-900GSM, which the wait
    // accepts, has none: asking and then reporting success after writing nothing would
    // tell the user a copy happened that did not.
    if (!HasRecoverySequence(unitSerial)) {
        const std::string text = UnsupportedUnitText(unitSerial);
        ui_.ShowMessage(text, appName, MessageStyle::Warning);
        record_.failure = RecordedFailure{std::nullopt, 0, text};
        Keep(RecordOutcome::Failed, RecordReason::Unsupported);
        return CopyOutcome::Unsupported;
    }
    // A history the unit cannot take whole is refused before its first frame, so that no
    // unit is left half written by the history itself.
    if (const auto refused = PreflightCopy(history, unitSerial)) {
        const std::string text =
            refused->message + "\n" + LoadResString(ids::kPreflightNothingSent);
        ui_.ShowMessage(text, appName, MessageStyle::Warning);
        record_.failure = RecordedFailure{refused->command, refused->code, text};
        Keep(RecordOutcome::Failed, RecordReason::Preflight);
        return CopyOutcome::Failed;
    }

    const bool caution = DeviceTypeOf(historySerial) != DeviceTypeOf(unitSerial);
    const std::string question = CopyQuestionText(historySerial, unitSerial, options_.historyPath,
                                                  ConnectedBaseUnits(library_).size());
    if (!ui_.ConfirmCopy(question, caption, caution)) {
        Keep(RecordOutcome::Cancelled, RecordReason::Declined);
        return CopyOutcome::Declined;
    }
    return Write(history, unitSerial);
}

CopyOutcome CopyFlow::Write(const SettingsHistory& history, std::uint32_t unitSerial) {
    const std::string caption = ui_.Caption();
    const std::string appName = LoadResString(ids::kAppName);
    CopyRun run;
    std::optional<Verification> verification;
    const auto failed = [&](const std::string& text, std::optional<std::string> command,
                            std::int32_t code) {
        const std::string shown = run.written.empty() ? text : text + "\n\n" + WrittenPart(run);
        ui_.ShowMessage(shown, appName, MessageStyle::Warning);
        record_.steps = RecordedSteps(run);
        record_.failure = RecordedFailure{std::move(command), code, shown};
        Keep(RecordOutcome::Failed);
        return CopyOutcome::Failed;
    };
    try {
        ui_.RunCopySequence([&](const CopyProgressReport& report) {
            ExchangeObserver observer;
            if (report) {
                observer = [&report](const CmdBase& command) { report(ProgressOf(command)); };
            }
            RecoverSettings(library_, history, unitSerial, clock_, observer, &run, options_.stop);
            if (options_.verify) {
                verification = VerifyCopy(library_, clock_, unitSerial, run, observer);
            }
        });
    } catch (const CopyInterrupted& stopped) {
        const std::string text = stopped.message() + "\n" + WrittenPart(run);
        ui_.ShowMessage(text, appName, MessageStyle::Warning);
        record_.steps = RecordedSteps(run);
        record_.failure = RecordedFailure{std::nullopt, stopped.code(), text};
        Keep(RecordOutcome::Interrupted);
        return CopyOutcome::Interrupted;
    } catch (const ExceptionCmd& failure) {
        if (failure.command()) {
            return failed(FormatFailure(*failure.command()), failure.command()->GetName(),
                          failure.command()->resultCode());
        }
        return failed(FailureMessage(failure.stepCode()), std::nullopt, failure.stepCode());
    } catch (const ExceptionVNT& failure) {
        return failed(failure.message(), std::nullopt, failure.code());
    }
    record_.steps = RecordedSteps(run);
    if (!verification) {
        record_.verification = RecordedVerification{};  // skipped
        ui_.ShowMessage(CopySuccessText(unitSerial), caption, MessageStyle::Plain);
        Keep(RecordOutcome::Written);
        return CopyOutcome::Copied;
    }
    record_.verification = RecordedVerificationOf(*verification);
    if (verification->outcome == VerifyOutcome::Mismatch) {
        const std::string model = ModelNameBySerial(unitSerial);
        const std::string text = FormatText(LoadResString(ids::kCopyMismatch),
                                            {std::string_view(model), std::int64_t{unitSerial}}) +
                                 "\n" + verification->message;
        ui_.ShowMessage(text, appName, MessageStyle::Warning);
        record_.failure = RecordedFailure{"R" + verification->section, 0, text};
        Keep(RecordOutcome::Mismatch);
        return CopyOutcome::Mismatch;
    }
    ui_.ShowMessage(CopySuccessText(unitSerial) + "\n" + verification->message, caption,
                    MessageStyle::Plain);
    Keep(verification->outcome == VerifyOutcome::Verified ? RecordOutcome::Verified
                                                          : RecordOutcome::Written);
    return CopyOutcome::Copied;
}

}  // namespace vonnet
