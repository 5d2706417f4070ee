// Plugging and unplugging on a timetable, through the daemon: vonnet-emu plug and unplug
// with --after against a daemon on a thread, whose clock the test moves (and one on the
// machine's clock), with a program's link to another unit open meanwhile.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <sstream>

#include "EmulatorTestSupport.h"
#include "InProcessDaemon.h"
#include "ManualDelayClock.h"
#include "core/identity/Serial.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdUINF.h"
#include "emulator/cli/EmuCli.h"
#include "emulator/client/ControlClient.h"
#include "emulator/client/EmulatorCommLibrary.h"

namespace vonnet::emu {
namespace {

using std::chrono::milliseconds;
using test::ManualDelayClock;

struct EmuRun {
    int status = -1;
    std::string out;
    std::string err;
};

EmuRun RunAgainst(const std::string& socket, std::vector<std::string> args) {
    args.push_back("--socket");
    args.push_back(socket);
    std::ostringstream out;
    std::ostringstream err;
    EmuRun run;
    run.status = cli::RunEmu(args, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

ServerOptions OnClock(std::shared_ptr<ManualDelayClock> clock) {
    ServerOptions options;
    options.delayClock = std::move(clock);
    return options;
}

// The serial a plug printed, on a line of its own.
std::uint32_t PrintedSerial(const EmuRun& run) {
    EXPECT_EQ(run.status, cli::kExitOk) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.size(), 9u) << run.out;
    EXPECT_TRUE(run.out.ends_with('\n'));
    return static_cast<std::uint32_t>(std::stoul(run.out.substr(0, 8), nullptr, 16));
}

class ScheduleDaemonTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(daemon_.started()) << daemon_.error(); }

    EmuRun Emu(std::vector<std::string> args) {
        return RunAgainst(daemon_.socketPath(), std::move(args));
    }

    // What `vonnet-emu list` prints.
    std::string Listing() {
        const EmuRun run = Emu({"list"});
        EXPECT_EQ(run.status, cli::kExitOk) << run.err;
        return run.out;
    }

    std::set<std::uint32_t> Listed() {
        std::vector<wire::UnitEntry> units;
        EXPECT_TRUE(control_.List(units).ok());
        std::set<std::uint32_t> serials;
        for (const wire::UnitEntry& unit : units) {
            serials.insert(unit.serial);
        }
        return serials;
    }

    const std::shared_ptr<ManualDelayClock> clock_ = std::make_shared<ManualDelayClock>();
    test::InProcessDaemon daemon_{OnClock(clock_)};
    ControlClient control_{daemon_.socketPath()};
    EmulatorCommLibrary library_{[path = daemon_.socketPath()] { return path; }};
};

TEST_F(ScheduleDaemonTest, APlugAfter200msIsListedOnlyOnceItsTimeHasCome) {
    const EmuRun plug = Emu({"plug", "LX-900NW", "--after", "200ms"});
    const std::uint32_t serial = PrintedSerial(plug);
    EXPECT_EQ((serial >> 17) & 0x7F, ModelDeviceType(Model::LX900NW));
    EXPECT_EQ(Listing(), "");
    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900), 0);

    clock_->Advance(milliseconds(199));
    EXPECT_EQ(Listing(), "");
    clock_->Advance(milliseconds(1));
    EXPECT_EQ(Listing(), FormatSerial(serial) + " LX-900NW\n");
    EXPECT_EQ(library_.GetConnectNum(kSelectorLX900), 1);

    const EmuRun trace = Emu({"trace"});
    EXPECT_EQ(trace.out, FormatSerial(serial) + " plugging LX-900NW in 200 ms\n" +
                             FormatSerial(serial) + " plugged LX-900NW, as scheduled\n");
}

TEST_F(ScheduleDaemonTest, AnUnplugAfterPullsTheUnitOutWithItsLinkOpen) {
    const std::uint32_t serial = PrintedSerial(Emu({"plug", "LX-900AW"}));
    ASSERT_EQ(library_.OpenUSBComm(serial), 0);
    const EmuRun unplug = Emu({"unplug", FormatSerial(serial), "--after=1.5s"});
    EXPECT_EQ(unplug.status, cli::kExitOk) << unplug.err;
    EXPECT_EQ(unplug.out, FormatSerial(serial) + " will be unplugged in 1500 ms\n");
    EXPECT_EQ(unplug.err, "");

    clock_->Advance(milliseconds(1499));
    EXPECT_EQ(Listing(), FormatSerial(serial) + " LX-900AW link-open\n");
    EXPECT_EQ(library_.SendComm(serial, test::WuinfFrame("STILL")), 0);
    clock_->Advance(milliseconds(1));
    EXPECT_EQ(Listing(), "");
    // The program finds it gone, as with the cable pulled.
    EXPECT_EQ(library_.SendComm(serial, test::WuinfFrame("GONE")), kCommSendError);
    EXPECT_EQ(library_.OpenUSBComm(serial), kCommUsbOpenError);

    // --after 0 is at once, with nothing printed, as without --after.
    const std::uint32_t other = PrintedSerial(Emu({"plug", "LX-900AW", "--after", "0"}));
    EXPECT_EQ(Listing(), FormatSerial(other) + " LX-900AW\n");
    const EmuRun now = Emu({"unplug", FormatSerial(other), "--after", "0ms"});
    EXPECT_EQ(now.status, cli::kExitOk) << now.err;
    EXPECT_EQ(now.out, "");
    EXPECT_EQ(Listing(), "");
}

TEST_F(ScheduleDaemonTest, AUnitPluggedWhileAnotherIsConnectedLeavesItsLinkAlone) {
    const std::uint32_t first = PrintedSerial(Emu({"plug", "LX-900NW"}));
    CmdExecuter executer(library_);
    ASSERT_EQ(executer.Open(first), 0);
    const std::uint32_t second = PrintedSerial(Emu({"plug", "LX-900AW", "--after", "500ms"}));
    ASSERT_NE(second, first);
    clock_->Advance(milliseconds(500));

    std::vector<wire::UnitEntry> units;
    ASSERT_TRUE(control_.List(units).ok());
    std::vector<wire::UnitEntry> expected{{first, "LX-900NW", true}, {second, "LX-900AW", false}};
    std::sort(expected.begin(), expected.end(),
              [](const auto& a, const auto& b) { return a.serial < b.serial; });
    EXPECT_EQ(units, expected);

    // The first unit's exchange goes on undisturbed, and the new one is found and opened.
    auto name = std::make_shared<CmdWUINF>();
    ASSERT_EQ(name->SetNAME("FIRST"), 0);
    executer.Run(name);
    EXPECT_EQ(name->step, kStepCompleted);
    EXPECT_EQ(name->resultCode(), 20000);
    std::vector<std::uint32_t> serials(8, 0);
    ASSERT_EQ(library_.GetSerial(serials, kSelectorLX900), 2);
    EXPECT_EQ(std::set<std::uint32_t>(serials.begin(), serials.begin() + 2),
              (std::set<std::uint32_t>{first, second}));
    EmulatorCommLibrary another([path = daemon_.socketPath()] { return path; });
    CmdExecuter secondExecuter(another);
    EXPECT_EQ(secondExecuter.Open(second), 0);
}

// A series copy's bench: five units one after another, each plugged while the one before is
// still connected and pulled out before the one after next comes, all set up at once.
TEST_F(ScheduleDaemonTest, FiveUnitsComeAndGoOnATimetable) {
    struct Slot {
        std::uint32_t serial = 0;
        int plugAt = 0;
        int unplugAt = 0;
    };
    std::vector<Slot> timetable;
    for (int i = 0; i < 5; ++i) {
        Slot slot;
        slot.plugAt = 1000 * i + 100;
        slot.unplugAt = slot.plugAt + 1500;
        slot.serial = PrintedSerial(Emu({"plug", i % 2 == 0 ? "LX-900AW" : "LX-900NW", "--after",
                                         std::to_string(slot.plugAt) + "ms"}));
        timetable.push_back(slot);
    }
    // The unplugs name serials that are only waiting to be plugged yet.
    for (const Slot& slot : timetable) {
        const EmuRun unplug = Emu({"unplug", FormatSerial(slot.serial), "--after",
                                   std::to_string(slot.unplugAt / 1000.0) + "s"});
        ASSERT_EQ(unplug.status, cli::kExitOk) << unplug.err;
    }
    std::set<std::uint32_t> distinct;
    for (const Slot& slot : timetable) {
        distinct.insert(slot.serial);
    }
    ASSERT_EQ(distinct.size(), 5u);

    int overlaps = 0;
    for (int at = 0; at <= 6000; at += 50) {
        if (at > 0) {
            clock_->Advance(milliseconds(50));
        }
        std::set<std::uint32_t> expected;
        for (const Slot& slot : timetable) {
            if (at >= slot.plugAt && at < slot.unplugAt) {
                expected.insert(slot.serial);
            }
        }
        overlaps += expected.size() == 2 ? 1 : 0;
        ASSERT_EQ(Listed(), expected) << "at " << at << " ms";
    }
    EXPECT_GT(overlaps, 0);

    // The trace tells the story in the timetable's order.
    std::vector<std::string> done;
    ASSERT_TRUE(control_
                    .Trace(false,
                           [&](const std::string& line) {
                               if (line.ends_with(", as scheduled")) {
                                   done.push_back(line);
                               }
                               return true;
                           })
                    .ok());
    std::vector<std::pair<int, std::string>> events;
    for (std::size_t i = 0; i < timetable.size(); ++i) {
        const std::string serial = FormatSerial(timetable[i].serial);
        events.emplace_back(
            timetable[i].plugAt,
            serial + " plugged " + (i % 2 == 0 ? "LX-900AW" : "LX-900NW") + ", as scheduled");
        events.emplace_back(timetable[i].unplugAt, serial + " unplugged, as scheduled");
    }
    std::sort(events.begin(), events.end());
    std::vector<std::string> expected;
    for (const auto& [at, line] : events) {
        expected.push_back(line);
    }
    EXPECT_EQ(done, expected);
}

TEST_F(ScheduleDaemonTest, AWaitingPlugsSerialIsKeptAndAWrongOneRefused) {
    const std::uint32_t serial =
        PrintedSerial(Emu({"plug", "LX-900DC", "--serial", "A40077", "--after", "1s"}));
    EXPECT_EQ(serial, 0x00A40077u);
    const EmuRun taken = Emu({"plug", "LX-900DC", "--serial", "A40077"});
    EXPECT_EQ(taken.status, cli::kExitFailed);
    EXPECT_EQ(taken.out, "");
    EXPECT_EQ(taken.err,
              "vonnet-emu: a unit with serial 00A40077 is waiting to be plugged already\n");
    const EmuRun nobody = Emu({"unplug", "123", "--after", "1s"});
    EXPECT_EQ(nobody.status, cli::kExitFailed);
    EXPECT_EQ(nobody.out, "");
    EXPECT_EQ(nobody.err, "vonnet-emu: no unit with serial 00000123 is plugged\n");
    // A unit refused for its options is refused at once, not when its time comes.
    const EmuRun wrong = Emu({"plug", "LX-900DC", "--apn-busy", "x", "--after", "1s"});
    EXPECT_EQ(wrong.status, cli::kExitUsage);
    clock_->Advance(milliseconds(1000));
    EXPECT_EQ(Listing(), "00A40077 LX-900DC\n");
}

TEST_F(ScheduleDaemonTest, WhatStillWaitsWhenTheDaemonStopsIsCancelled) {
    const std::uint32_t plugged = PrintedSerial(Emu({"plug", "LX-900C"}));
    PrintedSerial(Emu({"plug", "LX-900C", "--after", "10s"}));
    ASSERT_EQ(Emu({"unplug", FormatSerial(plugged), "--after", "10s"}).status, cli::kExitOk);
    daemon_.Stop();
    EXPECT_NE(daemon_.log().find("vonnet-emu: cancelled the 2 plugs and unplugs still waiting\n"),
              std::string::npos)
        << daemon_.log();
    // A jump of the clock with no loop to look at it returns all the same.
    clock_->Advance(milliseconds(10'000));
    daemon_.Restart();
    clock_->Advance(milliseconds(10'000));
    EXPECT_EQ(Listing(), "");

    PrintedSerial(Emu({"plug", "LX-900C", "--after", "1m"}));
    daemon_.Stop();
    EXPECT_NE(daemon_.log().find("vonnet-emu: cancelled the plug or unplug still waiting\n"),
              std::string::npos)
        << daemon_.log();
}

// On the machine's clock: the daemon's loop wakes for the change even while the client that
// asked for it stays connected and idle.
TEST(ScheduleSteadyClockTest, ThePlugComesOnTimeNeitherEarlyNorAtTheLoopsLeisure) {
    test::InProcessDaemon daemon;
    ASSERT_TRUE(daemon.started()) << daemon.error();
    ControlClient control(daemon.socketPath());
    using SteadyClock = std::chrono::steady_clock;
    const SteadyClock::time_point asked = SteadyClock::now();
    std::vector<std::uint32_t> serials;
    for (int i = 1; i <= 5; ++i) {
        std::uint32_t serial = 0;
        ASSERT_TRUE(control.Plug("LX-900NW", std::nullopt, {}, serial, milliseconds(100 * i)).ok());
        serials.push_back(serial);
    }
    // When each unit was first seen, and what was seen at once.
    std::map<std::uint32_t, long> seenAt;
    bool firstWithoutLast = false;
    while (seenAt.size() < serials.size() && test::ElapsedMs(asked) < 10'000) {
        std::vector<wire::UnitEntry> units;
        ASSERT_TRUE(control.List(units).ok());
        const long at = test::ElapsedMs(asked);  // after the listing was answered
        for (const wire::UnitEntry& unit : units) {
            seenAt.emplace(unit.serial, at);
        }
        firstWithoutLast = firstWithoutLast ||
                           (seenAt.contains(serials.front()) && !seenAt.contains(serials.back()));
        std::this_thread::sleep_for(milliseconds(5));
    }
    ASSERT_EQ(seenAt.size(), 5u);
    for (std::size_t i = 0; i < serials.size(); ++i) {
        // Due 100 (i + 1) ms after the request, which came after `asked`.
        EXPECT_GE(seenAt[serials[i]], static_cast<long>(100 * (i + 1))) << i;
    }
    // A loop that slept its full second would have brought them all at once.
    EXPECT_TRUE(firstWithoutLast);
}

}  // namespace
}  // namespace vonnet::emu
