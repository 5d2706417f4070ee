/*
 * Checks the adapters that read fields out of raw registration records. The base RegAdapter gives
 * bounds-checked bytes, words and bits, and the model classes put the name and the alarm judgement
 * time on top at their own offsets. A field that the record does not wholly hold comes back as
 * nullopt, or as a shorter or empty text. An adapter made from a record alone is a view on the
 * caller's bytes, while the OwnCopy form keeps its own.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "core/grid/RegRemoteAdapterLX911.h"
#include "core/grid/RegRemoteAdapterLX915.h"
#include "core/grid/RegRemoteAdapterLX934.h"
#include "core/text/Cp932.h"

namespace vonnet {
namespace {

enum class Model { LX911, LX913, LX915, LX934, LX936 };

// The adapter is built as a view, so the bytes behind the record must outlive it.
std::unique_ptr<RegAdapter> MakeAdapter(Model model, ByteView record) {
    switch (model) {
        case Model::LX911:
            return std::make_unique<RegRemoteAdapterLX911>(record);
        case Model::LX913:
            return std::make_unique<RegRemoteAdapterLX913>(record);
        case Model::LX915:
            return std::make_unique<RegRemoteAdapterLX915>(record);
        case Model::LX934:
            return std::make_unique<RegRemoteAdapterLX934>(record);
        case Model::LX936:
            return std::make_unique<RegRemoteAdapterLX936>(record);
    }
    return nullptr;
}

struct JudgementCase {
    Model model;
    std::size_t offset;
    std::uint8_t byte;
    int seconds;
};

class JudgementTest : public ::testing::TestWithParam<JudgementCase> {};

TEST_P(JudgementTest, ReadsTheModelsByte) {
    const JudgementCase& c = GetParam();
    Bytes record(64, 0);
    record[c.offset] = c.byte;
    // The byte counts minutes, with 0 standing for 30 seconds. On the LX-915 a set bit 7 makes the
    // low seven bits seconds: 0x85 is 5 seconds there but 133 minutes on the LX-911. 0x80 is
    // therefore 0 seconds and does not fall under the 30 second rule.
    EXPECT_EQ(MakeAdapter(c.model, record)->JudgementSeconds(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, JudgementTest,
    ::testing::Values(
        JudgementCase{Model::LX911, 14, 0, 30}, JudgementCase{Model::LX911, 14, 5, 300},
        // Bit 7 means seconds to the LX-915 alone.
        JudgementCase{Model::LX911, 14, 0x85, 0x85 * 60},
        JudgementCase{Model::LX913, 14, 0x85, 0x85 * 60}, JudgementCase{Model::LX913, 14, 15, 900},
        JudgementCase{Model::LX915, 14, 0x85, 5}, JudgementCase{Model::LX915, 14, 0x05, 300},
        JudgementCase{Model::LX915, 14, 0, 30}, JudgementCase{Model::LX915, 14, 0x80, 0},
        JudgementCase{Model::LX915, 14, 0xFF, 127}, JudgementCase{Model::LX915, 14, 0x7F, 127 * 60},
        JudgementCase{Model::LX934, 24, 0, 30}, JudgementCase{Model::LX934, 24, 2, 120},
        JudgementCase{Model::LX936, 24, 0, 30}, JudgementCase{Model::LX936, 24, 255, 15300}));

TEST(RegAdapter, JudgementIsAbsentPastTheRecordsEnd) {
    const Bytes shortRecord(14, 5);  // ends right before byte 14
    EXPECT_EQ(RegRemoteAdapterLX911(shortRecord).JudgementSeconds(), std::nullopt);
    EXPECT_EQ(RegRemoteAdapterLX915(shortRecord).JudgementSeconds(), std::nullopt);
    const Bytes lx934Short(24, 5);
    EXPECT_EQ(RegRemoteAdapterLX934(lx934Short).JudgementSeconds(), std::nullopt);
    // The base class knows no judgement byte, so it has no answer even for a long record.
    EXPECT_EQ(RegAdapter(Bytes(64, 1)).JudgementSeconds(), std::nullopt);
}

TEST(RegAdapter, FieldsAreAbsentWhenNotWhollyHeld) {
    const Bytes record = {0x0A, 0x00, 0xFE, 0x34, 0x12};
    const RegAdapter view(record);
    EXPECT_EQ(view.length(), 5u);
    EXPECT_FALSE(view.owned());
    EXPECT_EQ(view.Byte(4), 0x12);
    EXPECT_EQ(view.Byte(5), std::nullopt);
    // Words are low byte first: 0x34 at 3 and 0x12 at 4 give 0x1234. Word(4) would need byte 5,
    // which is one past the end.
    EXPECT_EQ(view.Word(3), 0x1234);
    EXPECT_EQ(view.Word(4), std::nullopt);
    // Adding 1 to this offset wraps round to 0, so a check of the second byte's offset alone would
    // wrongly pass.
    EXPECT_EQ(view.Word(SIZE_MAX), std::nullopt);
    EXPECT_EQ(view.Bit(3, 0x04), true);
    EXPECT_EQ(view.Bit(3, 0x01), false);
    EXPECT_EQ(view.Bit(9, 0x01), std::nullopt);
    EXPECT_EQ(RegAdapter(ByteView{}).Byte(0), std::nullopt);
}

TEST(RegAdapter, TextsStopAtZeroAndAtTheRecordsEnd) {
    // The LX-911 name field is bytes 16 to 23. It needs no closing zero when full, and a 19-byte
    // record leaves three bytes of it.
    Bytes record(24, 0);
    const std::string name = ToCp932("東側");  // 4 bytes
    std::copy(name.begin(), name.end(), record.begin() + 16);
    EXPECT_EQ(RegRemoteAdapterLX911(record).Name(), "東側");

    Bytes full(24, 'A');
    EXPECT_EQ(RegRemoteAdapterLX911(full).Name(), "AAAAAAAA");  // all eight bytes
    const Bytes cut(19, 'B');
    EXPECT_EQ(RegRemoteAdapterLX911(cut).Name(), "BBB");
    EXPECT_EQ(RegRemoteAdapterLX911(Bytes(16, 'C')).Name(), "");

    Bytes lx934(64, 0);
    lx934[12] = 'W';
    lx934[13] = 'X';
    lx934[16] = 'Z';  // the LX-911 name field, not read here
    EXPECT_EQ(RegRemoteAdapterLX934(lx934).Name(), "WX");
    EXPECT_EQ(RegRemoteAdapterLX936(lx934).Name(), "WX");
}

TEST(RegAdapter, AnOwningViewKeepsItsOwnCopy) {
    Bytes record(20, 0);
    record[14] = 3;
    const RegRemoteAdapterLX911 view(RegAdapter::OwnCopy{}, record);
    // Overwrites the bytes before letting go of them. A view still pointing at the old memory
    // would then read 0xFF, or 15300 seconds, instead of the 180 from the copied 3.
    record.assign(record.size(), 0xFF);
    record.clear();
    record.shrink_to_fit();
    EXPECT_TRUE(view.owned());
    EXPECT_EQ(view.length(), 20u);
    EXPECT_EQ(view.JudgementSeconds(), 180);
}

}  // namespace
}  // namespace vonnet
