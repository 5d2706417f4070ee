// Units a test plugs into an emulator daemon, pulled out again when the test ends.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "emulator/client/ControlClient.h"

namespace vonnet::emu::test {

class PluggedUnits {
  public:
    explicit PluggedUnits(ControlClient& control) : control_(control) {}
    ~PluggedUnits() { UnplugAll(); }
    PluggedUnits(const PluggedUnits&) = delete;
    PluggedUnits& operator=(const PluggedUnits&) = delete;

    // A unit of the model with a serial number of its type; 0 (and a failure) when the
    // daemon refuses it.
    std::uint32_t Plug(const std::string& model) {
        std::uint32_t serial = 0;
        const ControlOutcome outcome = control_.Plug(model, std::nullopt, {}, serial);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        serials_.push_back(serial);
        return serial;
    }

    void UnplugAll() {
        for (const std::uint32_t serial : serials_) {
            control_.Unplug(serial);
        }
        serials_.clear();
    }

  private:
    ControlClient& control_;
    std::vector<std::uint32_t> serials_;
};

}  // namespace vonnet::emu::test
