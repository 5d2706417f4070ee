/*
 * Keeps a simulated tick and UTC time in memory, with no real waiting. Sleep, Advance and
 * TickCount all move time through AdvanceLocked, which feeds both the tick and the millisecond
 * total that UtcNow reads. One mutex guards all the state, so several threads can share a clock.
 */
#include "FakeClock.h"

namespace vonnet::test {

FakeClock::FakeClock(std::uint32_t startTick, std::int64_t startUtc)
    : tick_(startTick), utc_(startUtc) {}

std::uint32_t FakeClock::TickCount() {
    std::lock_guard lock(mutex_);
    const std::uint32_t tick = tick_;
    ++tickCalls_;
    AdvanceLocked(perTickCall_);
    return tick;
}

void FakeClock::Sleep(std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    sleeps_.push_back(milliseconds);
    AdvanceLocked(milliseconds);
}

std::int64_t FakeClock::UtcNow() {
    std::lock_guard lock(mutex_);
    // Whole seconds only: 1999 ms advanced adds 1. The total is 64 bits wide, so UTC keeps rising
    // when the 32-bit tick wraps.
    return utc_ + static_cast<std::int64_t>(advancedMs_ / 1000u);
}

void FakeClock::Advance(std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    AdvanceLocked(milliseconds);
}

void FakeClock::SetAdvancePerTickCall(std::uint32_t milliseconds) {
    std::lock_guard lock(mutex_);
    perTickCall_ = milliseconds;
}

void FakeClock::SetUtc(std::int64_t seconds) {
    std::lock_guard lock(mutex_);
    utc_ = seconds;
    // Time already advanced must not count on top of the new base.
    advancedMs_ = 0;
}

std::uint32_t FakeClock::now() const {
    std::lock_guard lock(mutex_);
    return tick_;
}

std::vector<std::uint32_t> FakeClock::sleeps() const {
    std::lock_guard lock(mutex_);
    return sleeps_;
}

int FakeClock::tickCalls() const {
    std::lock_guard lock(mutex_);
    return tickCalls_;
}

void FakeClock::AdvanceLocked(std::uint32_t milliseconds) {
    tick_ += milliseconds;  // unsigned: wraps like the real tick count
    advancedMs_ += milliseconds;
}

}  // namespace vonnet::test
