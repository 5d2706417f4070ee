// The delay clock that the tests move by hand.
#include "ManualDelayClock.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vonnet::emu::test {

bool ManualDelayClock::WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wakeUp,
                               std::chrono::milliseconds span, const std::function<bool()>& stop) {
    Wait self{lock.mutex(), &wakeUp, {}};
    std::chrono::milliseconds deadline{};
    {
        const std::lock_guard guard(mutex_);
        self.seen = now_;
        deadline = now_ + span;
        waits_.push_back(&self);
    }
    changed_.notify_all();
    bool stopped = false;
    bool listed = true;
    // The caller's mutex is held whenever the time is read here, and Advance notifies under
    // that mutex, so a move of the clock cannot slip in between the look and the sleep.
    wakeUp.wait(lock, [&] {
        if (stop()) {
            stopped = true;
            return true;
        }
        const std::lock_guard guard(mutex_);
        self.seen = now_;
        const bool due = now_ >= deadline;
        // Off the list in the same step, so that Advance never returns with a wait that is
        // over still counted.
        if (due) {
            waits_.remove(&self);
            listed = false;
        }
        changed_.notify_all();
        return due;
    });
    if (listed) {
        const std::lock_guard guard(mutex_);
        waits_.remove(&self);
    }
    changed_.notify_all();
    return stopped;
}

void ManualDelayClock::Advance(std::chrono::milliseconds span) {
    std::vector<std::pair<std::mutex*, std::condition_variable*>> targets;
    {
        const std::lock_guard guard(mutex_);
        now_ += span;
        for (const Wait* wait : waits_) {
            targets.emplace_back(wait->mutex, wait->wakeUp);
        }
    }
    // Not under mutex_: a wait takes its own mutex first and mutex_ second.
    for (const auto& [mutex, wakeUp] : targets) {
        const std::lock_guard guard(*mutex);
        wakeUp->notify_all();
    }
    {
        std::unique_lock guard(mutex_);
        changed_.wait(guard, [this] {
            return std::all_of(waits_.begin(), waits_.end(),
                               [this](const Wait* wait) { return wait->seen >= now_; });
        });
    }
    // Not under mutex_ either: a watch reads the time.
    const std::lock_guard watches(watchesMutex_);
    for (const auto& [id, moved] : watches_) {
        moved();
    }
}

class ManualDelayClock::JumpWatch final : public DelayClock::Watch {
  public:
    JumpWatch(ManualDelayClock& clock, std::uint64_t id) : clock_(clock), id_(id) {}
    ~JumpWatch() override {
        const std::lock_guard watches(clock_.watchesMutex_);
        clock_.watches_.erase(id_);
    }
    JumpWatch(const JumpWatch&) = delete;
    JumpWatch& operator=(const JumpWatch&) = delete;

  private:
    ManualDelayClock& clock_;
    const std::uint64_t id_;
};

std::unique_ptr<DelayClock::Watch> ManualDelayClock::WatchJumps(std::function<void()> moved) {
    const std::lock_guard watches(watchesMutex_);
    const std::uint64_t id = ++nextWatch_;
    watches_.emplace(id, std::move(moved));
    return std::make_unique<JumpWatch>(*this, id);
}

std::size_t ManualDelayClock::waiting() const {
    const std::lock_guard guard(mutex_);
    return waits_.size();
}

bool ManualDelayClock::AwaitWaiting(std::size_t count, std::chrono::milliseconds bound) const {
    std::unique_lock guard(mutex_);
    return changed_.wait_for(guard, bound, [&] { return waits_.size() >= count; });
}

ClockTime ManualDelayClock::Now() const {
    return now();
}

std::chrono::milliseconds ManualDelayClock::now() const {
    const std::lock_guard guard(mutex_);
    return now_;
}

}  // namespace vonnet::emu::test
