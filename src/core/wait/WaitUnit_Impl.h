// A wait strategy: one way of telling whether the unit being waited for is connected.
// The waits of this program poll their strategies once a second until one succeeds.
#pragma once

#include <cstdint>

namespace vonnet {

class WaitUnit_Impl {
  public:
    virtual ~WaitUnit_Impl() = default;
    // Looks once; on success fills in the serial number found. Runs on the polling thread,
    // never twice at the same time.
    virtual bool Check(std::uint32_t& serial) = 0;
    // The user asked to stop; may come from another thread while Check runs.
    virtual void Cancel() {}
};

}  // namespace vonnet
