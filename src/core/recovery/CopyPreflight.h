// The copy's check before anything is written: every command of the unit's sequence built
// from the history and framed, so that a history the unit cannot take is refused whole
// instead of half written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/history/SettingsHistory.h"

namespace vonnet {

struct PreflightFailure {
    std::string step;                  // "WriteDTIM"
    std::string command;               // "WDTIM"; the probe's name when the probe cannot be framed
    std::string section;               // "DTIM" (the step's section when no key is known)
    std::string key;                   // "DIFF"; empty when the failure is not one key's
    std::optional<std::string> value;  // the value at fault, masked when secret
    std::int32_t code = 0;             // 5602: the factory's code, or the framing result
    // In words, from the string table, naming section, key, value and code:
    // "設定履歴の DTIM の DIFF の値「+09:00」はこの機器に書き込めません。(5602)". What to say
    // about the unit is the caller's: ids::kPreflightNothingSent tells that nothing was sent.
    std::string message;
};

// Builds every command of the unit's sequence (CopySequenceFor(serial)) from the history
// with the probes' answers assumed as the dry run assumes them (AssumedAnswers.h), and
// frames each one; none when every command builds, otherwise the first failure. Nothing is
// sent. A unit without a sequence has nothing to fail.
std::optional<PreflightFailure> PreflightCopy(const SettingsHistory& history, std::uint32_t serial);

}  // namespace vonnet
