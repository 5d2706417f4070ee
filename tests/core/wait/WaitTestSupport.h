// Serial numbers by device type, and strategies whose looks a test can hold and count.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "core/wait/WaitUnit_Impl.h"

namespace vonnet::waittest {

// A serial number of the device type with the given low bits.
constexpr std::uint32_t SerialOf(std::uint32_t type, std::uint32_t low = 0x1234) {
    return (type << 17) | (low & 0x1FFFFu);
}

inline constexpr std::uint32_t kDC41 = 41, kDC42 = 42, kC = 77, kNW = 78, kGSM = 79, kAW = 80,
                               kMBS = 81, kLX911 = 92;

// Answers a unit from the given look on (0 = never), counts its looks and the Cancel calls,
// records how many looks ever ran at the same time, and can hold each look until released.
class ScriptedStrategy : public WaitUnit_Impl {
  public:
    explicit ScriptedStrategy(std::uint32_t serial = 0, int foundFromLook = 0)
        : serial_(serial), foundFromLook_(foundFromLook) {}

    bool Check(std::uint32_t& serial) override {
        const int running = ++inFlight_;
        int seen = maxInFlight_.load();
        while (running > seen && !maxInFlight_.compare_exchange_weak(seen, running)) {
        }
        const int look = ++looks_;
        {
            std::unique_lock lock(mutex_);
            started_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !hold_; });
        }
        --inFlight_;
        if (foundFromLook_ != 0 && look >= foundFromLook_) {
            serial = serial_;
            return true;
        }
        return false;
    }
    void Cancel() override { ++cancels_; }

    // Looks started after this wait until Release.
    void Hold() {
        std::lock_guard lock(mutex_);
        hold_ = true;
        started_ = false;
    }
    void Release() {
        std::lock_guard lock(mutex_);
        hold_ = false;
        changed_.notify_all();
    }
    // Waits until a held look has started (false after 5 s).
    bool WaitStarted() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(5), [this] { return started_; });
    }

    int looks() const { return looks_.load(); }
    int cancels() const { return cancels_.load(); }
    int maxInFlight() const { return maxInFlight_.load(); }

  private:
    std::uint32_t serial_;
    int foundFromLook_;
    std::atomic<int> looks_{0};
    std::atomic<int> cancels_{0};
    std::atomic<int> inFlight_{0};
    std::atomic<int> maxInFlight_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool hold_ = false;
    bool started_ = false;
};

}  // namespace vonnet::waittest
