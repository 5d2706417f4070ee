#include "core/recovery/RecoverSettings.h"

#include "core/recovery/CopySequenceRun.h"
#include "core/recovery/RecoveryLX900AW.h"
#include "core/recovery/RecoveryLX900DC.h"
#include "core/recovery/RecoveryLX900MBS.h"
#include "core/recovery/RecoveryLX900NW.h"

namespace vonnet {

CopySteps CopySequenceOf(BaseModel model) {
    switch (model) {
        case BaseModel::LX900NW:
            return RecoveryLX900NW::Steps();
        case BaseModel::LX900AW:
            return RecoveryLX900AW::Steps();
        case BaseModel::LX900MBS:
            return RecoveryLX900MBS::Steps();
        case BaseModel::LX900DC:
            return RecoveryLX900DC::Steps();
        case BaseModel::LX900C:
        case BaseModel::LX900GSM:
            break;
    }
    return {};
}

CopySteps CopySequenceFor(std::uint32_t serial) {
    const BaseModelInfo* model = FindBaseModel(DeviceTypeOf(serial));
    return model != nullptr && model->copy ? CopySequenceOf(model->model) : CopySteps{};
}

bool HasRecoverySequence(std::uint32_t serial) noexcept {
    const BaseModelInfo* model = FindBaseModel(DeviceTypeOf(serial));
    return model != nullptr && model->copy;
}

void RecoverSettings(CommLibrary& library, const SettingsHistory& history, std::uint32_t serial,
                     Clock& clock, const ExchangeObserver& observer, CopyRun* run,
                     const std::atomic<bool>* interrupt) {
    const CopySteps sequence = CopySequenceFor(serial);
    if (sequence.empty()) {
        if (run != nullptr) {
            *run = CopyRun{};
        }
        return;
    }
    RunCopySequence(library, clock, history, serial, sequence, observer, run, interrupt);
}

}  // namespace vonnet
