// The group "記録データ送信設定": when, how and where the base unit sends its recorded
// data (section SUCP).
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

class XmlNode;

// LX-900NW and LX-900AW. A history without SUCP shows no such group (Build returns none)
// rather than a group of empty values that would read as settings.
class FactoryPGPRecSendSettings : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;

  protected:
    // The group's rows from an SUCP section.
    static std::unique_ptr<PUPGPBase> BuildGroup(const XmlNode& sucp);
};

// LX-900MBS: SUCP is required (missing: 4500); after the rows above comes the range of the
// first sending, when SUCP has DRNG.
class FactoryPGPRecSendSettings_LX900MBS : public FactoryPGPRecSendSettings {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
