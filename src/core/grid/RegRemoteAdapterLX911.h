// Views of the registration records of the LX-911 family (LX-911, LX-912, LX-961) and of
// the LX-913 family (LX-913, LX-917).
#pragma once

#include "core/grid/RegAdapter.h"

namespace vonnet {

class RegRemoteAdapterLX911 : public RegAdapter {
  public:
    using RegAdapter::RegAdapter;

    // Byte 14: 0 stands for 30 seconds, otherwise minutes.
    std::optional<int> JudgementSeconds() const override;

    // The remote unit's name, bytes 16 to 23.
    std::string Name() const { return Text(16, 8); }
};

class RegRemoteAdapterLX913 : public RegRemoteAdapterLX911 {
  public:
    using RegRemoteAdapterLX911::RegRemoteAdapterLX911;
};

}  // namespace vonnet
