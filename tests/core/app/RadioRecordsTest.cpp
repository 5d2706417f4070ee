// The radio writes as records of the copy log: what was asked, what the group had, how it
// ended, and nothing for a remote change that found no base unit.
#include "core/app/RadioRecords.h"

#include <gtest/gtest.h>

namespace vonnet {
namespace {

// A fixed instant, counted in milliseconds, so that no result depends on the clock. The end lies
// 420 ms later, a little more than the 410 ms the single write takes in the first test.
const RecordTime kStart{std::chrono::milliseconds{1'800'000'000'000}};
const RecordTime kEnd = kStart + std::chrono::milliseconds{420};

// With exactly one changed group the record can carry a change of its own. The five numbers of the
// entry come out as group 2, channel 12 and band 5, then the previous channel 3 and band 1.
TEST(RadioRecords, OneGroupWrittenNamesTheGroupWithWhatItHad) {
    BaseChannelWrite write;
    // No model name is given with the write: the LX-900NW expected below has to come from the
    // serial number.
    write.serial = 0x509C1234;
    write.changes = {{2, 12, 5, 3, 1}};
    write.resultCode = 20000;
    write.milliseconds = 410;
    write.written = true;
    const CopyRecord record = BaseChannelRecord(write, RecordProgram::CommandLine, kStart, kEnd);
    EXPECT_EQ(record.kind, RecordKind::BaseChannel);
    EXPECT_EQ(record.outcome, RecordOutcome::Written);
    // ASSERT rather than EXPECT, because the next check dereferences the optional and must not run
    // when it is empty.
    ASSERT_TRUE(record.unit);
    EXPECT_EQ(record.unit->model, "LX-900NW");
    EXPECT_FALSE(record.history);
    EXPECT_FALSE(record.failure);
    const OrderedJson json = CopyRecordJson(record);
    EXPECT_EQ(json["kind"], "base-channel");
    EXPECT_EQ(json["change"]["group"], 2);
    EXPECT_EQ(json["change"]["channel"], 12);
    EXPECT_EQ(json["change"]["band"], 5);
    EXPECT_EQ(json["change"]["previous"]["channel"], 3);
    EXPECT_EQ(json["change"]["previous"]["band"], 1);
    ASSERT_EQ(json["steps"].size(), 1u);
    EXPECT_EQ(json["steps"][0]["command"], "WSETF");
    EXPECT_EQ(json["steps"][0]["result"], 20000);
    EXPECT_EQ(json["steps"][0]["milliseconds"], 410);
}

// Two groups leave the change empty even though both get the same values. The failure takes its
// code from resultCode, 20005, and its text unaltered, line break included.
TEST(RadioRecords, SeveralGroupsOrAFailureAreToldAsSuch) {
    BaseChannelWrite write;
    write.serial = 0x50A03A7C;
    write.changes = {{1, 4, 0, 3, 0}, {2, 4, 0, 3, 0}};
    write.resultCode = 20005;
    write.failure = "失敗\n( WSETF = 20005 )";
    const CopyRecord record = BaseChannelRecord(write, RecordProgram::Window, kStart, kEnd);
    EXPECT_EQ(record.outcome, RecordOutcome::Failed);
    EXPECT_FALSE(record.change) << "one change cannot name two groups";
    ASSERT_TRUE(record.failure);
    EXPECT_EQ(record.failure->code, 20005);
    EXPECT_EQ(record.failure->text, write.failure);
    EXPECT_EQ(CopyRecordJson(record)["program"], "vonnet");
}

// The list of attempts decides whether there is a record at all: an empty one gives none, so the
// result is an optional.
TEST(RadioRecords, ARemoteChangeIsRecordedByTheBaseUnitsItTried) {
    RemoteChannelWrite none{7, {}, false};
    EXPECT_FALSE(RemoteChannelRecord(none, RecordProgram::CommandLine, kStart, kEnd));

    // Both attempts are kept as steps, while the unit and the failure code expected below are
    // those of the second, 0x50520002 and -1.
    RemoteChannelWrite failed{7, {{0x509C0001, kRemoteReadFailed, 30}, {0x50520002, -1, 5}}, false};
    const auto record = RemoteChannelRecord(failed, RecordProgram::CommandLine, kStart, kEnd);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->kind, RecordKind::RemoteChannel);
    EXPECT_EQ(record->outcome, RecordOutcome::Failed);
    ASSERT_TRUE(record->unit);
    EXPECT_EQ(record->unit->serial, 0x50520002u);
    EXPECT_EQ(record->steps.size(), 2u);
    ASSERT_TRUE(record->failure);
    EXPECT_EQ(record->failure->code, -1);
    EXPECT_EQ(record->failure->text, RemoteAttemptFailedText(-1));
    ASSERT_TRUE(record->change);
    EXPECT_EQ(record->change->channel, 7);
    // A remote change has a channel, here 7, but names no group.
    EXPECT_FALSE(record->change->group);

    RemoteChannelWrite changed{7, {{0x509C0001, kRemoteChanged, 30}}, true};
    const auto written = RemoteChannelRecord(changed, RecordProgram::Window, kStart, kEnd);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->outcome, RecordOutcome::Written);
    EXPECT_FALSE(written->failure);
}

}  // namespace
}  // namespace vonnet
