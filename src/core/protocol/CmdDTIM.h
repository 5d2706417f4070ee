// WDTIM: time zone, summer time, date format and clock of the base unit. The unit may answer
// that it is busy (status 3, detail 90); the same request is then repeated every 200 ms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/protocol/Clock.h"
#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdDTIM : public CmdBase {
  public:
    // Fills DTIME from the clock when request holds it; always 0.
    int Prepare() override;
    int BuildRequest(int phase, Bytes& frame) override;
    // Accepts status 3 (busy or done) and status 1 with detail 3 (power supply not confirmed,
    // which the caller shows as 10003); otherwise the base rule.
    int CheckStatus(int phase) override;
    int GetPollInterval() override;
    int NeedsPoll() override;

    // At most 64 bytes, else 1.
    int SetZONE(std::string_view text);
    // Exactly 26 bytes, else 1.
    int SetDST(std::string_view text);
    // At most 31 bytes, else 1.
    int SetFORM(std::string_view text);
    // Exactly 5 bytes, else 1.
    int SetDIFF(std::string_view text);
    // 0 to 2, else 1.
    int SetSYNC(std::int32_t value);
    // Exactly 14 bytes ("%Y%m%d%H%M%S"), else 1.
    int SetDTIME(std::string_view text);

    // Seconds added to the clock when DTIME is filled.
    std::array<std::int32_t, 2> timeOffset{0, 0};
    bool pollWhileBusy = true;
    // Where Prepare takes the time from (the system clock when null).
    Clock* clock = &SystemClock();

  protected:
    explicit CmdDTIM(std::string commandName);
};

class CmdWDTIM : public CmdClone<CmdWDTIM, CmdDTIM> {
  public:
    CmdWDTIM();
};

// Seconds since 1970 UTC as the 14 digits "%Y%m%d%H%M%S"; empty outside the years 1000 to
// 9999, which fourteen digits cannot hold.
std::string FormatUnitTime(std::int64_t utcSeconds);

}  // namespace vonnet
