// Views of the registration records of the multi-channel remote units LX-934 and LX-936.
#pragma once

#include "core/grid/RegAdapter.h"

namespace vonnet {

class RegRemoteAdapterLX934 : public RegAdapter {
  public:
    using RegAdapter::RegAdapter;

    // Byte 24: 0 stands for 30 seconds, otherwise minutes.
    std::optional<int> JudgementSeconds() const override;

    // The remote unit's name, bytes 12 to 19.
    std::string Name() const { return Text(12, 8); }
};

class RegRemoteAdapterLX936 : public RegAdapter {
  public:
    using RegAdapter::RegAdapter;

    // As the LX-934: byte 24, 0 for 30 seconds, otherwise minutes.
    std::optional<int> JudgementSeconds() const override;

    std::string Name() const { return Text(12, 8); }
};

}  // namespace vonnet
