/*
 * Works out what a copy would send by running the model's copy steps against the history alone,
 * with assumed answers in place of a unit's. BuildCopyPlan settles the serial number, then passes
 * each step to a PlanWriter, which appends commands to the plan or records where it stops.
 * RequestFrames decodes the frames of each command back into entries. The registration table is
 * fitted last and on its own, so it is reported even for a plan that stopped earlier.
 */
#include "cli/CopyPlan.h"

#include <functional>
#include <utility>

#include "core/base/ExceptionVNT.h"
#include "core/base/SecretKeys.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/Frame.h"
#include "core/recovery/AssumedAnswers.h"
#include "core/recovery/CommandFrames.h"
#include "core/recovery/CopyStep.h"
#include "core/recovery/FactoryWSETF.h"
#include "core/recovery/RecoverSettings.h"
#include "core/recovery/RecoveryStep.h"
#include "core/text/Cp932.h"

namespace vonnet::cli {

namespace {

constexpr std::size_t kDataPrefixBytes = 16;

constexpr char kSaveRetryNote[] =
    "a unit that answers 20006 gets the same data once more inside a SAVE bracket";
constexpr char kNoSaveNote[] = "20006 ends the copy: this model is never sent a SAVE bracket";
constexpr char kApnNote[] = "the unit answers 30090 while it works, and is asked again";
constexpr char kFeedsFactoryNote[] =
    "its answer tells whether the unit knows EVT0 and DRNG; taken here as a unit that answers "
    "20000 and knows both";
constexpr char kGatesStepNote[] =
    "a unit that does not answer it with 20000 gets no WENCD, and the copy goes on";
constexpr char kGatedNote[] = "sent only when the unit answered RENCD with 20000";

// What the unit's answers change about a step's write, from the step's rules.
std::string WriteNote(const CopyStep& step) {
    // The first rule that matches gives the note, so the order counts: a registration step that
    // retries with SAVE gets the retry note, and only one that does not is said to end on 20006.
    if (step.retry == StepRetry::AgainWithSave) {
        return kSaveRetryNote;
    }
    if (step.registration != nullptr) {
        return kNoSaveNote;
    }
    if (step.success == kApnDone) {
        return kApnNote;
    }
    if (step.probe == StepProbe::GatesStep) {
        return kGatedNote;
    }
    return {};
}

// Adds the steps of one sequence in order, until a factory refuses the history.
class PlanWriter {
  public:
    PlanWriter(CopyPlan& plan, const SettingsHistory& history) : plan_(plan), history_(history) {}

    // After a stop, later steps are ignored. A probe is listed before its write is built, so it
    // stays in the plan even when the factory then refuses the history.
    void Add(const CopyStep& step) {
        if (plan_.stop) {
            return;
        }
        // Declared outside the block because Write gets only a raw pointer: the assumed answer
        // must live until the factory has used it. It stays null for a step without a probe.
        std::shared_ptr<CmdBase> answer;
        if (step.probe != StepProbe::None) {
            const std::shared_ptr<CmdBase> probe = step.makeProbe();
            Probe(step, probe);
            answer = AssumedAnswer(*probe);
        }
        Write(step, answer.get());
    }

  private:
    // A read the step sends first and whose answer it looks at without judging it.
    void Probe(const CopyStep& step, const std::shared_ptr<CmdBase>& read) {
        PlannedCommand planned;
        planned.step = step.name;
        planned.stepCode = step.code;
        planned.name = read->name;
        planned.probe = true;
        planned.command = read;
        planned.frames = RequestFrames(*read);
        planned.note = step.probe == StepProbe::FeedsFactory ? kFeedsFactoryNote : kGatesStepNote;
        plan_.commands.push_back(std::move(planned));
    }

    // The step's write, when its factory makes one.
    void Write(const CopyStep& step, const CmdBase* answer) {
        // Ends in one of three ways. A factory that throws or a command that cannot be framed sets
        // the stop and lists nothing; a factory that returns null lists the step with the reason
        // and the plan goes on; otherwise the command is listed with its frames.
        PlannedCommand planned;
        planned.step = step.name;
        planned.stepCode = step.code;
        planned.name = step.command;
        planned.success = step.success;
        planned.note = WriteNote(step);
        try {
            planned.command = step.make(StepInput{history_, plan_.unitSerial, answer});
        } catch (const ExceptionVNT& failure) {
            plan_.stop = PlanStop{planned.step, failure.code(), failure.message()};
            return;
        }
        const std::string section(step.section);
        if (!planned.command) {
            // Tells a missing section from one that is there but has none of the command's keys.
            planned.note = history_.FindSection(section) == nullptr
                               ? "not sent: the history has no " + section + " section"
                               : "not sent: the " + section +
                                     " section holds none of the keys this command sends";
            plan_.commands.push_back(std::move(planned));
            return;
        }
        int failure = 0;
        planned.frames = RequestFrames(*planned.command, &failure);
        if (failure != 0) {
            plan_.stop = PlanStop{
                planned.step, failure,
                planned.name + " cannot be framed (result " + std::to_string(failure) + ")"};
            return;
        }
        plan_.commands.push_back(std::move(planned));
    }

    CopyPlan& plan_;
    const SettingsHistory& history_;
};

// The limits are read before the fit is tried, so the report has them even when the history gives
// no table. A failure goes to tableFailure and leaves the plan's stop alone.
void FitTable(CopyPlan& plan, const SettingsHistory& history, const FactoryWSETF& factory) {
    plan.maxGroups = factory.MaxGroups();
    plan.numbersPerGroup = factory.RemoteNumbersPerGroup();
    plan.repeatersPerGroup = factory.RepeatersPerGroup();
    plan.chunkSize = factory.ChunkSize();
    try {
        plan.fitted = factory.FittedRegistration(history, plan.unitSerial, &plan.drops);
    } catch (const ExceptionVNT& failure) {
        // The fit may have noted drops before it threw; without a table they would mean nothing.
        plan.drops.clear();
        plan.tableFailure = PlanStop{"WriteSETF", failure.code(), failure.message()};
    }
}

char HexDigit(unsigned value) {
    // The mask keeps the low four bits, so a caller can pass a whole byte for its second digit: FB
    // shifted by four gives F, and FB itself gives B.
    return "0123456789ABCDEF"[value & 0xF];
}

}  // namespace

std::optional<PlanModel> ParsePlanModel(std::string_view name) {
    const BaseModelInfo* model = FindBaseModel(name);
    // A known model without a copy sequence is turned away just like an unknown name.
    if (model == nullptr || !model->copy) {
        return std::nullopt;
    }
    return model->model;
}

std::string_view PlanModelName(PlanModel model) {
    return BaseModelOf(model).name;
}

DeviceType PlanModelDeviceType(PlanModel model) {
    return BaseModelOf(model).types[0];
}

std::uint32_t PlanUnitSerial(std::uint32_t historySerial, PlanModel model) {
    const BaseModelInfo* historyModel = FindBaseModel(DeviceTypeOf(historySerial));
    // Zero never counts as the history's own serial number, whatever type it would decode to.
    if (historySerial != 0 && historyModel != nullptr && historyModel->model == model) {
        return historySerial;
    }
    // For the DC, type 41 is hex 29; shifted by 17 bits it is 00520000, and the low bit makes
    // 00520001.
    return (std::uint32_t{PlanModelDeviceType(model)} << 17) | 1u;
}

std::vector<ParamMap> RequestFrames(const CmdBase& command, int* failure) {
    std::vector<ParamMap> frames;
    const int result = VisitRequestFrames(command, [&frames](ByteView frame) {
        Bytes payload;
        DecodedPayload decoded;
        if (const int e = ExtractPayload(frame, payload); e != 0) {
            return e;
        }
        if (const int e = DecodePayload(payload, decoded); e != 0) {
            return e;
        }
        frames.push_back(std::move(decoded.entries));
        return 0;
    });
    // A caller gets all the frames or none: those gathered before an error are dropped.
    if (result != 0) {
        frames.clear();
    }
    if (failure != nullptr) {
        *failure = result;
    }
    return frames;
}

std::string PlanValueText(std::string_view key, std::string_view value) {
    // Tested before the key's format is looked at, so a secret value is masked whatever its form.
    if (IsSecretKey(key)) {
        return std::string(kSecretMask);
    }
    if (key == "DATA") {
        // An empty value reads "0 bytes" without a colon. One of 20 bytes reads "20 bytes:", then
        // 16 pairs of digits and " ...".
        std::string text = std::to_string(value.size()) + " bytes";
        if (!value.empty()) {
            text += ":";
        }
        for (std::size_t i = 0; i < value.size() && i < kDataPrefixBytes; ++i) {
            const auto byte = static_cast<unsigned char>(value[i]);
            text += ' ';
            text += HexDigit(byte >> 4);
            text += HexDigit(byte);
        }
        if (value.size() > kDataPrefixBytes) {
            text += " ...";
        }
        return text;
    }
    return FromCp932(value);
}

CopyPlan BuildCopyPlan(const SettingsHistory& history, PlanModel model) {
    CopyPlan plan;
    plan.model = model;
    plan.historySerial = history.GetHistorySerial();
    // Must be set before the loop, since the writer hands this serial number to every factory.
    plan.unitSerial = PlanUnitSerial(plan.historySerial, model);
    plan.serialFromHistory = plan.unitSerial == plan.historySerial;

    const CopySteps steps = CopySequenceOf(model);
    PlanWriter writer(plan, history);
    const FactoryWSETF* registration = nullptr;
    for (const CopyStep& step : steps) {
        // The loop runs on after a stop, when Add does nothing, so that the registration step is
        // still found for FitTable.
        writer.Add(step);
        if (step.registration != nullptr) {
            registration = step.registration;
        }
    }
    if (registration != nullptr) {
        FitTable(plan, history, *registration);
    }
    return plan;
}

}  // namespace vonnet::cli
