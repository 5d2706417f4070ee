// The group "FTP設定": the FTP server the base unit sends files to, from NSRV, and the
// file name character encoding from ENCD.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// Needs NSRV (missing: 2200). The encoding row appears only when ENCD has FTP and the
// serial number's top four bits give it a text. The password (FTPPW) is never shown.
class FactoryPGPFTPSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
