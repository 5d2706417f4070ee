// The registration write factory for the LX-900MBS.
#pragma once

#include <cstdint>

#include "core/recovery/FactoryWSETF.h"

namespace vonnet {

// 4 groups, 20 remote unit numbers and 5 repeaters per group. The LX-961 is not accepted;
// the LX-934 and LX-936 take two numbers.
class FactoryWSETF_LX900MBS : public FactoryWSETF {
  public:
    std::uint32_t MaxGroups() const override;
    std::uint32_t RemoteUnitLimit() const override;
    std::uint32_t RemoteNumbersPerGroup() const override;
    std::uint32_t RepeaterLimit() const override;
    std::uint32_t RepeatersPerGroup() const override;
    std::uint32_t RemoteWeight(const RegRemote& remote) const override;
};

}  // namespace vonnet
