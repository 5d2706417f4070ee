// The faults an emulated unit has been told to show (`vonnet-emu fault`): parsed from their
// words, counted down as the exchanges use them up, and listed for the help and the dump.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/unit/ModelTable.h"

namespace vonnet::emu {

// A forced answer for one command: STATUS S/D, `remaining` more times or always.
struct ForcedStatus {
    std::uint16_t status = 0;
    std::uint16_t detail = 0;
    std::optional<std::uint32_t> remaining;  // none: always
};

class FaultPlan {
  public:
    // KIND [ARGS]: an error text for the user, or empty. A kind set again replaces its
    // earlier setting; `status` and `corrupt-store` are kept per command. unitCommands are
    // the commands the unit takes: `corrupt-store` names one of them that WritesUnitStore.
    std::string Set(std::span<const std::string> args,
                    std::span<const std::string_view> unitCommands = AllCommandNames());

    // Each returns whether the fault applies to this call and uses one count up.
    bool TakeTimeout() { return Take(timeouts_); }
    bool TakeBusy() { return Take(busy_); }
    bool TakeChecksum() { return Take(checksums_); }
    bool TakeTruncate() { return Take(truncations_); }
    bool TakeDtimBusy() { return Take(dtimBusy_); }
    bool TakePower() { return Take(power_); }
    std::optional<ForcedStatus> TakeStatus(std::string_view command);
    // corrupt-store: the unit answers the command's writes as usual but keeps something
    // else. Until cleared; no count is used up.
    bool CorruptsStore(std::string_view command) const {
        return corruptStores_.find(command) != corruptStores_.end();
    }

    // unplug-after: the exchanges the unit still answers; none when not set.
    std::optional<std::uint32_t> exchangesLeft() const noexcept { return exchangesLeft_; }
    // Counts one answered exchange; true when that was the last one.
    bool CountExchange();

    std::uint32_t delayMilliseconds() const noexcept { return delayMs_; }

    // The faults in force as "kind args" lines, for the dump.
    std::vector<std::string> Describe() const;

  private:
    static bool Take(std::uint32_t& count);

    std::uint32_t timeouts_ = 0;
    std::uint32_t busy_ = 0;
    std::uint32_t checksums_ = 0;
    std::uint32_t truncations_ = 0;
    std::uint32_t dtimBusy_ = 0;
    std::uint32_t power_ = 0;
    std::map<std::string, ForcedStatus, std::less<>> statuses_;
    std::optional<std::uint32_t> exchangesLeft_;
    std::uint32_t delayMs_ = 0;
    std::set<std::string, std::less<>> corruptStores_;
};

}  // namespace vonnet::emu
