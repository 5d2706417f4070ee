/*
 * Checks the type behind code 333, whose raw count is a full 32 bits wide. The fixture holds it
 * under two references: through the base, where the 16-bit calls must throw, and through the
 * 32-bit class, where the range and conversions live. A caller holding only the base must
 * therefore look at the raw size, or cast, before asking for a value.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "core/channels/ChannelTypeRegistry.h"
#include "core/channels/VxChTypePrimitiveFamily.h"

namespace vonnet {
namespace {

constexpr std::uint32_t kAllBits = 0xFFFFFFFFu;

class ChannelCumulativeCountTest : public testing::Test {
  protected:
    const VxChTypeBase& type = ChannelTypeFor(333);
    // Casting a reference throws std::bad_cast if the registry hands out an unrelated class, so no
    // test body runs on a wrong type. It must stay declared after type, which initialises it.
    const VxChTypePrimitiveUINT32& count = dynamic_cast<const VxChTypePrimitiveUINT32&>(type);
};

void ExpectRefused(const std::function<void()>& call, const char* slot) {
    try {
        call();
        ADD_FAILURE() << slot << " answered";
    } catch (const std::runtime_error& error) {
        // The message is compared byte for byte; an exception of another type would escape this
        // handler and fail the test.
        EXPECT_STREQ(error.what(), "使用禁止") << slot;
    }
}

TEST_F(ChannelCumulativeCountTest, RefusesEverySixteenBitOperation) {
    std::string text = "kept";
    ExpectRefused([&] { type.IsInvalid(0); }, "IsInvalid");
    ExpectRefused([&] { type.InvalidBytes(); }, "InvalidBytes");
    ExpectRefused([&] { type.RawMax(); }, "RawMax");
    ExpectRefused([&] { type.RawMin(); }, "RawMin");
    ExpectRefused([&] { type.StepUp(1); }, "StepUp");
    ExpectRefused([&] { type.StepDown(1); }, "StepDown");
    ExpectRefused([&] { type.ToInteger(1); }, "ToInteger");
    ExpectRefused([&] { type.FromInteger(1); }, "FromInteger");
    ExpectRefused([&] { type.ToReal(1); }, "ToReal");
    ExpectRefused([&] { type.FromReal(1.0); }, "FromReal");
    ExpectRefused([&] { type.Format(1, true, text); }, "Format");
    // The throw must come before the output string is touched.
    EXPECT_EQ(text, "kept");
    ExpectRefused([] { FormatChannelValue(589, 5); }, "FormatChannelValue");
}

TEST_F(ChannelCumulativeCountTest, AnswersWhatNeedsNoValue) {
    EXPECT_TRUE(type.IsUsable());
    EXPECT_EQ(type.RawSize(), 4);
}

TEST_F(ChannelCumulativeCountTest, ThirtyTwoBitRange) {
    EXPECT_EQ(count.RawMax32(), kAllBits);
    EXPECT_EQ(count.RawMin32(), 0u);
    EXPECT_EQ(count.StepUp32(5), 6u);
    EXPECT_EQ(count.StepUp32(0xFFFFu), 0x10000u);
    EXPECT_EQ(count.StepUp32(kAllBits - 1), kAllBits);
    // At the top the count stays put; plain unsigned addition would wrap to 0.
    EXPECT_EQ(count.StepUp32(kAllBits), kAllBits);
    EXPECT_EQ(count.StepDown32(5), 4u);
    EXPECT_EQ(count.StepDown32(1), 0u);
    EXPECT_EQ(count.StepDown32(0), 0u);
}

TEST_F(ChannelCumulativeCountTest, ThirtyTwoBitValues) {
    for (const std::uint32_t raw : {0u, 1u, 0x10000u, 0x89ABCDEFu, kAllBits}) {
        EXPECT_EQ(count.ToInteger32(raw), raw);
        EXPECT_EQ(count.FromInteger32(raw), raw);
        EXPECT_DOUBLE_EQ(count.ToReal32(raw), static_cast<double>(raw));
        EXPECT_EQ(count.FromReal32(count.ToReal32(raw)), raw);
    }
}

TEST_F(ChannelCumulativeCountTest, FromRealFloorsAfterATenthAndStaysInRange) {
    // 41.95 + 0.1 = 42.05 floors to 42, while 41.85 + 0.1 = 41.95 floors to 41.
    EXPECT_EQ(count.FromReal32(41.95), 42u);
    EXPECT_EQ(count.FromReal32(41.85), 41u);
    EXPECT_EQ(count.FromReal32(-3.0), 0u);
    EXPECT_EQ(count.FromReal32(5e9), kAllBits);
    EXPECT_EQ(count.FromReal32(std::numeric_limits<double>::quiet_NaN()), 0u);
}

}  // namespace
}  // namespace vonnet
