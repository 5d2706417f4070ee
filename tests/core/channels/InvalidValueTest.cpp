/*
 * Checks which raws each channel type treats as missing, and which bytes it gives to mark one.
 * These are separate answers: InvalidBytes names a single code, while IsInvalid may accept several
 * raws or a whole range. Raws listed as missing must also format as ----, which ties the check to
 * the displayed text.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

#include "core/channels/ChannelTypeRegistry.h"
#include "core/text/Bytes.h"

namespace vonnet {
namespace {

struct InvalidCase {
    std::int32_t code;
    // Empty for a type that has no missing value; its missing list is then empty too.
    Bytes invalidBytes;
    std::vector<std::int32_t> missing;
    std::vector<std::int32_t> present;
};

void PrintTo(const InvalidCase& c, std::ostream* out) {
    *out << "code " << c.code;
}

class ChannelInvalidValueTest : public testing::TestWithParam<InvalidCase> {
  protected:
    const VxChTypeBase& type() const { return ChannelTypeFor(GetParam().code); }
};

TEST_P(ChannelInvalidValueTest, GivesTheMissingValueCodeLowByteFirst) {
    const Bytes bytes = type().InvalidBytes();
    EXPECT_EQ(bytes, GetParam().invalidBytes);
    // An empty answer must not be indexed. Two bytes are joined low first, so 0x02 and 0xF0 give
    // 0xF002, and the type must recognise its own code.
    if (bytes.size() == 2) {
        EXPECT_TRUE(type().IsInvalid(bytes[0] | (bytes[1] << 8)));
    }
}

TEST_P(ChannelInvalidValueTest, KnowsWhichRawsAreMissing) {
    for (const std::int32_t raw : GetParam().missing) {
        EXPECT_TRUE(type().IsInvalid(raw)) << "raw " << raw;
        std::string text;
        type().Format(raw, true, text);
        EXPECT_EQ(text, "----") << "raw " << raw;
    }
    for (const std::int32_t raw : GetParam().present) {
        EXPECT_FALSE(type().IsInvalid(raw)) << "raw " << raw;
    }
}

// Neighbouring raws mark the edges. For 352 and 384 a set top bit makes a raw missing, though
// their bytes spell 0xEEEE. 66 refuses 0xF000 to 0xF00F, while 146 and 129 still accept 0xF003 and
// 0xF00E.
INSTANTIATE_TEST_SUITE_P(
    EveryType, ChannelInvalidValueTest,
    testing::Values(
        // Only the low 16 bits count: 0x1EEEE is 0xEEEE.
        InvalidCase{13, {0xEE, 0xEE}, {0xEEEE, 0x1EEEE}, {0xEEED, 0xEEEF, 0}},
        InvalidCase{14, {0xEE, 0xEE}, {0xEEEE}, {0xEEED}},
        InvalidCase{208, {0xEE, 0xEE}, {0xEEEE}, {0xEEED}},
        InvalidCase{209, {0xEE, 0xEE}, {0xEEEE}, {0xEEED}},
        InvalidCase{65, {0xEE, 0xEE}, {0xEEEE}, {0xEEED, 0xFFFF}},
        InvalidCase{73, {0xEE, 0xEE}, {0xEEEE}, {0xEEED, 0xFFFF}},
        InvalidCase{85, {0xEE, 0xEE}, {0xEEEE}, {0xEEED}},
        InvalidCase{329, {}, {}, {0xEEEE, 0xFFFF, 0}},
        InvalidCase{341, {}, {}, {0xEEEE, 0xFFFF, 0}},
        InvalidCase{77, {0x02, 0xF0}, {0xF002}, {0xF001, 0xF003, 0xEEEE}},
        InvalidCase{78, {0x02, 0xF0}, {0xF002}, {0xF001}},
        InvalidCase{352, {0xEE, 0xEE}, {0x8000, 0xEEEE, 0xFFFF}, {0x7FFF, 0}},
        InvalidCase{384, {0xEE, 0xEE}, {0x8000, 0xC001, 0xFFFF}, {0x7FFF, 0x4001, 0}},
        InvalidCase{146, {0x0F, 0xF0}, {0xF001, 0xF002, 0xF00F}, {0xF000, 0xF003, 0xF00E, 0xF010}},
        InvalidCase{129, {0x0F, 0xF0}, {0xF001, 0xF002, 0xF00F}, {0xF000, 0xF003, 0xF00E}},
        InvalidCase{66, {0x00, 0xF0}, {0xF000, 0xF005, 0xF00F}, {0xEFFF, 0xF010, 0x7FFF}},
        InvalidCase{999, {}, {}, {0xEEEE, 0xFFFF, 0xF002}}));

}  // namespace
}  // namespace vonnet
