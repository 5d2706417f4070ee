// The server settings of a history (section NSRV: FTP, SMTP, POP, SNTP and ports) as the
// WNSRV command; the LX900MBS variant leaves out the SNTP servers and the port numbers the
// mobile-data model does not have.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdNSRV.h"

namespace vonnet {

// Refused values fail with 6100 (FTPSV) to 6121 (RESPT), in the key order FTPSV, FTPID,
// FTPPW, FTPPT, PASV, SMTPSV, SMTPPT, AUTHEN, AUTHID, AUTHPW, BEFORE, POPSV, POPID, POPPW,
// POPPT, FROM, DESCF, SNTP1, SNTP2, SOCPT, UDPPT, RESPT.
class FactoryWNSRV {
  public:
    virtual ~FactoryWNSRV() = default;

    // None when the history has no NSRV section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWNSRV> Create(const SettingsHistory& history) const;
};

// FTPSV to DESCF only, refused values 6200 to 6216.
class FactoryWNSRV_LX900MBS {
  public:
    virtual ~FactoryWNSRV_LX900MBS() = default;

    // None when the history has no NSRV section; otherwise a command, possibly without keys.
    virtual std::shared_ptr<CmdWNSRV> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
