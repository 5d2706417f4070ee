// How rows keep what a list of many thousand repeats: table labels held once, references
// and character lists that take no allocation until a row needs its own.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/PropertyRows.h"

namespace vonnet {
namespace {

TEST(TableLabel, RowsLabelledByOneIdentifierShareOneText) {
    const auto group = MakeGroupRow(ids::kSerialLabel);
    const auto first = MakeReadOnlyRow(ids::kSerialLabel, "0A1B2C3D");
    const auto second = MakeReadOnlyRow(ids::kSerialLabel, "50520C2E");
    EXPECT_EQ(first->label(), LoadResString(ids::kSerialLabel));
    EXPECT_EQ(&first->label(), &second->label());
    EXPECT_EQ(&group->label(), &first->label());
    EXPECT_EQ(first->labelId(), ids::kSerialLabel);
    EXPECT_EQ(group->labelId(), ids::kSerialLabel);
    EXPECT_EQ(second->ValueText(), "50520C2E");
}

TEST(TableLabel, ReplacesARowsOwnLabel) {
    const auto row = MakeReadOnlyRow("自前のラベル", "v");
    const auto other = MakeReadOnlyRow("自前のラベル", "w");
    EXPECT_EQ(row->labelId(), 0);
    EXPECT_NE(&row->label(), &other->label());  // a text of its own is not shared
    row->SetTableLabel(ids::kModelLabel);
    EXPECT_EQ(row->label(), LoadResString(ids::kModelLabel));
    EXPECT_EQ(row->labelId(), ids::kModelLabel);
    EXPECT_EQ(other->label(), "自前のラベル");
}

TEST(RowSize, ATextRowStaysSmall) {
    if (sizeof(void*) != 8) {
        GTEST_SKIP() << "the bounds are those of a 64-bit build";
    }
    // A read-only list of 160,000 text rows: every 8 bytes a row takes is 1.3 MB. With the
    // allocator's header a text row takes 176 bytes.
    EXPECT_LE(sizeof(PUPGPString), 160u);
    EXPECT_LE(sizeof(PUPGPBase), 128u);
}

// One step of a row's life: the value set (or accepted), then what the row reports.
struct ReferenceStep {
    bool accept;  // AcceptValue instead of SetValue
    RowValue value;
    bool modified;
    RowValue reference;
};

struct ReferenceCase {
    const char* name;
    std::vector<ReferenceStep> steps;
};

class RowReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(RowReference, IsTheValueLastAcceptedWhatEverItsAlternative) {
    PUPGPString row("l", "");
    ASSERT_EQ(row.referenceValue(), RowValue{std::string()});
    std::size_t step = 0;
    for (const ReferenceStep& s : GetParam().steps) {
        SCOPED_TRACE(step++);
        if (s.accept) {
            row.AcceptValue(false);
        } else {
            row.SetValue(s.value);
        }
        EXPECT_EQ(row.modified(), s.modified);
        EXPECT_EQ(row.referenceValue(), s.reference);
    }
}

const RowValue kEmpty{std::string()};

INSTANTIATE_TEST_SUITE_P(
    Cases, RowReference,
    ::testing::Values(
        ReferenceCase{"TextAcceptedThenCleared",
                      {{false, RowValue{std::string("abc")}, true, kEmpty},
                       {true, {}, false, RowValue{std::string("abc")}},
                       {false, kEmpty, true, RowValue{std::string("abc")}},
                       {true, {}, false, kEmpty},
                       {false, RowValue{std::string("abc")}, true, kEmpty}}},
        // A zero of another width differs from the empty text, and 0 of one width from 0
        // of another.
        ReferenceCase{"ZerosOfOtherAlternatives",
                      {{false, RowValue{std::int8_t{0}}, true, kEmpty},
                       {true, {}, false, RowValue{std::int8_t{0}}},
                       {false, RowValue{std::uint32_t{0}}, true, RowValue{std::int8_t{0}}},
                       {false, RowValue{std::int8_t{0}}, false, RowValue{std::int8_t{0}}},
                       {false, kEmpty, true, RowValue{std::int8_t{0}}}}},
        ReferenceCase{"NumbersAcceptedInTurn",
                      {{false, RowValue{std::int16_t{-7}}, true, kEmpty},
                       {true, {}, false, RowValue{std::int16_t{-7}}},
                       {false, RowValue{std::int16_t{12}}, true, RowValue{std::int16_t{-7}}},
                       {true, {}, false, RowValue{std::int16_t{12}}},
                       {false, RowValue{std::int16_t{0}}, true, RowValue{std::int16_t{12}}},
                       {true, {}, false, RowValue{std::int16_t{0}}},
                       {false, RowValue{std::int16_t{-7}}, true, RowValue{std::int16_t{0}}}}}),
    [](const ::testing::TestParamInfo<ReferenceCase>& param) { return param.param.name; });

TEST(RowReference, ANumberRowStartsAtZeroAndUnmodified) {
    PUPGPNumber row("n", "");
    EXPECT_FALSE(row.modified());
    EXPECT_EQ(row.referenceValue(), RowValue{std::int32_t{0}});
    row.SetValue(RowValue{std::int32_t{5}});
    EXPECT_TRUE(row.modified());
    row.SetValue(RowValue{std::int32_t{0}});
    EXPECT_FALSE(row.modified());
}

TEST(RowCharsList, HoldsWhatWasSetAndIsEmptyAgainWhenCleared) {
    PUPGPString row("l", "");
    EXPECT_TRUE(row.forbiddenChars.empty());
    EXPECT_EQ(row.forbiddenChars.view(), "");
    row.forbiddenChars = "/:";
    row.trimChars = std::string(" ");
    EXPECT_FALSE(row.forbiddenChars.empty());
    EXPECT_EQ(row.forbiddenChars, "/:");
    EXPECT_EQ(row.trimChars, " ");
    std::ostringstream printed;
    printed << row.forbiddenChars;
    EXPECT_EQ(printed.str(), "/:");
    row.forbiddenChars = "";
    EXPECT_TRUE(row.forbiddenChars.empty());
    EXPECT_EQ(row.trimChars, " ");
}

}  // namespace
}  // namespace vonnet
