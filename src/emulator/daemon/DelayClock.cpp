// The steady clock behind the daemon's reply delays.
#include "emulator/daemon/DelayClock.h"

namespace vonnet::emu {

namespace {

class SteadyClock final : public DelayClock {
  public:
    bool WaitFor(std::unique_lock<std::mutex>& lock, std::condition_variable& wakeUp,
                 std::chrono::milliseconds span, const std::function<bool()>& stop) override {
        return wakeUp.wait_for(lock, span, stop);
    }

    ClockTime Now() const override {
        return std::chrono::duration_cast<ClockTime>(
            std::chrono::steady_clock::now().time_since_epoch());
    }
};

}  // namespace

std::shared_ptr<DelayClock> SteadyDelayClock() {
    // One for every daemon: it holds no state.
    static const std::shared_ptr<DelayClock> clock = std::make_shared<SteadyClock>();
    return clock;
}

}  // namespace vonnet::emu
