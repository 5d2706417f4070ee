#include "core/wait/WaitUnit_Poller.h"

#include <algorithm>

namespace vonnet {

void WaitUnit_Poller::AddStrategy(std::shared_ptr<WaitUnit_Impl> strategy) {
    if (!strategy ||
        std::find(strategies_.begin(), strategies_.end(), strategy) != strategies_.end()) {
        return;
    }
    strategies_.push_back(std::move(strategy));
}

bool WaitUnit_Poller::PollOnce() {
    if (polling_.exchange(true)) {
        return false;
    }
    // The destructor clears the mark on every way out, including an exception from Check;
    // otherwise each later poll would answer false.
    struct EndPoll {
        std::atomic<bool>& flag;
        ~EndPoll() { flag.store(false); }
    } endPoll{polling_};

    for (const std::shared_ptr<WaitUnit_Impl>& strategy : strategies_) {
        std::uint32_t serial = 0;
        if (strategy->Check(serial)) {
            result_.store(serial);
            return true;
        }
        if (cancelPressed_.load()) {
            return false;
        }
    }
    return false;
}

void WaitUnit_Poller::Cancel() {
    cancelPressed_.store(true);
    for (const std::shared_ptr<WaitUnit_Impl>& strategy : strategies_) {
        strategy->Cancel();
    }
}

void WaitUnit_Poller::BeginWait() noexcept {
    cancelPressed_.store(false);
}

}  // namespace vonnet
