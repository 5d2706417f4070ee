#include "core/recovery/RecoveryLX900MBS.h"

#include <array>

#include "core/protocol/CmdEAPNS.h"
#include "core/recovery/CopySequenceRun.h"
#include "core/recovery/CopyStepMakers.h"
#include "core/recovery/FactoryEAPNS.h"
#include "core/recovery/FactoryWCURP.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWGSMP.h"
#include "core/recovery/FactoryWNSRV.h"
#include "core/recovery/FactoryWSETF_LX900MBS.h"
#include "core/recovery/FactoryWUINF.h"
#include "core/recovery/FactoryWWARP.h"

namespace vonnet {

CopySteps RecoveryLX900MBS::Steps() {
    using namespace steps;
    static const FactoryWSETF_LX900MBS registration;
    // The model keeps its time as the LX-900GSM does. The APN command reads the GSMP
    // section, as the mobile settings do.
    static const std::array<CopyStep, 9> kSteps{{
        {.name = "WriteUINF",
         .code = kStepUINF,
         .command = "WUINF",
         .section = "UINF",
         .make = FromHistory<FactoryWUINF>},
        {.name = "WriteEAPNS",
         .code = kStepEAPNS,
         .command = "EAPNS",
         .section = "GSMP",
         .success = kApnDone,
         .make = FromHistory<FactoryEAPNS>},
        {.name = "WriteGSMP",
         .code = kStepGSMP,
         .command = "WGSMP",
         .section = "GSMP",
         .make = FromHistory<FactoryWGSMP_LX900MBS>},
        {.name = "WriteSETF",
         .code = kStepSETF,
         .command = "WSETF",
         .section = "SETF",
         .make = Registration<FactoryWSETF_LX900MBS>,
         .registration = &registration},
        {.name = "WriteDTIM",
         .code = kStepDTIM,
         .command = "WDTIM",
         .section = "DTIM",
         .make = FromHistory<FactoryWDTIM_LX900GSM>},
        {.name = "WriteNSRV",
         .code = kStepNSRV,
         .command = "WNSRV",
         .section = "NSRV",
         .make = FromHistory<FactoryWNSRV_LX900MBS>},
        {.name = "WriteCURP",
         .code = kStepCURP,
         .command = "WCURP",
         .section = "CURP",
         .make = FromHistory<FactoryWCURP_LX900MBS>},
        {.name = "WriteWARP",
         .code = kStepWARP,
         .command = "WWARP",
         .section = "WARP",
         .make = FromHistory<FactoryWWARP_LX900MBS>},
        {.name = "WriteSUCP",
         .code = kStepSUCP,
         .command = "WSUCP",
         .section = "SUCP",
         .probe = StepProbe::FeedsFactory,
         .makeProbe = SendingRead,
         .make = SendingWrite},
    }};
    return kSteps;
}

void RecoveryLX900MBS::RunSequence(CommLibrary& library, Clock& clock,
                                   const SettingsHistory& history, std::uint32_t serial,
                                   const ExchangeObserver& observer) const {
    RunCopySequence(library, clock, history, serial, Steps(), observer);
}

}  // namespace vonnet
