// A clock that moves only when told: Sleep advances the tick at once, and each TickCount
// call may advance it too, to make operations look slow without waiting.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "core/protocol/Clock.h"

namespace vonnet::test {

class FakeClock : public Clock {
  public:
    explicit FakeClock(std::uint32_t startTick = 0, std::int64_t startUtc = 1700000000);

    // The current tick; then the tick advances by the per-call step (0 unless set).
    std::uint32_t TickCount() override;
    // Notes the wait and advances the tick by it.
    void Sleep(std::uint32_t milliseconds) override;
    // The start time plus the whole seconds the clock has advanced.
    std::int64_t UtcNow() override;

    // Moves the tick on (wrapping at 32 bits like a real tick count).
    void Advance(std::uint32_t milliseconds);
    void SetAdvancePerTickCall(std::uint32_t milliseconds);
    void SetUtc(std::int64_t seconds);

    std::uint32_t now() const;
    std::vector<std::uint32_t> sleeps() const;
    int tickCalls() const;

  private:
    void AdvanceLocked(std::uint32_t milliseconds);

    mutable std::mutex mutex_;
    std::uint32_t tick_;
    std::int64_t utc_;
    std::uint64_t advancedMs_ = 0;
    std::uint32_t perTickCall_ = 0;
    int tickCalls_ = 0;
    std::vector<std::uint32_t> sleeps_;
};

}  // namespace vonnet::test
