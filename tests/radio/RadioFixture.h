// The radio end-to-end tests' fixture: the emulator's USB library loaded as the program
// loads its own, units plugged through the control client (and pulled out again after each
// test), their settings areas filled and read back over the executor, and what the daemon
// tells of them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "client/ControlClient.h"
#include "emulator/unit/EmulatedUnit.h"
#include "posix/SocketPath.h"
#include "protocol/CmdExecuter.h"
#include "protocol/CmdSETF.h"
#include "protocol/CommLibrarySettings.h"
#include "wait/WaitForBaseUnit.h"

namespace vonnet::radiotest {

class RadioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv(emu::posix::kSocketEnvironment), nullptr)
            << "run through ctest: the fixture names the daemon's socket";
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        ASSERT_NE(library_, nullptr) << VONNET_EMU_COMM_LIBRARY;
        // The daemon is these tests' alone, taken one test at a time: whatever it still holds
        // was left by a test that ended abruptly.
        std::vector<emu::wire::UnitEntry> units;
        ASSERT_TRUE(control_.List(units).ok());
        for (const emu::wire::UnitEntry& unit : units) {
            control_.Unplug(unit.serial);
        }
    }

    void TearDown() override {
        for (const std::uint32_t serial : plugged_) {
            control_.Unplug(serial);
        }
    }

    std::uint32_t Plug(emu::Model model, const std::vector<std::string>& options = {},
                       std::optional<std::uint32_t> serial = std::nullopt) {
        std::uint32_t plugged = 0;
        const emu::ControlOutcome outcome =
            control_.Plug(emu::ModelName(model), serial, options, plugged);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        plugged_.push_back(plugged);
        return plugged;
    }

    void Unplug(std::uint32_t serial) {
        ASSERT_TRUE(control_.Unplug(serial).ok());
        plugged_.erase(std::remove(plugged_.begin(), plugged_.end(), serial), plugged_.end());
    }

    void Fault(std::uint32_t serial, const std::vector<std::string>& args) {
        const emu::ControlOutcome outcome = control_.Fault(serial, args);
        ASSERT_TRUE(outcome.ok()) << outcome.error;
    }

    std::string Dump(std::uint32_t serial) {
        std::string text;
        const emu::ControlOutcome outcome = control_.Dump(serial, false, false, text);
        EXPECT_TRUE(outcome.ok()) << outcome.error;
        return text;
    }

    // The dump's line that starts with the prefix, without it; empty when there is none.
    std::string DumpLine(std::uint32_t serial, const std::string& prefix) {
        std::istringstream lines(Dump(serial));
        for (std::string line; std::getline(lines, line);) {
            if (line.starts_with(prefix)) {
                return line.substr(prefix.size());
            }
        }
        return {};
    }

    // How many exchanges of the command the unit has answered.
    int Exchanges(std::uint32_t serial, const std::string& command) {
        std::istringstream words(DumpLine(serial, "exchanges:"));
        for (std::string word; words >> word;) {
            int count = 0;
            if (word == command && words >> count) {
                return count;
            }
        }
        return 0;
    }

    // Writes the bytes into the unit's settings area from offset 0, as the copy does.
    void FillArea(std::uint32_t serial, const Bytes& bytes, bool withSave) {
        CmdExecuter executer(*library_);
        ASSERT_EQ(executer.Open(serial), 0);
        auto write = std::make_shared<CmdWSETF>();
        write->chunkSize = 512;
        write->withSave = withSave;
        write->data = bytes;
        executer.Run(write);
        ASSERT_EQ(write->resultCode(), 20000);
    }

    Bytes ReadArea(std::uint32_t serial) {
        CmdExecuter executer(*library_);
        EXPECT_EQ(executer.Open(serial), 0);
        auto read = std::make_shared<CmdRSETF>();
        read->chunkSize = 2048;
        executer.Run(read);
        EXPECT_EQ(read->resultCode(), 20000);
        return read->GetDATA();
    }

    // The wait the program makes, given up after a few seconds so that a test whose unit
    // is missing fails instead of waiting for ever.
    std::uint32_t WaitForUnit() {
        int ticks = 0;
        std::atomic<bool> cancel{false};
        WaitHooks hooks;
        hooks.cancel = &cancel;
        hooks.onTick = [&] { cancel.store(++ticks >= 5); };
        return WaitForBaseUnit(*library_, SystemClock(), hooks);
    }

    emu::ControlClient control_{emu::posix::ConfiguredSocketPath()};
    std::unique_ptr<CommLibrary> library_;
    std::vector<std::uint32_t> plugged_;
};

}  // namespace vonnet::radiotest
