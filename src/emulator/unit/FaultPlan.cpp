/*
 * Turns the words of a fault command into counters, per-command entries and an optional exchange
 * limit, which the unit's calls then use up one by one. Set checks its arguments before it stores
 * anything, so after an error text the plan is as it was. The Take methods and CountExchange
 * change the plan when they are called, so a caller asks once per event. There is no lock here:
 * EmulatedUnit calls in under its own mutex.
 */
#include "emulator/unit/FaultPlan.h"

#include <algorithm>
#include <charconv>

#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/ModelTable.h"

namespace vonnet::emu {

namespace {

// Beyond any test's patience, and safe from overflow when added to a clock.
constexpr std::uint32_t kMaxCount = 1000000;
// Ten minutes.
constexpr std::uint32_t kMaxDelayMs = 600000;
constexpr std::uint32_t kMaxStatusNumber = 9999;  // four decimal digits in STATUS

// The whole text must be digits: from_chars takes no blanks or plus sign, and "12x" fails because
// parsing stops before the end. Ten characters hold the largest 32-bit value; "4294967296" also
// has ten but fails as out of range. value may be overwritten even when the result is false, so
// use it only after true.
bool ParseNumber(std::string_view text, std::uint32_t low, std::uint32_t high,
                 std::uint32_t& value) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size() && value >= low &&
           value <= high;
}

std::string Range(std::uint32_t low, std::uint32_t high) {
    return "from " + std::to_string(low) + " to " + std::to_string(high);
}

// Ties a kind's word to the counter it sets, so that one loop in Set serves the plain counted
// kinds. The counters are private, so the table of these has to stay inside a member function.
struct CountFault {
    std::string_view kind;
    std::uint32_t FaultPlan::*count;
};

}  // namespace

// Zero is tested first because the unsigned count would otherwise wrap to 4294967295. A count of 2
// gives true, true, then false.
bool FaultPlan::Take(std::uint32_t& count) {
    if (count == 0) {
        return false;
    }
    --count;
    return true;
}

// The result is a copy made before the count goes down, since erasing the entry would leave a
// reference dangling. Its remaining therefore still includes this use: with N 1 the caller sees 1
// while the entry is already removed.
std::optional<ForcedStatus> FaultPlan::TakeStatus(std::string_view command) {
    const auto it = statuses_.find(command);
    if (it == statuses_.end()) {
        return std::nullopt;
    }
    ForcedStatus forced = it->second;
    // Without a count the test stops at the first operand and the entry stays. A stored count is
    // at least 1, as Set refuses 0, so the decrement cannot wrap.
    if (forced.remaining && --*it->second.remaining == 0) {
        statuses_.erase(it);
    }
    return forced;
}

// True only on the step from 1 to 0: with "unplug-after 2" the calls give false, then true, then
// false. A limit set straight to 0 never gives true here, which is why EmulatedUnit::SetFault
// tests exchangesLeft itself.
bool FaultPlan::CountExchange() {
    if (!exchangesLeft_ || *exchangesLeft_ == 0) {
        return false;
    }
    return --*exchangesLeft_ == 0;
}

std::string FaultPlan::Set(std::span<const std::string> args,
                           std::span<const std::string_view> unitCommands) {
    if (args.empty()) {
        return "a fault KIND is needed\n" + FaultHelp();
    }
    const std::string& kind = args[0];
    const auto arguments = args.subspan(1);
    const auto wrongArguments = [&](std::string_view usage) {
        return "usage: " + std::string(usage);
    };

    // Resets delay and corrupt-store along with the counts, but does not bring back a unit that is
    // already gone: that flag is kept in EmulatedUnit::State.
    if (kind == "clear") {
        if (!arguments.empty()) {
            return wrongArguments("clear");
        }
        *this = FaultPlan{};
        return {};
    }
    if (kind == "unplug-after") {
        std::uint32_t count = 0;
        if (arguments.size() != 1 || !ParseNumber(arguments[0], 0, kMaxCount, count)) {
            return wrongArguments("unplug-after N (N " + Range(0, kMaxCount) + ")");
        }
        exchangesLeft_ = count;
        return {};
    }
    if (kind == "delay") {
        std::uint32_t milliseconds = 0;
        if (arguments.size() != 1 || !ParseNumber(arguments[0], 0, kMaxDelayMs, milliseconds)) {
            return wrongArguments("delay MS (MS " + Range(0, kMaxDelayMs) + ")");
        }
        delayMs_ = milliseconds;
        return {};
    }
    if (kind == "status") {
        const std::string usage = "status CMD S D [N] (CMD a command name, S and D " +
                                  Range(0, kMaxStatusNumber) + ", N " + Range(1, kMaxCount) + ")";
        if (arguments.size() != 3 && arguments.size() != 4) {
            return wrongArguments(usage);
        }
        // The name is not looked up in unitCommands, so a status can be forced for a command this
        // unit does not take; AnswerRequest asks for it before any handling.
        if (!IsKnownCommand(arguments[0])) {
            return "unknown command '" + arguments[0] + "'; " + wrongArguments(usage);
        }
        std::uint32_t status = 0;
        std::uint32_t detail = 0;
        std::uint32_t times = 0;
        if (!ParseNumber(arguments[1], 0, kMaxStatusNumber, status) ||
            !ParseNumber(arguments[2], 0, kMaxStatusNumber, detail) ||
            (arguments.size() == 4 && !ParseNumber(arguments[3], 1, kMaxCount, times))) {
            return wrongArguments(usage);
        }
        // The casts lose nothing, as both numbers are at most 9999.
        ForcedStatus forced{static_cast<std::uint16_t>(status), static_cast<std::uint16_t>(detail),
                            std::nullopt};
        if (arguments.size() == 4) {
            forced.remaining = times;
        }
        // Replaces the command's earlier entry together with whatever was left of its count.
        statuses_[arguments[0]] = forced;
        return {};
    }

    if (kind == "corrupt-store") {
        std::string writes;
        // Listed before the arguments are checked, so that each error text below can show the
        // choices for this unit.
        for (const std::string_view command : unitCommands) {
            if (WritesUnitStore(command)) {
                writes += (writes.empty() ? "" : " ") + std::string(command);
            }
        }
        const std::string usage =
            "corrupt-store CMD (CMD one of this unit's writes: " + writes + ")";
        if (arguments.size() != 1) {
            return wrongArguments(usage);
        }
        const std::string& command = arguments[0];
        if (!IsKnownCommand(command)) {
            return "unknown command '" + command + "'; " + wrongArguments(usage);
        }
        // Both tests are needed: WritesUnitStore is given only the name, while unitCommands
        // reflects the model and options such as --no-encd.
        if (!WritesUnitStore(command) ||
            std::find(unitCommands.begin(), unitCommands.end(), command) == unitCommands.end()) {
            return "'" + command + "' is not a write command of this unit; " +
                   wrongArguments(usage);
        }
        // Adds to the commands named earlier; naming one twice changes nothing.
        corruptStores_.insert(command);
        return {};
    }

    static constexpr CountFault kCounts[] = {
        {"timeout", &FaultPlan::timeouts_},   {"busy", &FaultPlan::busy_},
        {"checksum", &FaultPlan::checksums_}, {"truncate", &FaultPlan::truncations_},
        {"dtim-busy", &FaultPlan::dtimBusy_}, {"power", &FaultPlan::power_},
    };
    for (const CountFault& fault : kCounts) {
        if (kind != fault.kind) {
            continue;
        }
        std::uint32_t count = 0;
        // Zero is refused here, so "timeout 0" does not end a fault early; "clear" does.
        if (arguments.size() != 1 || !ParseNumber(arguments[0], 1, kMaxCount, count)) {
            return wrongArguments(std::string(fault.kind) + " N (N " + Range(1, kMaxCount) + ")");
        }
        // Replaces and does not add: "busy 3" followed by "busy 1" leaves 1.
        this->*fault.count = count;
        return {};
    }
    return "unknown fault '" + kind + "'\n" + FaultHelp();
}

// Shows what is left, not what was asked for: "timeout 3" reads "timeout 2" after one use and
// vanishes at zero.
std::vector<std::string> FaultPlan::Describe() const {
    std::vector<std::string> lines;
    const auto add = [&](std::string_view kind, std::uint32_t count) {
        if (count != 0) {
            lines.push_back(std::string(kind) + " " + std::to_string(count));
        }
    };
    add("timeout", timeouts_);
    add("busy", busy_);
    add("checksum", checksums_);
    add("truncate", truncations_);
    for (const auto& [command, forced] : statuses_) {
        lines.push_back("status " + command + " " + std::to_string(forced.status) + " " +
                        std::to_string(forced.detail) +
                        (forced.remaining ? " " + std::to_string(*forced.remaining) : ""));
    }
    add("dtim-busy", dtimBusy_);
    add("power", power_);
    // Tested for presence, not for zero, so a used-up limit is still listed as "unplug-after 0".
    if (exchangesLeft_) {
        lines.push_back("unplug-after " + std::to_string(*exchangesLeft_));
    }
    add("delay", delayMs_);
    for (const std::string& command : corruptStores_) {
        lines.push_back("corrupt-store " + command);
    }
    return lines;
}

// Set also appends this text when the kind is absent or unknown. Kinds and limits are written out
// by hand, so a change to Set or to kMaxStatusNumber has to be repeated here.
std::string FaultHelp() {
    return "Faults (vonnet-emu fault SERIAL KIND [ARGS]):\n"
           "  timeout N           the next N receives fail with -28 (receive time-out); the\n"
           "                      unit has taken the request, its reply is lost\n"
           "  busy N              the next N sends fail with -24 (busy); the frame is not taken\n"
           "  checksum N          the next N replies carry a wrong checksum\n"
           "  truncate N          the next N replies are cut to half their length\n"
           "  status CMD S D [N]  answer command CMD with STATUS S/D (each 0 to 9999) instead\n"
           "                      of handling it, N times or, without N, until cleared\n"
           "  dtim-busy N         answer WDTIM with 3/90 (busy) N times, then handle it\n"
           "  power N             answer WDTIM with 1/3 (power supply not confirmed) N times\n"
           "  unplug-after N      answer N more requests, then disappear: open fails with\n"
           "                      -22, send with -25, receive with -28\n"
           "  delay MS            each reply takes MS milliseconds (0 ends the delay)\n"
           "  corrupt-store CMD   answer the write command CMD as usual but keep it changed,\n"
           "                      until cleared: WSETF the last byte of its latest chunk\n"
           "                      XOR 0xFF (in a SAVE bracket, of the bracket's last chunk),\n"
           "                      a key write its first key's value, the last byte XOR 0x01\n"
           "                      (an empty value as \"0\")\n"
           "  clear               remove every fault\n";
}

}  // namespace vonnet::emu
