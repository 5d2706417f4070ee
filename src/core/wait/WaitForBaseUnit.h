// Waiting until a supported base unit is on USB, without a window: one look at once, then
// one look at every one-second tick after the previous look has ended, until a unit is
// found or the wait is cancelled. The command line waits this way; the wait window drives
// the same poller through WaitUnit_Worker.
//
// Error style of this layer: a wait does not fail. It ends with the serial number found or
// 0 when cancelled; a listing the library refuses is a look that found no unit, and the
// window's worker counts a strategy that throws as one too.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"
#include "core/wait/WaitUnit_BaseUnit.h"
#include "core/wait/WaitUnit_Poller.h"

namespace vonnet {

inline constexpr std::uint32_t kWaitTickMs = 1000;

struct WaitHooks {
    // Set from anywhere, a signal handler included (a lock-free atomic): the wait ends
    // with 0 at the next tick. May be null.
    const std::atomic<bool>* cancel = nullptr;
    // Called at every tick before that tick's look (not before the first look), e.g. to
    // show that the wait goes on.
    std::function<void()> onTick;
    // The serial number of the one unit to wait for; 0 = any supported base unit. With it
    // the wait ends only with that unit, whatever else is connected (WaitForBaseUnit).
    std::uint32_t wanted = 0;
};

// The base-unit strategy with the switches of the program's waits: every supported base
// model (NW, AW, GSM, MBS, DC) but the LX-900C, any serial number, no confirmation.
std::shared_ptr<WaitUnit_BaseUnit> MakeBaseUnitStrategy(CommLibrary& library);

// The instruction a wait shows: string 2108.
std::string BaseUnitWaitMessage();

// Runs a wait on the calling thread with the poller's strategies: the serial number found,
// or 0 when cancelled. Clears the poller's cancel mark first; the ticks are measured and
// slept on the clock.
std::uint32_t WaitBlocking(WaitUnit_Poller& poller, Clock& clock, const WaitHooks& hooks = {});

// WaitBlocking with the base-unit strategy: 0, or a unit of type 41, 42, 78, 79, 80 or 81;
// hooks.wanted when that is set (a unit of another type is then never found).
std::uint32_t WaitForBaseUnit(CommLibrary& library, Clock& clock, const WaitHooks& hooks = {});

// The supported base units connected now (both listing families, the models the program's
// waits accept), ascending; empty when none or the library refuses the listing. Each is a
// unit that WaitForBaseUnit with it as hooks.wanted finds at its first look.
std::vector<std::uint32_t> ConnectedBaseUnits(CommLibrary& library);

}  // namespace vonnet
