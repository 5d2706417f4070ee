// View of the registration record of an LX-915 (every sensor variant).
#pragma once

#include "core/grid/RegRemoteAdapterLX911.h"

namespace vonnet {

class RegRemoteAdapterLX915 : public RegRemoteAdapterLX913 {
  public:
    using RegRemoteAdapterLX913::RegRemoteAdapterLX913;

    // Byte 14: with bit 7 set its low 7 bits count seconds (the LX-915 judges in seconds
    // as well); otherwise 0 stands for 30 seconds and any other value counts minutes.
    std::optional<int> JudgementSeconds() const override;
};

}  // namespace vonnet
