// Small helpers the emulator's tests share: a request frame a unit answers, and waiting for
// a condition with a deadline instead of a fixed sleep.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "core/protocol/CmdUINF.h"
#include "core/text/Bytes.h"

namespace vonnet::emu::test {

// The WUINF request frame that sets the unit's name.
inline Bytes WuinfFrame(const std::string& name) {
    CmdWUINF command;
    command.SetNAME(name);
    Bytes frame;
    command.BuildRequest(3, frame);
    return frame;
}

// True as soon as condition holds; false when it still does not after the span.
inline bool WaitUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds span = std::chrono::seconds(5)) {
    const auto deadline = std::chrono::steady_clock::now() + span;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

inline long ElapsedMs(std::chrono::steady_clock::time_point since) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::steady_clock::now() - since)
                                 .count());
}

}  // namespace vonnet::emu::test
