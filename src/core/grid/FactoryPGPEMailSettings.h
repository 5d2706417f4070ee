// The group "Eメール設定": the SMTP and POP servers the base unit mails through, from
// NSRV, and the mail character encoding from ENCD.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// Needs NSRV (missing: 2100). The sender name row appears only when NSRV has DESCF; the
// encoding row only when ENCD has MAIL and the serial number's top four bits give it a
// text. The passwords (AUTHPW, POPPW) are never shown.
class FactoryPGPEMailSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
