// The single row showing the serial number of the base unit the history was taken from.
#pragma once

#include "core/grid/FactoryPGP.h"

namespace vonnet {

// "シリアル番号" with the history's serial number as eight hexadecimal digits (00000000
// when the history has none).
class FactoryPGPSerial : public FactoryPGP {
  public:
    std::unique_ptr<PUPGPBase> Build(const SettingsHistory& history) const override;
};

}  // namespace vonnet
