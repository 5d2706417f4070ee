// Reading back what a copy wrote: the settings area and the sending and encoding settings,
// which are what a unit can give back, compared with what the unit accepted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/Clock.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CommLibrary.h"
#include "core/recovery/CopyRun.h"

namespace vonnet {

enum class VerifyOutcome { Verified, Mismatch, NotVerifiable };

struct Verification {
    VerifyOutcome outcome = VerifyOutcome::NotVerifiable;
    std::vector<std::string> checked;   // the sections compared: "SETF", "SUCP", "ENCD"
    std::string section;                // the mismatching (or unreadable) section
    std::optional<std::size_t> offset;  // settings area: the first differing byte offset
    std::string key;                    // SUCP/ENCD: the first differing key
    std::string message;                // in words, from the string table (never a secret value)
};

// Reads back over a link of its own what the unit can give and compares it with what the
// run wrote, in the order SETF, SUCP, ENCD, each only where the run wrote it:
//   SETF  RSETF in the chunks of the run's WSETF, compared byte for byte with the table
//         written (after fitting) up to its length; a shorter area differs where it ends.
//   SUCP  RSUCP: every key WSUCP sent must come back with the same value.
//   ENCD  RENCD, likewise for WENCD.
// Verified when every part compared alike (checked lists them); Mismatch at the first part
// that differs (it is in checked, with its offset or key); NotVerifiable when the unit does
// not answer a read with 20000, or the link does not open (the parts compared before it stay
// in checked), or when the run wrote none of the three.
Verification VerifyCopy(CommLibrary& library, Clock& clock, std::uint32_t serial,
                        const CopyRun& run, const ExchangeObserver& observer = {});

}  // namespace vonnet
