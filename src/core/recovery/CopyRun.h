// What a copy did, step by step, kept as it goes: for the record of a copy that ended either
// way, and for reading back afterwards what the unit accepted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/protocol/CmdBase.h"

namespace vonnet {

struct StepRecord {
    std::string name;  // "WriteUINF"
    // "WUINF"; the probe's name ("RENCD") when the probe decided the step: a unit that did
    // not answer it with the step's success code, which left nothing to send or made the
    // factory refuse.
    std::string command;
    std::int32_t resultCode = 0;    // the unit's result code of that write (or probe); 0 if none
    std::int64_t milliseconds = 0;  // the step's time on the copy's clock
    // Whether the write was handed to the link (false: nothing to send, gated off, refused by
    // its factory, or stopped before its first request).
    bool sent = false;
};

struct CopyRun {
    // Every step started, in order, also the one the copy ended in.
    std::vector<StepRecord> steps;
    // The writes the unit accepted, in order, as they ran: each one's request holds the
    // unit's answer and requestFrame the last frame sent (a settings-area write keeps its
    // data).
    std::vector<std::shared_ptr<CmdBase>> written;
};

}  // namespace vonnet
