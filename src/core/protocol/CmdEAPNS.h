// EAPNS: the access point (APN) of a base unit with mobile data. The unit takes its time:
// it answers 30090 while working and 30000 when done, and is asked again every 1 ms.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/protocol/CmdBase.h"

namespace vonnet {

class CmdEAPNS : public CmdClone<CmdEAPNS, CmdBase> {
  public:
    CmdEAPNS();

    int BuildRequest(int phase, Bytes& frame) override;
    // Accepts 30000 (taking the reply into request) and 30090; anything else 4.
    int CheckStatus(int phase) override;
    // 60 instead of 5.
    int GetTimeout(int phase) override;
    int GetPollInterval() override;
    int NeedsPoll() override;

    // At most 32 bytes, else 1.
    int SetAPNAME(std::string_view text);
    int SetAPID(std::string_view text);
    int SetAPPW(std::string_view text);
    // 0 none, 1 PAP, 2 CHAP; any value.
    int SetAUTH(std::int32_t value);
};

// The results of EAPNS: done, and still working.
inline constexpr std::int32_t kApnDone = 30000;
inline constexpr std::int32_t kApnWorking = 30090;

}  // namespace vonnet
