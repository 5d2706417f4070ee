// The character encodings of a history (section ENCD) as the WENCD command, with the RENCD
// probe that tells whether the unit has these settings at all.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdENCD.h"

namespace vonnet {

// Refused values: MAIL 5700, FTP 5701.
class FactoryWENCD {
  public:
    virtual ~FactoryWENCD() = default;

    // The probe: an RENCD with no keys. The caller runs it and calls Create only when it
    // succeeded.
    virtual std::shared_ptr<CmdRENCD> CreateRead() const;

    // None when the history has no ENCD section or the section holds neither key.
    virtual std::shared_ptr<CmdWENCD> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
