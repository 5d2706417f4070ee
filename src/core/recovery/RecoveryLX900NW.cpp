#include "recovery/RecoveryLX900NW.h"

namespace vonnet {

void RecoveryLX900NW::WriteWLAN(CmdExecuter& /*executer*/, const SettingsHistory& /*history*/) {}

}  // namespace vonnet
