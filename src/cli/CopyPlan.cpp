#include "CopyPlan.h"

#include <array>
#include <functional>
#include <utility>

#include "app/ExceptionVNT.h"
#include "history/SecretKeys.h"
#include "protocol/CmdExecuter.h"
#include "protocol/CmdSETF.h"
#include "protocol/Frame.h"
#include "recovery/FactoryEAPNS.h"
#include "recovery/FactoryWCURP.h"
#include "recovery/FactoryWDTIM.h"
#include "recovery/FactoryWENCD.h"
#include "recovery/FactoryWGSMP.h"
#include "recovery/FactoryWNETP.h"
#include "recovery/FactoryWNSRV.h"
#include "recovery/FactoryWSETF_LX900DC.h"
#include "recovery/FactoryWSETF_LX900MBS.h"
#include "recovery/FactoryWSETF_LX900W.h"
#include "recovery/FactoryWSUCP.h"
#include "recovery/FactoryWUINF.h"
#include "recovery/FactoryWWARP.h"
#include "recovery/FactoryWWLAN.h"
#include "recovery/RecoveryLX900AW.h"
#include "recovery/RecoveryLX900DC.h"
#include "recovery/RecoveryLX900MBS.h"
#include "recovery/RecoveryStep.h"
#include "text/Cp932.h"

namespace vonnet::cli {

namespace {

struct ModelRow {
    PlanModel model;
    std::string_view name;
    DeviceType type;
};

constexpr std::array<ModelRow, 4> kModels{{
    {PlanModel::LX900NW, "LX-900NW", 78},
    {PlanModel::LX900AW, "LX-900AW", 80},
    {PlanModel::LX900DC, "LX-900DC", 41},
    {PlanModel::LX900MBS, "LX-900MBS", 81},
}};

constexpr DeviceType kTypeDCSecond = 42;
constexpr std::int32_t kApnAccepted = 30000;
// A settings area of 8 KB in 512-byte chunks with its SAVE bracket takes 18 frames; no
// command of the catalogue comes near this bound, which only keeps a broken command from
// looping.
constexpr std::size_t kMaxFrames = 4096;
constexpr std::size_t kDataPrefixBytes = 16;

using Make = std::function<std::shared_ptr<CmdBase>()>;

// Adds the steps of one sequence in order, until a factory refuses the history.
class PlanWriter {
  public:
    PlanWriter(CopyPlan& plan, const SettingsHistory& history) : plan_(plan), history_(history) {}

    // A step that sends what its factory makes, when it makes anything.
    void Step(std::string step, std::int32_t stepCode, std::string name, std::string_view section,
              const Make& make, std::int32_t success = kWriteAccepted, std::string note = {}) {
        if (plan_.stop) {
            return;
        }
        PlannedCommand planned;
        planned.step = std::move(step);
        planned.stepCode = stepCode;
        planned.name = std::move(name);
        planned.success = success;
        planned.note = std::move(note);
        try {
            planned.command = make();
        } catch (const ExceptionVNT& failure) {
            plan_.stop = PlanStop{planned.step, failure.code(), failure.message()};
            return;
        }
        if (!planned.command) {
            planned.note = history_.FindSection(section) == nullptr
                               ? "not sent: the history has no " + std::string(section) + " section"
                               : "not sent: the " + std::string(section) +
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

    // A read the step sends first and whose answer it looks at without judging it.
    void Probe(std::string step, std::int32_t stepCode, const std::shared_ptr<CmdBase>& read,
               std::string note) {
        if (plan_.stop) {
            return;
        }
        PlannedCommand planned;
        planned.step = std::move(step);
        planned.stepCode = stepCode;
        planned.name = read->name;
        planned.probe = true;
        planned.command = read;
        planned.frames = RequestFrames(*read);
        planned.note = std::move(note);
        plan_.commands.push_back(std::move(planned));
    }

    void Registration(std::string step, std::int32_t stepCode, const FactoryWSETF& factory,
                      std::string note) {
        const std::uint32_t serial = plan_.unitSerial;
        Step(
            std::move(step), stepCode, "WSETF", "SETF",
            [&] { return factory.Create(history_, serial); }, kWriteAccepted, std::move(note));
    }

    void SUCP(std::int32_t stepCode) {
        FactoryWSUCP factory;
        const auto read = factory.CreateRead();
        Probe("WriteSUCP", stepCode, read,
              "its answer tells whether the unit knows EVT0 and DRNG; taken here as a unit "
              "that answers 20000 and knows both");
        // The answer of a unit of current firmware: it holds both optional keys.
        CmdRSUCP answered(*read);
        answered.status = 2;
        answered.detail = 0;
        answered.SetValue("EVT0", "");
        answered.SetValue("DRNG", "");
        Step("WriteSUCP", stepCode, "WSUCP", "SUCP",
             [&] { return factory.Create(history_, answered); });
    }

    void ENCD(std::int32_t stepCode) {
        FactoryWENCD factory;
        Probe("WriteENCD", stepCode, factory.CreateRead(),
              "a unit that does not answer it with 20000 gets no WENCD, and the copy goes on");
        Step(
            "WriteENCD", stepCode, "WENCD", "ENCD", [&] { return factory.Create(history_); },
            kWriteAccepted, "sent only when the unit answered RENCD with 20000");
    }

    const SettingsHistory& history() const { return history_; }

  private:
    CopyPlan& plan_;
    const SettingsHistory& history_;
};

constexpr char kSaveRetryNote[] =
    "a unit that answers 20006 gets the same data once more inside a SAVE bracket";
constexpr char kNoSaveNote[] = "20006 ends the copy: this model is never sent a SAVE bracket";

void PlanLX900W(PlanWriter& w, bool withWlan) {
    using R = RecoveryLX900AW;
    const SettingsHistory& h = w.history();
    w.Step("WriteUINF", R::kStepUINF, "WUINF", "UINF", [&] { return FactoryWUINF().Create(h); });
    w.Registration("WriteSETF", R::kStepSETF, FactoryWSETF_LX900W(), kSaveRetryNote);
    w.Step("WriteDTIM", R::kStepDTIM, "WDTIM", "DTIM",
           [&] { return FactoryWDTIM_LX900W().Create(h); });
    w.Step("WriteNETP", R::kStepNETP, "WNETP", "NETP", [&] { return FactoryWNETP().Create(h); });
    w.Step("WriteNSRV", R::kStepNSRV, "WNSRV", "NSRV", [&] { return FactoryWNSRV().Create(h); });
    if (withWlan) {
        w.Step("WriteWLAN", R::kStepWLAN, "WWLAN", "WLAN",
               [&] { return FactoryWWLAN().Create(h); });
    }
    w.Step("WriteCURP", R::kStepCURP, "WCURP", "CURP",
           [&] { return FactoryWCURP_LX900W().Create(h); });
    w.Step("WriteWARP", R::kStepWARP, "WWARP", "WARP",
           [&] { return FactoryWWARP_LX900W().Create(h); });
    w.SUCP(R::kStepSUCP);
    w.ENCD(R::kStepENCD);
}

void PlanLX900MBS(PlanWriter& w) {
    using R = RecoveryLX900MBS;
    const SettingsHistory& h = w.history();
    w.Step("WriteUINF", R::kStepUINF, "WUINF", "UINF", [&] { return FactoryWUINF().Create(h); });
    w.Step(
        "WriteEAPNS", R::kStepEAPNS, "EAPNS", "GSMP", [&] { return FactoryEAPNS().Create(h); },
        kApnAccepted, "the unit answers 30090 while it works, and is asked again");
    w.Step("WriteGSMP", R::kStepGSMP, "WGSMP", "GSMP",
           [&] { return FactoryWGSMP_LX900MBS().Create(h); });
    w.Registration("WriteSETF", R::kStepSETF, FactoryWSETF_LX900MBS(), kNoSaveNote);
    w.Step("WriteDTIM", R::kStepDTIM, "WDTIM", "DTIM",
           [&] { return FactoryWDTIM_LX900GSM().Create(h); });
    w.Step("WriteNSRV", R::kStepNSRV, "WNSRV", "NSRV",
           [&] { return FactoryWNSRV_LX900MBS().Create(h); });
    w.Step("WriteCURP", R::kStepCURP, "WCURP", "CURP",
           [&] { return FactoryWCURP_LX900MBS().Create(h); });
    w.Step("WriteWARP", R::kStepWARP, "WWARP", "WARP",
           [&] { return FactoryWWARP_LX900MBS().Create(h); });
    w.SUCP(R::kStepSUCP);
}

void PlanLX900DC(PlanWriter& w) {
    using R = RecoveryLX900DC;
    const SettingsHistory& h = w.history();
    w.Step("WriteUINF", R::kStepUINF, "WUINF", "UINF", [&] { return FactoryWUINF().Create(h); });
    w.Registration("WriteSETF", R::kStepSETF, FactoryWSETF_LX900DC(), kNoSaveNote);
}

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
    for (const ModelRow& row : kModels) {
        if (row.name == name) {
            return row.model;
        }
    }
    return std::nullopt;
}

std::string_view PlanModelName(PlanModel model) {
    for (const ModelRow& row : kModels) {
        if (row.model == model) {
            return row.name;
        }
    }
    return {};
}

DeviceType PlanModelDeviceType(PlanModel model) {
    for (const ModelRow& row : kModels) {
        if (row.model == model) {
            return row.type;
        }
    }
    return 0;
}

std::uint32_t PlanUnitSerial(std::uint32_t historySerial, PlanModel model) {
    const DeviceType type = PlanModelDeviceType(model);
    const DeviceType historyType = DeviceTypeOf(historySerial);
    const bool sameModel =
        historyType == type || (model == PlanModel::LX900DC && historyType == kTypeDCSecond);
    if (historySerial != 0 && sameModel) {
        return historySerial;
    }
    return (std::uint32_t{type} << 17) | 1u;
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

    PlanWriter writer(plan, history);
    switch (model) {
        case PlanModel::LX900AW:
            PlanLX900W(writer, true);
            FitTable(plan, history, FactoryWSETF_LX900W());
            break;
        case PlanModel::LX900NW:
            PlanLX900W(writer, false);
            FitTable(plan, history, FactoryWSETF_LX900W());
            break;
        case PlanModel::LX900MBS:
            PlanLX900MBS(writer);
            FitTable(plan, history, FactoryWSETF_LX900MBS());
            break;
        case PlanModel::LX900DC:
            PlanLX900DC(writer);
            FitTable(plan, history, FactoryWSETF_LX900DC());
            break;
    }
    return plan;
}

}  // namespace vonnet::cli
