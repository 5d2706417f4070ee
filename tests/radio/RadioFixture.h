// The radio end-to-end tests' fixture over the emulator link: units plugged (and pulled out
// again after each test), their settings areas filled and read back, what the daemon tells
// of them, each failure reported as the test's.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/Clock.h"
#include "core/wait/WaitForBaseUnit.h"
#include "emulator/posix/SocketPath.h"
#include "emulator/unit/EmulatedUnit.h"
#include "tests/emulator/EmulatorLink.h"

namespace vonnet::radiotest {

class RadioFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(std::getenv(emu::posix::kSocketEnvironment), nullptr)
            << "run through ctest: the fixture names the daemon's socket";
        link_ = std::make_unique<test::EmulatorLink>();
        ASSERT_TRUE(link_->ok()) << link_->error();
        library_ = &link_->library();
    }

    // Pulls out whatever the test plugged.
    void TearDown() override { link_.reset(); }

    std::uint32_t Plug(emu::Model model, const std::vector<std::string>& options = {},
                       std::optional<std::uint32_t> serial = std::nullopt) {
        const std::uint32_t plugged = link_->Plug(model, options, serial);
        EXPECT_NE(plugged, 0u) << link_->error();
        return plugged;
    }

    void Unplug(std::uint32_t serial) { ASSERT_TRUE(link_->Unplug(serial)) << link_->error(); }

    void Fault(std::uint32_t serial, const std::vector<std::string>& args) {
        ASSERT_TRUE(link_->Fault(serial, args)) << link_->error();
    }

    // A dump that cannot be taken fails the test rather than reading as an empty unit.
    std::string Dump(std::uint32_t serial) {
        std::string text = link_->Dump(serial);
        EXPECT_FALSE(text.empty()) << link_->error();
        return text;
    }
    // The dump's line that starts with the prefix, without it; empty when there is none.
    std::string DumpLine(std::uint32_t serial, const std::string& prefix) {
        return test::EmulatorLink::LineOf(Dump(serial), prefix);
    }
    // How many exchanges of the command the unit has answered.
    int Exchanges(std::uint32_t serial, const std::string& command) {
        return test::EmulatorLink::ExchangesIn(Dump(serial), command);
    }

    // Writes the bytes into the unit's settings area from offset 0, as the copy does.
    void FillArea(std::uint32_t serial, const Bytes& bytes, bool withSave) {
        ASSERT_TRUE(link_->FillArea(serial, bytes, withSave)) << "WSETF into " << serial;
    }

    Bytes ReadArea(std::uint32_t serial) {
        Bytes area = link_->ReadArea(serial);
        EXPECT_FALSE(area.empty()) << "RSETF of " << serial;
        return area;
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

    std::unique_ptr<test::EmulatorLink> link_;
    CommLibrary* library_ = nullptr;
};

}  // namespace vonnet::radiotest
