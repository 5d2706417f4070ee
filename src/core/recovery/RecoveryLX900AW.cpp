#include "core/recovery/RecoveryLX900AW.h"

#include <array>

#include "core/recovery/CopySequenceRun.h"
#include "core/recovery/CopyStepMakers.h"
#include "core/recovery/FactoryWCURP.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWNETP.h"
#include "core/recovery/FactoryWNSRV.h"
#include "core/recovery/FactoryWSETF_LX900W.h"
#include "core/recovery/FactoryWUINF.h"
#include "core/recovery/FactoryWWARP.h"
#include "core/recovery/FactoryWWLAN.h"

namespace vonnet {

CopySteps RecoveryLX900AW::Steps() {
    using namespace steps;
    static const FactoryWSETF_LX900W registration;
    static const std::array<CopyStep, 10> kSteps{{
        {.name = "WriteUINF",
         .code = kStepUINF,
         .command = "WUINF",
         .section = "UINF",
         .make = FromHistory<FactoryWUINF>},
        {.name = "WriteSETF",
         .code = kStepSETF,
         .command = "WSETF",
         .section = "SETF",
         .retry = StepRetry::AgainWithSave,
         .make = Registration<FactoryWSETF_LX900W>,
         .registration = &registration},
        {.name = "WriteDTIM",
         .code = kStepDTIM,
         .command = "WDTIM",
         .section = "DTIM",
         .make = FromHistory<FactoryWDTIM_LX900W>},
        {.name = "WriteNETP",
         .code = kStepNETP,
         .command = "WNETP",
         .section = "NETP",
         .make = FromHistory<FactoryWNETP>},
        {.name = "WriteNSRV",
         .code = kStepNSRV,
         .command = "WNSRV",
         .section = "NSRV",
         .make = FromHistory<FactoryWNSRV>},
        {.name = "WriteWLAN",
         .code = kStepWLAN,
         .command = "WWLAN",
         .section = "WLAN",
         .make = FromHistory<FactoryWWLAN>},
        {.name = "WriteCURP",
         .code = kStepCURP,
         .command = "WCURP",
         .section = "CURP",
         .make = FromHistory<FactoryWCURP_LX900W>},
        {.name = "WriteWARP",
         .code = kStepWARP,
         .command = "WWARP",
         .section = "WARP",
         .make = FromHistory<FactoryWWARP_LX900W>},
        {.name = "WriteSUCP",
         .code = kStepSUCP,
         .command = "WSUCP",
         .section = "SUCP",
         .probe = StepProbe::FeedsFactory,
         .makeProbe = SendingRead,
         .make = SendingWrite},
        {.name = "WriteENCD",
         .code = kStepENCD,
         .command = "WENCD",
         .section = "ENCD",
         .probe = StepProbe::GatesStep,
         .makeProbe = EncodingRead,
         .make = FromHistory<FactoryWENCD>},
    }};
    return kSteps;
}

void RecoveryLX900AW::RunSequence(CommLibrary& library, Clock& clock,
                                  const SettingsHistory& history, std::uint32_t serial,
                                  const ExchangeObserver& observer) const {
    RunCopySequence(library, clock, history, serial, Steps(), observer);
}

}  // namespace vonnet
