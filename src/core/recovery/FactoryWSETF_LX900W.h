// The registration write factory for the LX-900NW and LX-900AW.
#pragma once

#include <cstdint>

#include "core/recovery/FactoryWSETF.h"

namespace vonnet {

// 10 groups, 100 remote unit numbers and 10 repeaters per group; every known remote unit
// model is accepted, the LX-934 and LX-936 taking two numbers.
class FactoryWSETF_LX900W : public FactoryWSETF {
  public:
    std::uint32_t MaxGroups() const override;
    std::uint32_t RemoteUnitLimit() const override;
    std::uint32_t RemoteNumbersPerGroup() const override;
    std::uint32_t RepeaterLimit() const override;
    std::uint32_t RepeatersPerGroup() const override;
    std::uint32_t RemoteWeight(const RegRemote& remote) const override;
};

}  // namespace vonnet
