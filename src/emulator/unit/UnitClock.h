// The emulated unit's clock: the machine's UTC time plus the offset that the last WDTIM
// DTIME set, and the "%Y%m%d%H%M%S" texts it is written and shown with.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vonnet::emu {

// Seconds since 1970-01-01 UTC of a 14-digit "%Y%m%d%H%M%S" text; none when the text names
// no calendar time.
std::optional<std::int64_t> ParseDateTime14(std::string_view text);
// "YYYY-MM-DD HH:MM:SS" of seconds since 1970 (UTC).
std::string FormatUtc(std::int64_t seconds);

class UnitClock {
  public:
    UnitClock();

    std::int64_t Now() const;
    void Set(std::int64_t unitSeconds);
    // Where the machine's time comes from (tests hand in their own); the offset stays.
    void SetSource(std::function<std::int64_t()> utcNow);

  private:
    std::function<std::int64_t()> utcNow_;
    std::int64_t offset_ = 0;
};

}  // namespace vonnet::emu
