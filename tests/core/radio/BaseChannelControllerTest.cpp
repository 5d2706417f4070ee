/*
 * Drives the controller of the base channel dialog against fake radio units, a scripted user
 * interface and a fake clock. A read fetches a unit's area over one link, parses the registration
 * table in it and builds a channel row and a BAND row per group. Typed text changes those rows,
 * and a write sends the table back if the same unit is presented again. Tests mostly go in that
 * order: add a unit, read, type, write, then compare the outcome, the dialog's logs and the bytes
 * left in the fake unit. The parameterised suites derive from the same fixture, so they share its
 * helpers, while a fresh set of fakes is built per test.
 */
#include "core/radio/BaseChannelController.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "FakeDialogUi.h"
#include "FakeRadioUnits.h"
#include "core/registration/Registration.h"
#include "core/text/Cp932.h"
#include "tests/core/registration/RegTestBlocks.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using dialogtest::Answer;
using dialogtest::AreaWith;
using dialogtest::FakeBaseChannelUi;
using dialogtest::FakeRadioUnits;
using dialogtest::Request;
using dialogtest::Scripted;
using test::Concat;
using test::GroupBlock;
using test::HeaderBlock;
using test::RemoteBlock;
using test::RepeaterBlock;
using test::SerialOfType;

// The type sits above the low 17 bits of the serial: 78 is 0x4E, and 0x4E shifted by 17 is
// 0x009C0000, so this is 009C0C2E, as the mismatch messages print it. The second serial differs
// from it in the number alone.
constexpr std::uint32_t kNW = SerialOfType(78, 0x0C2E);
constexpr std::uint32_t kOtherNW = SerialOfType(78, 0x0C2F);
constexpr std::uint32_t kGSM = SerialOfType(79, 0x0101);

// Where the group blocks of Table() start.
constexpr std::size_t kGroup0 = 12;
// The first group is followed by its repeater block of 14 bytes and its remote block of 48, so the
// second group starts at 12 + 32 + 14 + 48 = 106. That one has no units, which puts the third at
// 138. These offsets must be changed together with Table().
constexpr std::size_t kGroup1 = kGroup0 + 32 + 14 + 48;
constexpr std::size_t kGroup2 = kGroup1 + 32;

// Three groups: "A" with a repeater and a remote unit, channel 3 and byte 6 0x2B (BAND 3
// with other bits set); a group named in double-byte characters; "G3" at the top of both
// ranges with two remote units.
Bytes Table(std::uint32_t baseSerial) {
    // The first two arguments of GroupBlock are the numbers of repeater and remote blocks that
    // follow it, and the header's 3 is the number of groups. They have to agree with the blocks
    // listed here, or the table would not parse as intended.
    return Concat({HeaderBlock(0xFB, 3, baseSerial), GroupBlock(1, 1, "A", 3, 0x2B),
                   RepeaterBlock(1, SerialOfType(70, 1)), RemoteBlock(1, SerialOfType(92, 2)),
                   GroupBlock(0, 0, ToCp932("東京"), 10, 2), GroupBlock(0, 2, "G3", 25, 7),
                   RemoteBlock(1, SerialOfType(92, 3)), RemoteBlock(2, SerialOfType(96, 4), 0xF7)});
}

// Turning the table back into bytes lets a test compare all of it with Table() at once, so a
// change in an unexpected field shows up too.
Bytes Serialized(const RegInfoHeader& table) {
    Bytes bytes;
    SerializeRegistration(table, bytes);
    return bytes;
}

std::vector<std::string> OffsetsOf(const std::vector<Request>& requests) {
    std::vector<std::string> offsets;
    for (const Request& request : requests) {
        const auto found = request.entries.find("OFFSET");
        // A request without OFFSET gives "-" instead of being skipped, so the list keeps one entry
        // per request and an unexpected frame makes the comparison fail.
        offsets.push_back(found == request.entries.end() ? "-" : found->second);
    }
    return offsets;
}

class BaseChannelControllerTest : public ::testing::Test {
  protected:
    BaseChannelControllerTest() {
        // The Write button starts disabled, so a handler that switched everything on at its end,
        // instead of restoring the earlier states, would be noticed.
        ui_.enabled = {{BaseChannelControl::ReadButton, true},
                       {BaseChannelControl::WriteButton, false},
                       {BaseChannelControl::CloseButton, true}};
    }

    // Queues the serial that the next wait for a unit returns, then presses Read; 0 stands for a
    // cancelled wait. If a handler ends before it waits, the serial stays queued and the next
    // handler would get it.
    ReadOutcome ReadFrom(std::uint32_t serial) {
        ui_.units.push_back(serial);
        return controller_.OnRead();
    }
    WriteOutcome WriteTo(std::uint32_t serial) {
        ui_.units.push_back(serial);
        return controller_.OnWrite();
    }

    // The row is looked up anew on each call, because a successful read can replace the rows. The
    // at() call throws if the group index does not exist, as after reading a table without groups.
    PUPGPNumber& Channel(std::size_t group) { return *controller_.rows().at(group).channel; }
    PUPGPNumber& Band(std::size_t group) { return *controller_.rows().at(group).band; }

    void ExpectControlsRestoredAfter(std::size_t handlers) const {
        // One handler switches three controls off and then puts them back in reverse order.
        // Control 1011 goes back to false, since it was disabled before. A test that runs a read
        // and a write expects this sequence twice.
        std::vector<std::pair<int, bool>> once{{1010, false}, {1011, false}, {2, false},
                                               {2, true},     {1011, false}, {1010, true}};
        std::vector<std::pair<int, bool>> expected;
        for (std::size_t i = 0; i < handlers; ++i) {
            expected.insert(expected.end(), once.begin(), once.end());
        }
        EXPECT_EQ(ui_.controlLog, expected);
        EXPECT_EQ(ui_.enabledDuringModal, 0);
    }

    FakeRadioUnits units_;
    FakeBaseChannelUi ui_;
    test::FakeClock clock_;
    // The controller is constructed from the three members above, so it has to stay declared last.
    BaseChannelController controller_{ui_, units_.library, clock_};
};

TEST_F(BaseChannelControllerTest, ReadShowsOneGroupRowWithChannelAndBandPerGroup) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);

    EXPECT_EQ(ui_.waitCaptions, std::vector<std::string>{""});
    EXPECT_TRUE(ui_.messages.empty());
    const auto& top = controller_.grid().rows();
    ASSERT_EQ(top.size(), 3u);
    ASSERT_EQ(controller_.rows().size(), 3u);
    EXPECT_EQ(top[0]->label(), "グループ名(A)");
    EXPECT_EQ(top[1]->label(), "グループ名(東京)");
    EXPECT_EQ(top[2]->label(), "グループ名(G3)");
    // Only the first group has bits above the low three in byte 6: 0x2B is binary 101011, and
    // masking with 7 leaves 3. The values 2 and 7 of the other groups pass through unchanged.
    const std::vector<std::pair<std::int32_t, std::int32_t>> values{{3, 3}, {10, 2}, {25, 7}};
    for (std::size_t g = 0; g < 3; ++g) {
        const GroupRowEntry& entry = controller_.rows()[g];
        // The entries hold plain pointers to rows that belong to the grid, so both views must name
        // the same objects. Otherwise typing into an entry would not change what the dialog shows.
        EXPECT_EQ(entry.group, top[g].get());
        EXPECT_TRUE(entry.group->IsGroup());
        ASSERT_EQ(entry.group->subRows().size(), 2u);
        EXPECT_EQ(entry.group->subRows()[0].get(), entry.channel);
        EXPECT_EQ(entry.group->subRows()[1].get(), entry.band);
        EXPECT_EQ(entry.channel->label(), "周波数チャンネル");
        EXPECT_EQ(entry.band->label(), "BAND");
        EXPECT_EQ(entry.channel->description(), "");
        EXPECT_EQ(entry.channel->IntValue(), values[g].first);
        EXPECT_EQ(entry.band->IntValue(), values[g].second) << "the low three bits of byte 6";
        EXPECT_FALSE(entry.channel->modified());
        EXPECT_FALSE(entry.band->modified());
        EXPECT_TRUE(entry.channel->spinEnabled());
        EXPECT_EQ(entry.channel->minimum(), 0);
        EXPECT_EQ(entry.channel->maximum(), 25);
        EXPECT_EQ(entry.band->minimum(), 0);
        EXPECT_EQ(entry.band->maximum(), 7);
    }
    EXPECT_FALSE(controller_.AnyRowModified());
    EXPECT_FALSE(controller_.unitWantsSave());

    const auto reads = units_.Unit(kNW).Of("RSETF");
    // Four reads of 2048 bytes cover 8192 bytes, far more than the table fills. The table's own
    // length therefore does not shorten the read, and one link serves all four requests.
    EXPECT_EQ(OffsetsOf(reads), (std::vector<std::string>{"0", "2048", "4096", "6144"}));
    for (const Request& read : reads) {
        EXPECT_EQ(read.entries.at("SIZE"), "2048");
    }
    EXPECT_EQ(Serialized(controller_.table()), Table(kNW));
    EXPECT_TRUE(units_.AllLinksClosed());
    EXPECT_EQ(units_.Opens(kNW), 1);
    ExpectControlsRestoredAfter(1);
}

TEST_F(BaseChannelControllerTest, WriteChangesOnlyBytesFiveAndSixOfTheGroups) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    // One group gets a new channel and another a new BAND, so the test can tell the two bytes
    // apart and see that the untouched value of each group survives.
    EnterRowText(Channel(1), "12");
    EnterRowText(Band(2), "5");
    ASSERT_TRUE(controller_.AnyRowModified());

    ASSERT_EQ(WriteTo(kNW), WriteOutcome::Written);

    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text, "書き込みを行います。\nよろしいですか？");
    EXPECT_EQ(ui_.questions[0].caption, "Vonnet");
    EXPECT_EQ(ui_.waitCaptions, (std::vector<std::string>{"", ""}));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "成功");
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Plain);

    // Group 0 was not touched, yet its byte 6 goes back whole: 0x2B becomes BAND 3 alone.
    Bytes expected = AreaWith(Table(kNW));
    expected[kGroup0 + 6] = 0x03;
    expected[kGroup1 + 5] = 12;
    expected[kGroup2 + 6] = 5;
    // The whole area is compared, including what lies behind the table, so a stray write outside
    // the three expected bytes would fail here.
    EXPECT_EQ(units_.Unit(kNW).area, expected);

    const auto writes = units_.Unit(kNW).Of("WSETF");
    const std::size_t length = Table(kNW).size();
    std::vector<std::string> offsets;
    // Works out one offset per started 512 bytes. The table is shorter than that, so the list is
    // just "0", but it would grow with Table().
    for (std::size_t at = 0; at < length; at += 512) {
        offsets.push_back(std::to_string(at));
    }
    EXPECT_EQ(OffsetsOf(writes), offsets);
    for (const Request& write : writes) {
        EXPECT_FALSE(write.entries.contains("SAVE"));
        EXPECT_LE(write.entries.at("DATA").size(), 512u);
    }

    // The table is the one written, and the rows start afresh from it.
    EXPECT_EQ(Serialized(controller_.table()),
              Bytes(expected.begin(), expected.begin() + static_cast<long>(length)));
    EXPECT_EQ(GetBaseSerial(controller_.table()), kNW);
    EXPECT_FALSE(controller_.AnyRowModified());
    EXPECT_EQ(Channel(1).IntValue(), 12);
    EXPECT_EQ(Band(0).IntValue(), 3);
    EXPECT_TRUE(units_.AllLinksClosed());
    // The read and the write open one link each, and both are closed again by now.
    EXPECT_EQ(units_.Opens(kNW), 2);
    ExpectControlsRestoredAfter(2);

    // What was sent, for the write's record: the two groups changed, with what they had.
    ASSERT_TRUE(controller_.lastWrite());
    const BaseChannelWrite& write = *controller_.lastWrite();
    EXPECT_EQ(write.serial, kNW);
    EXPECT_TRUE(write.written);
    EXPECT_EQ(write.resultCode, 20000);
    EXPECT_EQ(write.failure, "");
    const Bytes before = AreaWith(Table(kNW));
    // Changes are counted by what was typed. Group 0 is missing from the record although its byte
    // 6 went from 0x2B to 0x03, because its BAND value stayed 3.
    ASSERT_EQ(write.changes.size(), 2u);
    // The record numbers groups from 1, so index 1 in the rows is group 2 here.
    EXPECT_EQ(write.changes[0].group, 2);
    EXPECT_EQ(write.changes[0].channel, 12);
    EXPECT_EQ(write.changes[0].previousChannel, before[kGroup1 + 5]);
    // A change carries both values even if one was edited: for this group the channel goes from 10
    // to 12 while the BAND is still 2.
    EXPECT_EQ(write.changes[0].band, before[kGroup1 + 6] & 0x07);
    EXPECT_EQ(write.changes[1].group, 3);
    EXPECT_EQ(write.changes[1].band, 5);
    EXPECT_EQ(write.changes[1].previousBand, before[kGroup2 + 6] & 0x07);
}

class WithSaveTest : public BaseChannelControllerTest,
                     public ::testing::WithParamInterface<bool> {};

TEST_P(WithSaveTest, WriteFramesTheChunksWithSaveOnlyForAUnitThatAnsweredSave) {
    const bool saveKey = GetParam();
    units_.Add(kNW, AreaWith(Table(kNW))).saveKey = saveKey;
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EXPECT_EQ(controller_.unitWantsSave(), saveKey);
    EnterRowText(Channel(0), "4");
    ASSERT_EQ(WriteTo(kNW), WriteOutcome::Written);

    const auto writes = units_.Unit(kNW).Of("WSETF");
    // The table fits in one chunk.
    ASSERT_EQ(writes.size(), saveKey ? 3u : 1u);
    const std::string length = std::to_string(Table(kNW).size());
    if (saveKey) {
        EXPECT_EQ(writes.front().entries, (ParamMap{{"SAVE", "0"}}));
        EXPECT_EQ(writes.back().entries, (ParamMap{{"SAVE", length}}));
    } else {
        for (const Request& write : writes) {
            EXPECT_FALSE(write.entries.contains("SAVE"));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SaveKey, WithSaveTest, ::testing::Bool());

// The switch follows the latest successful read. If it stayed on from the first unit, the second
// would be sent SAVE frames although its answers had none.
TEST_F(BaseChannelControllerTest, AReadFromAUnitWithoutSaveTurnsWithSaveOff) {
    units_.Add(kNW, AreaWith(Table(kNW))).saveKey = true;
    units_.Add(kOtherNW, AreaWith(Table(kOtherNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    ASSERT_TRUE(controller_.unitWantsSave());
    ASSERT_EQ(ReadFrom(kOtherNW), ReadOutcome::Read);
    EXPECT_FALSE(controller_.unitWantsSave());
    EnterRowText(Channel(0), "4");
    ASSERT_EQ(WriteTo(kOtherNW), WriteOutcome::Written);
    for (const Request& write : units_.Unit(kOtherNW).Of("WSETF")) {
        EXPECT_FALSE(write.entries.contains("SAVE"));
    }
}

TEST_F(BaseChannelControllerTest, WriteDoesNothingBeforeAReadOrWithoutAChangedRow) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::NothingModified);
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    // The refused write above ended before waiting and left its serial in the queue, so it is
    // dropped before the next attempt.
    ui_.units.clear();
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::NothingModified);
    // A value typed and typed back is the value the row was given.
    EnterRowText(Band(0), "6");
    EnterRowText(Band(0), "3");
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::NothingModified);

    // The check for changed rows comes first, before the question and before the wait, so the user
    // is not asked to confirm a write with nothing in it.
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_EQ(ui_.waitCaptions.size(), 1u) << "only the read waited";
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(units_.Unit(kNW).Of("WSETF").empty());
}

TEST_F(BaseChannelControllerTest, AnswerOtherThanYesWritesNothing) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EnterRowText(Channel(0), "9");
    // The question comes before the wait for the unit. After No there is just the read's one wait,
    // and the typed 9 stays in its row, still marked as changed.
    ui_.answerYes = false;
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::Declined);
    EXPECT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.waitCaptions.size(), 1u) << "no wait after No";
    EXPECT_TRUE(units_.Unit(kNW).Of("WSETF").empty());
    EXPECT_TRUE(Channel(0).modified());
}

struct MismatchCase {
    const char* name;
    std::uint32_t writeSerial;
    const char* text;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay in the same
// one. Without it a failing case would be printed as raw bytes.
void PrintTo(const MismatchCase& c, std::ostream* os) {
    *os << c.name;
}

class MismatchTest : public BaseChannelControllerTest,
                     public ::testing::WithParamInterface<MismatchCase> {};

TEST_P(MismatchTest, AnotherUnitAtWriteTimeIsRefusedAndNothingIsWritten) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    units_.Add(kOtherNW, AreaWith(Table(kOtherNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EnterRowText(Channel(0), "9");
    // Forgets the calls made by the read, so that the empty call list checked below speaks for the
    // write alone.
    units_.library.ClearCalls();

    // A cancelled wait gives serial 0, which a write treats as another unit and reports as
    // 00000000. A read with the same serial ends silently with NoUnit.
    EXPECT_EQ(WriteTo(GetParam().writeSerial), WriteOutcome::OtherUnit);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, GetParam().text);
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(units_.library.Calls().empty()) << "no link opened to either unit";
    EXPECT_TRUE(units_.Unit(kNW).Of("WSETF").empty());
    EXPECT_TRUE(units_.Unit(kOtherNW).requests.empty());
    EXPECT_TRUE(Channel(0).modified()) << "the change is kept for another try";
}

INSTANTIATE_TEST_SUITE_P(
    Units, MismatchTest,
    ::testing::Values(MismatchCase{"OtherUnit", kOtherNW,
                                   "機器が違います。\n読み込み時(009C0C2E)\n書き込み時(009C0C2F)"},
                      MismatchCase{"WaitCancelled", 0,
                                   "機器が違います。\n読み込み時(009C0C2E)\n書き込み時(00000000)"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(BaseChannelControllerTest, FailedWriteKeepsTableAndChangedRows) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EnterRowText(Channel(2), "1");
    // Keeps the address of the row, so the check after the failure shows that it is the same
    // object and not a rebuilt row with an equal value.
    PUPGPNumber* const changedRow = &Channel(2);
    // The unit answers with the codes 2 and 5, which the message joins into one number: 2 * 10000
    // + 5 = 20005. A successful write gives 20000 in the same way.
    units_.Unit(kNW).scripts["WSETF"].push_back(Answer(2, 5));

    EXPECT_EQ(WriteTo(kNW), WriteOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "失敗\n( WSETF = 20005 )");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_EQ(Serialized(controller_.table()), Table(kNW));
    EXPECT_EQ(&Channel(2), changedRow) << "rows not rebuilt";
    EXPECT_EQ(Channel(2).IntValue(), 1);
    EXPECT_TRUE(controller_.AnyRowModified());
    EXPECT_TRUE(units_.AllLinksClosed());
    ASSERT_TRUE(controller_.lastWrite());
    EXPECT_FALSE(controller_.lastWrite()->written);
    EXPECT_EQ(controller_.lastWrite()->resultCode, 20005);
    EXPECT_EQ(controller_.lastWrite()->failure, "失敗\n( WSETF = 20005 )");
    // A write that ends before sending leaves no record of a write.
    ui_.answerYes = false;
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::Declined);
    // The record of the failed write is gone, although this attempt stopped at the question. A
    // caller can therefore take a present record as belonging to the latest write.
    EXPECT_FALSE(controller_.lastWrite());
}

TEST_F(BaseChannelControllerTest, WriteWhoseLinkDoesNotOpenShowsTheOpenError) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EnterRowText(Channel(2), "1");
    // Three failed opens are queued for this one write. The error is -22, and the message shows it
    // as 1000 + 22 = 1022.
    units_.library.QueueOpenResults({kCommUsbOpenError, kCommUsbOpenError, kCommUsbOpenError});
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::Failed);
    EXPECT_EQ(ui_.Texts(), std::vector<std::string>{"USBオープンエラー(1022)"});
    EXPECT_TRUE(units_.Unit(kNW).Of("WSETF").empty());
    EXPECT_TRUE(Channel(2).modified());
}

// A read that fails in any way after a good one: its message, and the dialog as it was.
struct ReadFailureCase {
    const char* name;
    // A plain function pointer, so the cases can pass lambdas as long as they capture nothing. It
    // runs after the first read has succeeded and sets up how the second one fails.
    void (*arrange)(FakeRadioUnits& units, dialogtest::FakeBaseUnit& unit);
    const char* text;
};

class ReadFailureTest : public BaseChannelControllerTest,
                        public ::testing::WithParamInterface<ReadFailureCase> {};

TEST_P(ReadFailureTest, ShowsItsTextAndKeepsTableRowsAndSaveSwitch) {
    dialogtest::FakeBaseUnit& unit = units_.Add(kNW, AreaWith(Table(kNW)));
    unit.saveKey = true;
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EnterRowText(Channel(1), "20");
    // This is a copy of the entries, so the row pointers can still be compared if the controller
    // replaces its own list.
    const std::vector<GroupRowEntry> rowsBefore = controller_.rows();

    unit.saveKey = false;  // a read that got through would turn withSave off
    GetParam().arrange(units_, unit);
    EXPECT_EQ(ReadFrom(kNW), ReadOutcome::Failed);

    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, GetParam().text);
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_EQ(Serialized(controller_.table()), Table(kNW));
    ASSERT_EQ(controller_.rows().size(), rowsBefore.size());
    EXPECT_EQ(controller_.rows()[1].channel, rowsBefore[1].channel);
    // The typed 20 has to survive: a failed read must not replace the table, the rows or the SAVE
    // switch, or the user would lose edits without getting new data.
    EXPECT_EQ(Channel(1).IntValue(), 20);
    EXPECT_TRUE(controller_.AnyRowModified());
    EXPECT_TRUE(controller_.unitWantsSave());
    EXPECT_TRUE(units_.AllLinksClosed());
}

INSTANTIATE_TEST_SUITE_P(
    Failures, ReadFailureTest,
    ::testing::Values(ReadFailureCase{"LinkNotOpened",
                                      [](FakeRadioUnits& units, dialogtest::FakeBaseUnit&) {
                                          units.library.QueueOpenResults({kCommUsbOpenError,
                                                                          kCommUsbOpenError,
                                                                          kCommUsbOpenError});
                                      },
                                      "USBオープンエラー(1022)"},
                      ReadFailureCase{"Refused",
                                      [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                                          unit.scripts["RSETF"].push_back(Answer(2, 5));
                                      },
                                      "失敗\n( RSETF = 20005 )"},
                      ReadFailureCase{"ReceiveTimeout",
                                      [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                                          Scripted timeout;
                                          // Here the failure comes from the link and not from the
                                          // unit's answer, so the number is 1000 + 28 = 1028 for
                                          // the library's -28.
                                          timeout.receiveFailure = kCommReceiveTimeout;
                                          unit.scripts["RSETF"].push_back(timeout);
                                      },
                                      "失敗\n( RSETF = 1028 )"},
                      ReadFailureCase{"GroupOfWrongKind",
                                      [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                                          // Changes one byte inside the first group block, at 12 +
                                          // 2 = 14. The transfer itself succeeds and parsing
                                          // fails, so the message has a code but does not name
                                          // RSETF.
                                          unit.area[kGroup0 + 2] = 0xFD;
                                      },
                                      "失敗しました。(9021)"},
                      ReadFailureCase{"TableCutShort",
                                      [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                                          unit.area = AreaWith(HeaderBlock(0xFB, 1, kNW, 8191));
                                      },
                                      "失敗しました。(9002)"},
                      ReadFailureCase{"AnswerWithoutData",
                                      [](FakeRadioUnits&, dialogtest::FakeBaseUnit& unit) {
                                          // The unit still answers, but without DATA. This ends
                                          // with the same 9002 as a table that is cut short.
                                          unit.dropData = true;
                                      },
                                      "失敗しました。(9002)"}),
    [](const auto& test) { return std::string(test.param.name); });

struct TypeCase {
    unsigned type;
    bool supported;
};

void PrintTo(const TypeCase& c, std::ostream* os) {
    *os << "type " << c.type;
}

class SupportedTypeTest : public BaseChannelControllerTest,
                          public ::testing::WithParamInterface<TypeCase> {};

TEST_P(SupportedTypeTest, OnlyTheBaseUnitModelsAreSupported) {
    const std::uint32_t serial = SerialOfType(GetParam().type, 0x0042);
    EXPECT_EQ(controller_.IsSupportedBaseUnit(serial), GetParam().supported);
    // The check reports a refusal itself, so a caller needs no message of its own. For a supported
    // type it must stay silent.
    if (GetParam().supported) {
        EXPECT_TRUE(ui_.messages.empty());
    } else {
        // Eight hex digits and the terminating zero make nine characters.
        char hex[9];
        std::snprintf(hex, sizeof hex, "%08X", serial);
        ASSERT_EQ(ui_.messages.size(), 1u);
        EXPECT_EQ(ui_.messages[0].text, std::string("この機器(") + hex + ")には対応していません。");
        EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
        EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    }
}

// Type 77 lies directly below the supported run from 78 to 81, so a range that starts one too low
// would fail here.
INSTANTIATE_TEST_SUITE_P(Types, SupportedTypeTest,
                         ::testing::Values(TypeCase{41, true}, TypeCase{42, true},
                                           TypeCase{78, true}, TypeCase{79, true},
                                           TypeCase{80, true}, TypeCase{81, true},
                                           TypeCase{77, false}, TypeCase{92, false},
                                           TypeCase{1, false}, TypeCase{127, false}));

TEST_F(BaseChannelControllerTest, CancelledWaitEndsTheReadSilently) {
    // Serial 0 is refused without the message that other unsupported serials get, because a
    // cancelled wait is no error to the user.
    EXPECT_FALSE(controller_.IsSupportedBaseUnit(0));
    EXPECT_EQ(ReadFrom(0), ReadOutcome::NoUnit);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(units_.library.Calls().empty());
}

TEST_F(BaseChannelControllerTest, UnsupportedUnitIsNotRead) {
    const std::uint32_t lx900c = SerialOfType(77, 5);
    // The unit is present and would answer a read, so the empty request list shows that the type
    // is checked before anything is sent.
    units_.Add(lx900c, AreaWith(Table(lx900c)));
    EXPECT_EQ(ReadFrom(lx900c), ReadOutcome::Unsupported);
    EXPECT_TRUE(units_.Unit(lx900c).requests.empty());
    EXPECT_TRUE(controller_.grid().rows().empty());
}

TEST_F(BaseChannelControllerTest, GsmUnitIsReadAndWritten) {
    units_.Add(kGSM, AreaWith(Table(kGSM)));
    ASSERT_EQ(ReadFrom(kGSM), ReadOutcome::Read);
    // Zero is the lowest channel and a real value: the row counts as changed from 3, and byte 5 of
    // the group becomes 0.
    EnterRowText(Channel(0), "0");
    EXPECT_EQ(WriteTo(kGSM), WriteOutcome::Written);
    EXPECT_EQ(units_.Unit(kGSM).area[kGroup0 + 5], 0);
}

struct EmptyTableCase {
    const char* name;
    std::uint8_t kind;
    std::uint8_t groupCount;
};

void PrintTo(const EmptyTableCase& c, std::ostream* os) {
    *os << c.name;
}

class EmptyTableTest : public BaseChannelControllerTest,
                       public ::testing::WithParamInterface<EmptyTableCase> {};

TEST_P(EmptyTableTest, TableWithoutGroupsShowsAnEmptyGridAndWritesNothing) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    ASSERT_EQ(controller_.grid().rows().size(), 3u);
    // The first read and this edit give the second read something to clear away. A changed row
    // left over from the old table would let the write go ahead.
    EnterRowText(Channel(0), "9");

    units_.Unit(kNW).area = AreaWith(HeaderBlock(GetParam().kind, GetParam().groupCount, kNW));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    EXPECT_TRUE(controller_.grid().rows().empty());
    EXPECT_TRUE(controller_.rows().empty());
    EXPECT_FALSE(controller_.AnyRowModified());
    EXPECT_EQ(WriteTo(kNW), WriteOutcome::NothingModified);
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(units_.Unit(kNW).Of("WSETF").empty());
}

// The second case announces two groups but has kind 0. It is read as a table without groups, and
// its count causes no error.
INSTANTIATE_TEST_SUITE_P(Tables, EmptyTableTest,
                         ::testing::Values(EmptyTableCase{"NoGroups", 0xFB, 0},
                                           EmptyTableCase{"KindNone", 0, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

struct TypedCase {
    const char* typed;
    bool band;
    std::int32_t value;
};

void PrintTo(const TypedCase& c, std::ostream* os) {
    *os << (c.band ? "BAND \"" : "channel \"") << c.typed << "\"";
}

class EnterRowTextTest : public BaseChannelControllerTest,
                         public ::testing::WithParamInterface<TypedCase> {};

TEST_P(EnterRowTextTest, TypedValuesAreClampedAsTheRowsClampThem) {
    units_.Add(kNW, AreaWith(Table(kNW)));
    ASSERT_EQ(ReadFrom(kNW), ReadOutcome::Read);
    // Group 1 starts with channel 10 and BAND 2. None of the expected results equals its starting
    // value, so a row that ignored the text would fail.
    PUPGPNumber& row = GetParam().band ? Band(1) : Channel(1);
    EnterRowText(row, GetParam().typed);
    EXPECT_EQ(row.IntValue(), GetParam().value);
}

// Channels are limited to 0 to 25 and BAND to 0 to 7, so 30 becomes 25 and 9 becomes 7. Empty text
// counts as 0, "4x" keeps its leading 4, and a number too large for 32 bits ends at the maximum
// instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Typed, EnterRowTextTest,
                         ::testing::Values(TypedCase{"30", false, 25}, TypedCase{"25", false, 25},
                                           TypedCase{"7", false, 7}, TypedCase{"", false, 0},
                                           TypedCase{"-4", false, 0}, TypedCase{"9", true, 7},
                                           TypedCase{"99999999999", true, 7},
                                           TypedCase{"4x", true, 4}));

}  // namespace
}  // namespace vonnet
