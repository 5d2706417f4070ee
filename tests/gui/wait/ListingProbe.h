// A USB library in front of another that times every listing of the LX-900 family, the
// first call of each look for a base unit, and can hold those listings back until the test
// lets them through: the wait tests read from it when looks started and ended and whether
// two ever ran at once.
#pragma once

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <limits>
#include <mutex>
#include <vector>

#include "core/protocol/CommLibrary.h"

namespace vonnet::gui::test {

struct Look {
    qint64 startMs = 0;  // on the probe's clock, started when the probe was made
    qint64 endMs = 0;
};

class ListingProbe final : public CommLibrary {
  public:
    static constexpr std::size_t kNoHold = std::numeric_limits<std::size_t>::max();

    explicit ListingProbe(CommLibrary& inner) : inner_(inner) { clock_.start(); }

    qint64 nowMs() const { return clock_.elapsed(); }

    std::vector<Look> looks() const {
        const std::lock_guard lock(mutex_);
        return looks_;
    }
    std::size_t endedLooks() const {
        const std::lock_guard lock(mutex_);
        return ended_;
    }
    int maxAtOnce() const {
        const std::lock_guard lock(mutex_);
        return maxAtOnce_;
    }
    bool looking() const {
        const std::lock_guard lock(mutex_);
        return atOnce_ > 0;
    }

    // The looks numbered count and later (the first look is 0) wait as they start until
    // let through; kNoHold lets every look through.
    void LetThrough(std::size_t count) {
        {
            const std::lock_guard lock(mutex_);
            passable_ = count;
        }
        changed_.notify_all();
    }
    // True once the look numbered index waits to be let through; false when the real-time
    // bound passes first, which only a wait that never starts that look lets happen.
    bool AwaitHeld(std::size_t index, std::chrono::milliseconds bound) const {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound,
                                 [&] { return looks_.size() > index && passable_ <= index; });
    }

    std::int32_t GetConnectNum(UnitSelector family) override {
        if (family.selector != kSelectorLX900.selector) {
            return inner_.GetConnectNum(family);
        }
        std::size_t index = 0;
        {
            std::unique_lock lock(mutex_);
            index = looks_.size();
            looks_.push_back({clock_.elapsed(), 0});
            maxAtOnce_ = std::max(maxAtOnce_, ++atOnce_);
            changed_.notify_all();
            changed_.wait(lock, [&] { return index < passable_; });
        }
        const std::int32_t result = inner_.GetConnectNum(family);
        const std::lock_guard lock(mutex_);
        looks_[index].endMs = clock_.elapsed();
        --atOnce_;
        ++ended_;
        return result;
    }
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override {
        return inner_.GetSerial(serials, family);
    }
    std::int32_t OpenUSBComm(std::uint32_t serial) override { return inner_.OpenUSBComm(serial); }
    std::int32_t CloseComm(std::uint32_t serial) override { return inner_.CloseComm(serial); }
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override {
        return inner_.ClearCommBuf(serial, direction);
    }
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override {
        return inner_.SendComm(serial, frame);
    }
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override {
        return inner_.RecvComm(serial, buffer, timeout);
    }

  private:
    CommLibrary& inner_;
    QElapsedTimer clock_;
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<Look> looks_;
    std::size_t ended_ = 0;
    std::size_t passable_ = kNoHold;
    int atOnce_ = 0;
    int maxAtOnce_ = 0;
};

}  // namespace vonnet::gui::test
