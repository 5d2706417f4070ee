// Plugs and unplugs that wait: the schedule's order, bound and cancelling, and the rack
// carrying them out at the times its clock gives (moved by hand here), holding a waiting
// plug's serial number and pulling out only the unit an unplug was meant for.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ManualDelayClock.h"
#include "core/identity/Serial.h"
#include "emulator/daemon/ChangeSchedule.h"
#include "emulator/daemon/TraceLog.h"
#include "emulator/daemon/UnitRack.h"

namespace vonnet::emu {
namespace {

using std::chrono::milliseconds;
using wire::OutcomeStatus;
using Kind = ScheduledChange::Kind;

// Exercises a time-ordered queue of plugs and unplugs, first alone and then inside a rack of
// units. The schedule tests use serial numbers as tags, so a list of serials shows the order in
// which changes come out. The rack tests ask for changes with a delay, which the rack adds to its
// clock's time, and then call RunDueChanges with a time they pick. That time decides what is
// carried out, so the clock is moved only to show from when a delay counts. Results are read from
// the replies, the unit list and the trace.
ScheduledChange Change(Kind kind, std::uint32_t serial) {
    ScheduledChange change;
    change.kind = kind;
    change.serial = serial;
    return change;
}

// Keeps the order of the changes, so a comparison checks both which came out and in what sequence.
std::vector<std::uint32_t> SerialsOf(const std::vector<ScheduledChange>& changes) {
    std::vector<std::uint32_t> serials;
    for (const ScheduledChange& change : changes) {
        serials.push_back(change.serial);
    }
    return serials;
}

TEST(ChangeScheduleTest, TakesChangesByTimeAndThoseOfOneTimeInTheOrderTheyCame) {
    ChangeSchedule schedule;
    EXPECT_EQ(schedule.NextDue(), std::nullopt);
    EXPECT_TRUE(schedule.TakeDue(milliseconds(1'000'000)).empty());
    // Each serial is the position at which its change is added: a result of {2, 5} says that the
    // second and the fifth came out in the order they went in.
    const std::pair<int, std::uint32_t> added[] = {{300, 1}, {100, 2}, {300, 3}, {200, 4},
                                                   {100, 5}, {300, 6}, {0, 7}};
    for (const auto& [due, serial] : added) {
        ASSERT_TRUE(schedule.Add(milliseconds(due), Change(Kind::kUnplug, serial)));
    }
    EXPECT_EQ(schedule.size(), 7u);
    EXPECT_EQ(schedule.NextDue(), milliseconds(0));
    // The time is inclusive: a change due at 0 is taken at 0, and taking it removes it.
    EXPECT_EQ(SerialsOf(schedule.TakeDue(milliseconds(0))), (std::vector<std::uint32_t>{7}));
    EXPECT_EQ(schedule.NextDue(), milliseconds(100));
    // One millisecond short of 100 takes nothing and must leave the two changes due at 100 in
    // place.
    EXPECT_TRUE(schedule.TakeDue(milliseconds(99)).empty());
    EXPECT_EQ(SerialsOf(schedule.TakeDue(milliseconds(100))), (std::vector<std::uint32_t>{2, 5}));
    EXPECT_EQ(schedule.NextDue(), milliseconds(200));
    // Everything due by then at once, still in order.
    EXPECT_EQ(SerialsOf(schedule.TakeDue(milliseconds(5000))),
              (std::vector<std::uint32_t>{4, 1, 3, 6}));
    EXPECT_EQ(schedule.size(), 0u);
    EXPECT_EQ(schedule.NextDue(), std::nullopt);
}

TEST(ChangeScheduleTest, HoldsAtMostItsBoundAndCancelsEverything) {
    ChangeSchedule schedule;
    for (std::size_t i = 0; i < ChangeSchedule::kMaxPending; ++i) {
        // Even i gives a plug and odd i an unplug, with serial i + 1. So the plugs have the odd
        // serials 1, 3, 5 and so on, half of the total, and serial 1 is a plug that PendingPlug
        // could find until Cancel.
        ASSERT_TRUE(schedule.Add(milliseconds(i), Change(i % 2 == 0 ? Kind::kPlug : Kind::kUnplug,
                                                         static_cast<std::uint32_t>(i + 1))));
    }
    // A full schedule refuses even the change that would be due first; nothing already waiting is
    // pushed out for it, and the refused one leaves no trace of itself.
    EXPECT_FALSE(schedule.Add(milliseconds(0), Change(Kind::kPlug, 0xFFFF)));
    EXPECT_EQ(schedule.size(), ChangeSchedule::kMaxPending);
    EXPECT_EQ(schedule.PendingPlug(0xFFFF), nullptr);
    EXPECT_EQ(schedule.PlugSerials().size(), ChangeSchedule::kMaxPending / 2);

    // Cancel returns how many changes it dropped, so a second call on the empty schedule returns
    // 0.
    EXPECT_EQ(schedule.Cancel(), ChangeSchedule::kMaxPending);
    EXPECT_EQ(schedule.size(), 0u);
    EXPECT_EQ(schedule.NextDue(), std::nullopt);
    EXPECT_EQ(schedule.PendingPlug(1), nullptr);
    EXPECT_TRUE(schedule.TakeDue(milliseconds(1'000'000)).empty());
    EXPECT_EQ(schedule.Cancel(), 0u);
    // Room again once changes are gone.
    EXPECT_TRUE(schedule.Add(milliseconds(0), Change(Kind::kPlug, 0xFFFF)));
}

TEST(ChangeScheduleTest, APendingPlugIsFoundByItsSerialAndAnUnplugIsNone) {
    ChangeSchedule schedule;
    ScheduledChange plug = Change(Kind::kPlug, 0x00A00005);
    plug.plug = 9;
    plug.model = Model::LX900AW;
    ASSERT_TRUE(schedule.Add(milliseconds(50), plug));
    // Due before the plug, so the search by serial has to look past the earliest change, and by
    // kind as well as by serial.
    ASSERT_TRUE(schedule.Add(milliseconds(10), Change(Kind::kUnplug, 0x009C0001)));
    const ScheduledChange* found = schedule.PendingPlug(0x00A00005);
    ASSERT_NE(found, nullptr);
    // The fields are read here, before TakeDue below removes the change that was found.
    EXPECT_EQ(found->plug, 9u);
    EXPECT_EQ(found->model, Model::LX900AW);
    EXPECT_EQ(schedule.PendingPlug(0x009C0001), nullptr);
    EXPECT_EQ(schedule.PlugSerials(), (std::vector<std::uint32_t>{0x00A00005}));
    // Takes both changes, those due at 10 and at 50. Only their removal matters here, so the
    // result is dropped.
    schedule.TakeDue(milliseconds(50));
    EXPECT_EQ(schedule.PendingPlug(0x00A00005), nullptr);
}

// A rack on a clock of the test's, with no daemon: the test carries out what is due.
class RackScheduleTest : public ::testing::Test {
  protected:
    // With no delay the plug happens at once. A refusal is reported without ending the test, and
    // the serial then stays 0 unless the rack sets it, so callers that depend on the unit check
    // for 0.
    std::uint32_t Plug(const std::string& model, milliseconds after = {},
                       std::optional<std::uint32_t> serial = std::nullopt) {
        std::uint32_t plugged = 0;
        const ControlReply reply = rack_.Plug(model, serial, {}, plugged, after);
        EXPECT_EQ(reply.status, OutcomeStatus::kOk) << reply.text;
        return plugged;
    }

    std::vector<std::uint32_t> Listed() const {
        std::vector<std::uint32_t> serials;
        for (const wire::UnitEntry& unit : rack_.List()) {
            serials.push_back(unit.serial);
        }
        return serials;
    }

    // Gives the lines since the previous call, because Since moves traced_ on. A bare call
    // therefore discards what has been traced so far.
    std::vector<std::string> Trace() { return trace_.Since(traced_); }

    TraceLog trace_;
    std::uint64_t traced_ = 0;
    // Shared with the rack, so that moving it here moves the rack's time. It and trace_ must be
    // declared before rack_, whose initializer uses both.
    const std::shared_ptr<test::ManualDelayClock> clock_ =
        std::make_shared<test::ManualDelayClock>();
    UnitRack rack_{trace_, clock_};
};

TEST_F(RackScheduleTest, APlugWaitsOnTheClockFromWhenItWasAskedForAndHoldsItsSerial) {
    // Starting from 1000 tells a due time from a delay: 200 ms asked for now is due at 1200, where
    // a clock still at 0 would make the two numbers equal.
    clock_->Advance(milliseconds(1000));
    const std::uint32_t serial = Plug("LX-900NW", milliseconds(200));
    ASSERT_NE(serial, 0u);
    // A serial chosen by the rack carries the model's device type in bits 17 to 23. For example,
    // 0x009C0001 shifted right by 17 gives 0x4E.
    EXPECT_EQ((serial >> 17) & 0x7F, ModelDeviceType(Model::LX900NW));
    EXPECT_TRUE(Listed().empty());
    EXPECT_EQ(rack_.NextChangeDue(), milliseconds(1200));
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{FormatSerial(serial) + " plugging LX-900NW in 200 ms"}));

    // Nobody else gets its serial meanwhile, asked for or chosen.
    std::uint32_t other = 0;
    const ControlReply taken = rack_.Plug("LX-900AW", serial, {}, other);
    EXPECT_EQ(taken.status, OutcomeStatus::kFailed);
    EXPECT_EQ(taken.text,
              "a unit with serial " + FormatSerial(serial) + " is waiting to be plugged already");
    const std::uint32_t sibling = Plug("LX-900NW");
    // Both units are of one model, so the comparison leaves out the device type bits and looks at
    // the low 17, which have to tell the two apart.
    EXPECT_NE(sibling & 0x1FFFF, serial & 0x1FFFF);
    // Nor is it there to pull out at once.
    EXPECT_EQ(rack_.Unplug(serial).status, OutcomeStatus::kFailed);

    // The clock still stands at 1000; the time passed in decides what is due, and 1199 is one
    // millisecond too early.
    rack_.RunDueChanges(milliseconds(1199));
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{sibling}));
    rack_.RunDueChanges(milliseconds(1200));
    // The rack lists units by serial, and which of the two chosen serials is lower isn't fixed
    // here, so the expected list is sorted.
    std::vector<std::uint32_t> both{serial, sibling};
    std::sort(both.begin(), both.end());
    EXPECT_EQ(Listed(), both);
    EXPECT_EQ(rack_.List().front().model, "LX-900NW");
    EXPECT_EQ(rack_.NextChangeDue(), std::nullopt);
    // This also holds lines traced since the last call, such as the sibling's plug, so just the
    // last one is compared.
    const std::vector<std::string> lines = Trace();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), FormatSerial(serial) + " plugged LX-900NW, as scheduled");
}

TEST_F(RackScheduleTest, AnUnplugPullsOutOnlyTheUnitItWasMeantFor) {
    // A fixed serial, so that a second unit can later take the same one.
    const std::uint32_t serial = Plug("LX-900DC", {}, 0x00A40001);
    ASSERT_EQ(rack_.Unplug(serial, milliseconds(500)).status, OutcomeStatus::kOk);
    // One unit may have several unplugs waiting; the second neither replaces the first nor is
    // refused.
    ASSERT_EQ(rack_.Unplug(serial, milliseconds(700)).status, OutcomeStatus::kOk);
    // Pulled out by hand and plugged again: another unit, which the waiting unplugs leave.
    ASSERT_EQ(rack_.Unplug(serial).status, OutcomeStatus::kOk);
    Plug("LX-900DC", {}, serial);
    // Discards the lines so far, so that the next check sees just what RunDueChanges writes.
    Trace();
    rack_.RunDueChanges(milliseconds(500));
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{serial}));
    // The unplug due at 500 is used up although it pulled nothing out; the one due at 700 still
    // waits.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{FormatSerial(serial) +
                                        " scheduled unplug left out: the unit is gone already"}));

    // One meant for the new unit pulls it out.
    ASSERT_EQ(rack_.Unplug(serial, milliseconds(100)).status, OutcomeStatus::kOk);
    // Due at 100, before the first unit's other unplug, which then finds nothing.
    rack_.RunDueChanges(milliseconds(700));
    EXPECT_TRUE(Listed().empty());
    // The clock was never moved, so the 100 ms unplug is due at 100 even though changes up to 500
    // have been run. It therefore comes before the one due at 700.
    EXPECT_EQ(Trace(),
              (std::vector<std::string>{
                  FormatSerial(serial) + " unplugging in 100 ms",
                  FormatSerial(serial) + " unplugged, as scheduled",
                  FormatSerial(serial) + " scheduled unplug left out: the unit is gone already"}));
}

TEST_F(RackScheduleTest, AUnitWaitingToBePluggedCanBeGivenItsUnplugAhead) {
    const std::uint32_t serial = Plug("LX-900MBS", milliseconds(100));
    // Accepted although the unit isn't there yet: a waiting plug with that serial is enough.
    ASSERT_EQ(rack_.Unplug(serial, milliseconds(300)).status, OutcomeStatus::kOk);
    rack_.RunDueChanges(milliseconds(100));
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{serial}));
    rack_.RunDueChanges(milliseconds(300));
    EXPECT_TRUE(Listed().empty());

    // An unplug due before its plug finds nothing yet: the plug still comes.
    const std::uint32_t later = Plug("LX-900MBS", milliseconds(500));
    // Both are run by the one call below in order of time: the unplug at 50 finds no unit and is
    // spent, so it can't pull out the unit that arrives at 500.
    ASSERT_EQ(rack_.Unplug(later, milliseconds(50)).status, OutcomeStatus::kOk);
    rack_.RunDueChanges(milliseconds(500));
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{later}));

    // A serial neither plugged nor waiting is refused, as an unplug at once is.
    const ControlReply none = rack_.Unplug(0x00123456, milliseconds(100));
    EXPECT_EQ(none.status, OutcomeStatus::kFailed);
    EXPECT_EQ(none.text, "no unit with serial 00123456 is plugged");
    // The refused unplug left nothing behind, and the earlier changes have all been used up.
    EXPECT_EQ(rack_.NextChangeDue(), std::nullopt);
}

TEST_F(RackScheduleTest, AWaitIsBoundedToAnHour) {
    struct Case {
        milliseconds after;
        std::string refusal;  // empty: taken
    };
    // An hour is 60 * 60 * 1000 = 3600000 ms and is itself allowed; one more is refused, as is
    // anything below 0.
    const Case cases[] = {
        {milliseconds(3'600'000), ""},
        {milliseconds(1), ""},
        {milliseconds(3'600'001), "a plug or unplug waits from 0 to 3600000 ms, not 3600001 ms"},
        {milliseconds(-1), "a plug or unplug waits from 0 to 3600000 ms, not -1 ms"},
    };
    // Gives the unplugs a real target, so that a refusal can come from the delay alone.
    const std::uint32_t plugged = Plug("LX-900C");
    for (const Case& each : cases) {
        std::uint32_t serial = 0;
        const ControlReply plug = rack_.Plug("LX-900C", std::nullopt, {}, serial, each.after);
        const ControlReply unplug = rack_.Unplug(plugged, each.after);
        for (const ControlReply& reply : {plug, unplug}) {
            EXPECT_EQ(reply.status,
                      each.refusal.empty() ? OutcomeStatus::kOk : OutcomeStatus::kUsage)
                << each.after.count();
            // An accepted change has an empty reply text, so the empty refusal of the first two
            // cases is compared as it stands.
            EXPECT_EQ(reply.text, each.refusal);
        }
    }
    // The earliest accepted delay. Had the refused -1 ms been added, it would come first here.
    EXPECT_EQ(rack_.NextChangeDue(), milliseconds(1));
}

TEST_F(RackScheduleTest, WaitingPlugsCountAmongTheUnitsAndTheScheduleIsBounded) {
    // Leaves six places, which the waiting plugs below fill: 250 units in the rack and 6 on the
    // way make 256.
    for (std::size_t i = 0; i < wire::kMaxUnits - 6; ++i) {
        ASSERT_NE(Plug("LX-900C"), 0u) << i;
    }
    for (int i = 0; i < 6; ++i) {
        ASSERT_NE(Plug("LX-900C", milliseconds(10)), 0u) << i;
    }
    std::uint32_t serial = 0;
    ControlReply full = rack_.Plug("LX-900C", std::nullopt, {}, serial);
    EXPECT_EQ(full.status, OutcomeStatus::kFailed);
    EXPECT_EQ(full.text,
              "the daemon holds 256 units already, 6 of them waiting to be plugged; unplug one "
              "first");
    // Asking for a delay doesn't get round the limit, since a waiting plug takes up a place from
    // the moment it is accepted.
    full = rack_.Plug("LX-900C", std::nullopt, {}, serial, milliseconds(10));
    EXPECT_EQ(full.status, OutcomeStatus::kFailed);
    rack_.RunDueChanges(milliseconds(10));
    const std::vector<std::uint32_t> all = Listed();
    EXPECT_EQ(all.size(), wire::kMaxUnits);
    // A set drops duplicates, so the same size shows that no serial was chosen twice, among
    // waiting plugs or plugged units.
    EXPECT_EQ(std::set<std::uint32_t>(all.begin(), all.end()).size(), wire::kMaxUnits);

    const std::uint32_t target = all.front();
    // The six plugs have left the schedule, so it has room for exactly its bound. The unplugs may
    // all name one unit.
    for (std::size_t i = 0; i < ChangeSchedule::kMaxPending; ++i) {
        ASSERT_EQ(rack_.Unplug(target, milliseconds(20)).status, OutcomeStatus::kOk) << i;
    }
    const ControlReply busy = rack_.Unplug(target, milliseconds(20));
    EXPECT_EQ(busy.status, OutcomeStatus::kFailed);
    EXPECT_EQ(busy.text, "1024 plugs and unplugs are waiting already; let one happen first");
}

TEST_F(RackScheduleTest, StoppingCancelsWhatWaitsAndRefusesMore) {
    const std::uint32_t plugged = Plug("LX-900GSM");
    Plug("LX-900GSM", milliseconds(100));
    ASSERT_EQ(rack_.Unplug(plugged, milliseconds(100)).status, OutcomeStatus::kOk);
    // Counts the waiting plug and the waiting unplug.
    EXPECT_EQ(rack_.Stop(), 2u);
    EXPECT_EQ(rack_.NextChangeDue(), std::nullopt);
    rack_.RunDueChanges(milliseconds(3'600'000));
    // Stopping cancels changes but pulls nothing out, so the unit already plugged remains even
    // when the time is far past the cancelled unplug.
    EXPECT_EQ(Listed(), (std::vector<std::uint32_t>{plugged}));
    std::uint32_t serial = 0;
    const ControlReply refused =
        rack_.Plug("LX-900GSM", std::nullopt, {}, serial, milliseconds(100));
    EXPECT_EQ(refused.status, OutcomeStatus::kFailed);
    EXPECT_EQ(refused.text, "the daemon is stopping");
    EXPECT_EQ(rack_.Stop(), 0u);
}

}  // namespace
}  // namespace vonnet::emu
