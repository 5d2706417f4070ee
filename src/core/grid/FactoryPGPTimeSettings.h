// The group "時刻設定": time zone, summer time, date format, automatic correction and,
// where the model has one, the SNTP server.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// LX-900NW and LX-900AW: DTIM (missing: 9211) and NSRV for the SNTP server (missing: 4301).
class FactoryPGPTimeSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

// LX-900MBS: the same rows without the SNTP server, from DTIM alone.
class FactoryPGPTimeSettings_LX900MBS : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
