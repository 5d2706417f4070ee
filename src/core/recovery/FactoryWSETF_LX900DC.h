// The registration write factory for the LX-900DC.
#pragma once

#include <cstdint>

#include "core/recovery/FactoryWSETF.h"

namespace vonnet {

// Chunks of 512 bytes; 7 groups, 32 remote unit numbers and 15 repeaters per group. The
// LX-961 is not accepted; the LX-934, LX-936 and the LX-915 family take two numbers.
class FactoryWSETF_LX900DC : public FactoryWSETF {
  public:
    std::uint32_t ChunkSize() const override;
    std::uint32_t MaxGroups() const override;
    std::uint32_t RemoteUnitLimit() const override;
    std::uint32_t RemoteNumbersPerGroup() const override;
    std::uint32_t RepeaterLimit() const override;
    std::uint32_t RepeatersPerGroup() const override;
    std::uint32_t RemoteWeight(const RegRemote& remote) const override;
};

}  // namespace vonnet
