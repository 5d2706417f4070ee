#include "cli/CopyPlan.h"

#include <functional>
#include <utility>

#include "core/base/ExceptionVNT.h"
#include "core/base/SecretKeys.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdSUCP.h"
#include "core/protocol/Frame.h"
#include "core/recovery/CopyStep.h"
#include "core/recovery/FactoryWSETF.h"
#include "core/recovery/RecoverSettings.h"
#include "core/recovery/RecoveryStep.h"
#include "core/text/Cp932.h"

namespace vonnet::cli {

namespace {

// A settings area of 8 KB in 512-byte chunks with its SAVE bracket takes 18 frames; no
// command of the catalogue comes near this bound, which only keeps a broken command from
// looping.
constexpr std::size_t kMaxFrames = 4096;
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

// The probe's answer the plan takes: accepted, from a unit of current firmware, which
// holds both optional sending keys.
std::shared_ptr<CmdBase> AssumedAnswer(const CmdBase& probe) {
    std::shared_ptr<CmdBase> answer = probe.Clone();
    answer->status = 2;
    answer->detail = 0;
    if (auto* sending = dynamic_cast<CmdRSUCP*>(answer.get()); sending != nullptr) {
        sending->SetValue("EVT0", "");
        sending->SetValue("DRNG", "");
    }
    return answer;
}

// Adds the steps of one sequence in order, until a factory refuses the history.
class PlanWriter {
  public:
    PlanWriter(CopyPlan& plan, const SettingsHistory& history) : plan_(plan), history_(history) {}

    void Add(const CopyStep& step) {
        if (plan_.stop) {
            return;
        }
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

void FitTable(CopyPlan& plan, const SettingsHistory& history, const FactoryWSETF& factory) {
    plan.maxGroups = factory.MaxGroups();
    plan.numbersPerGroup = factory.RemoteNumbersPerGroup();
    plan.repeatersPerGroup = factory.RepeatersPerGroup();
    plan.chunkSize = factory.ChunkSize();
    try {
        plan.fitted = factory.FittedRegistration(history, plan.unitSerial, &plan.drops);
    } catch (const ExceptionVNT& failure) {
        plan.drops.clear();
        plan.tableFailure = PlanStop{"WriteSETF", failure.code(), failure.message()};
    }
}

char HexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

}  // namespace

std::optional<PlanModel> ParsePlanModel(std::string_view name) {
    const BaseModelInfo* model = FindBaseModel(name);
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
    if (historySerial != 0 && historyModel != nullptr && historyModel->model == model) {
        return historySerial;
    }
    return (std::uint32_t{PlanModelDeviceType(model)} << 17) | 1u;
}

std::vector<ParamMap> RequestFrames(const CmdBase& command, int* failure) {
    // A copy, so that the transfer state of the command (bytes sent, SAVE flags) is left
    // as the factory made it.
    const std::shared_ptr<CmdBase> copy = command.Clone();
    const auto fail = [failure](int code) {
        if (failure != nullptr) {
            *failure = code;
        }
        return std::vector<ParamMap>{};
    };
    if (const int e = copy->Prepare(); e != 0) {
        return fail(e);
    }
    // Only a settings-area write repeats by itself; the other repeating commands send the
    // same request again because of what the unit answered.
    const bool repeats = dynamic_cast<const CmdWSETF*>(copy.get()) != nullptr;
    std::vector<ParamMap> frames;
    int phase = kPhaseFirstSend;
    for (;;) {
        Bytes frame;
        if (const int e = copy->BuildRequest(phase, frame); e != 0) {
            return fail(e);
        }
        Bytes payload;
        DecodedPayload decoded;
        if (const int e = ExtractPayload(frame, payload); e != 0) {
            return fail(e);
        }
        if (const int e = DecodePayload(payload, decoded); e != 0) {
            return fail(e);
        }
        frames.push_back(std::move(decoded.entries));
        if (!repeats || copy->NeedsPoll() == 0 || frames.size() >= kMaxFrames) {
            break;
        }
        phase = kPhasePollSend;
    }
    if (failure != nullptr) {
        *failure = 0;
    }
    return frames;
}

std::string PlanValueText(std::string_view key, std::string_view value) {
    if (IsSecretKey(key)) {
        return std::string(kSecretMask);
    }
    if (key == "DATA") {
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
    plan.unitSerial = PlanUnitSerial(plan.historySerial, model);
    plan.serialFromHistory = plan.unitSerial == plan.historySerial;

    const CopySteps steps = CopySequenceOf(model);
    PlanWriter writer(plan, history);
    const FactoryWSETF* registration = nullptr;
    for (const CopyStep& step : steps) {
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
