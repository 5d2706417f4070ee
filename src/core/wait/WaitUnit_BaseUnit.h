// The base-unit wait strategy: lists the units on USB through the communication library
// and accepts the base-unit models whose switches are on.
#pragma once

#include <cstdint>
#include <vector>

#include "core/identity/DeviceType.h"
#include "core/protocol/CommLibrary.h"
#include "core/wait/WaitUnit_Impl.h"

namespace vonnet {

// The listing calls are made with buffers of this many bytes and serial numbers.
inline constexpr std::size_t kListingCapacity = 256;

class WaitUnit_BaseUnit : public WaitUnit_Impl {
  public:
    explicit WaitUnit_BaseUnit(CommLibrary& library);
    ~WaitUnit_BaseUnit() override;

    // Detect, then Confirm when the confirm switch is on.
    bool Check(std::uint32_t& serial) override;

    // An accepted unit of the LX-900 family other than the DC, else an accepted DC: a DC
    // is chosen only when no other accepted base unit is connected.
    virtual bool Detect(std::uint32_t& serial);
    // Lists the units of one family: the accepted ones go into found in ascending order and
    // the smallest is answered.
    virtual bool Enumerate(UnitSelector family, std::uint32_t& serial);
    // A further test of a found unit; every unit passes.
    virtual bool Confirm(std::uint32_t serial);

    // Enumerate, then only the units of that family's own models (the DC's listing for the
    // DC, the other listing for the others), ascending; empty when none.
    std::vector<std::uint32_t> FamilyUnits(UnitSelector family);

    // Whether a unit of this device type would be accepted by the switches.
    bool Accepts(DeviceType type) const;

    // The accepted units of the last successful Enumerate, ascending.
    std::vector<std::uint32_t> found;
    bool acceptC = true;     // 77, LX-900C
    bool acceptGSM = true;   // 79, LX-900GSM
    bool acceptMBS = false;  // 81, LX-900MBS
    bool acceptNW = true;    // 78, LX-900NW
    bool acceptAW = true;    // 80, LX-900AW
    bool acceptDC = true;    // 41 and 42, LX-900DC
    // A particular unit to wait for; 0 = any accepted unit.
    std::uint32_t wanted = 0;
    bool confirm = false;

  private:
    CommLibrary& library_;
};

}  // namespace vonnet
