// The time settings of a history (section DTIM) as the WDTIM command, in the three model
// variants: LX900W for the LX-900NW and LX-900AW, LX900GSM (also used for the LX-900MBS)
// and LX900DC, which takes only the time difference.
#pragma once

#include <memory>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdDTIM.h"

namespace vonnet {

// DST 5600, FORM 5601, DIFF 5602, ZONE 5603, SYNC 5604 when refused. A SYNC other than 0
// is sent as 2 (on).
class FactoryWDTIM_LX900W {
  public:
    virtual ~FactoryWDTIM_LX900W() = default;

    // Always a command (possibly without keys). A history without DTIM fails with 9211.
    virtual std::shared_ptr<CmdWDTIM> Create(const SettingsHistory& history) const;
};

// DST 5400, FORM 5401, DIFF 5402, ZONE 5403, SYNC 5404 when refused. A SYNC other than 0
// is sent as 1 (on).
class FactoryWDTIM_LX900GSM {
  public:
    virtual ~FactoryWDTIM_LX900GSM() = default;

    // Always a command (possibly without keys). A history without DTIM fails with 9211.
    virtual std::shared_ptr<CmdWDTIM> Create(const SettingsHistory& history) const;
};

// Only DIFF, 5300 when refused.
class FactoryWDTIM_LX900DC {
  public:
    virtual ~FactoryWDTIM_LX900DC() = default;

    // Always a command (possibly without keys). A history without DTIM fails with 9211.
    virtual std::shared_ptr<CmdWDTIM> Create(const SettingsHistory& history) const;
};

}  // namespace vonnet
