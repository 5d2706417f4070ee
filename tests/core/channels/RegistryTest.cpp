/*
 * Fixes which class the registry returns for a type code, how the classes derive from one another,
 * and what raw size and range they report. The derivations are checked at compile time; the rest
 * runs per table row through ChannelTypeFor. That function returns a reference to a shared object,
 * so the tests compare addresses as well as types. A code with no type of its own gets
 * VxChTypeNull, a usable type, rather than an error.
 */
#include "core/channels/ChannelTypeRegistry.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/channels/VxChTypeCelsiusFamily.h"
#include "core/channels/VxChTypeFloatingPointFamily.h"
#include "core/channels/VxChTypeIlluminanceFamily.h"
#include "core/channels/VxChTypeNull.h"
#include "core/channels/VxChTypePrimitiveFamily.h"

namespace vonnet {
namespace {

// The class tree other parts of the program rely on when they look below the base.
static_assert(std::is_abstract_v<VxChTypeBase>);
// A broken link in the tree stops the build here, before a dynamic_cast to a parent class could
// fail at run time.
static_assert(std::is_base_of_v<VxChTypeCELSIUS, VxChTypeFAHRENHEIT>);
static_assert(std::is_base_of_v<VxChTypeHUMIDITY, VxChTypeHUMIDITY_H>);
static_assert(std::is_base_of_v<VxChTypeCELSIUS, VxChTypeHUMIDITY>);
static_assert(std::is_base_of_v<VxChTypeCELSIUS, VxChTypeATMOSPHERIC_PRESSURE>);
static_assert(std::is_base_of_v<VxChTypeILLUMINANCE, VxChTypeUV_INTENSITY>);
static_assert(std::is_base_of_v<VxChTypeILLUMINANCE, VxChTypeILLUMINANCE_CUMULATIVE>);
static_assert(std::is_base_of_v<VxChTypeILLUMINANCE, VxChTypeUV_INTENSITY_CUMULATIVE>);
static_assert(std::is_base_of_v<VxChTypePrimitiveUINT16, VxChTypePULSE_LX915>);
static_assert(std::is_base_of_v<VxChTypePrimitiveUINT16, VxChTypePULSE_LW62>);
static_assert(std::is_base_of_v<VxChTypePrimitiveUINT16, VxChTypeVOLTAGE_LW62>);
// The 32-bit count derives from its own primitive class, so a cast to VxChTypePrimitiveUINT32
// reaches its 32-bit calls.
static_assert(std::is_base_of_v<VxChTypePrimitiveUINT32, VxChTypePULSE_LX915_CUMULATIVE>);
static_assert(std::is_base_of_v<VxChTypeFloatingPointNumberType0, VxChTypeVOLTAGE_100_MICRO_V>);
static_assert(std::is_base_of_v<VxChTypeFloatingPointNumberType0, VxChTypeCURRENT_10_MICRO_A>);
static_assert(std::is_base_of_v<VxChTypeFloatingPointNumberType0, VxChTypeCO2>);
static_assert(std::is_base_of_v<VxChTypeBase, VxChTypeNull>);

struct TypeCase {
    std::int32_t code;
    // std::type_info cannot be copied, so the table holds a std::type_index.
    std::type_index type;
    int rawSize;
    std::int32_t rawMax;
    std::int32_t rawMin;
};

void PrintTo(const TypeCase& c, std::ostream* out) {
    *out << "code " << c.code;
}

class ChannelTypeForTest : public testing::TestWithParam<TypeCase> {};

TEST_P(ChannelTypeForTest, GivesTheCodesTypeWithItsRange) {
    const VxChTypeBase& type = ChannelTypeFor(GetParam().code);
    // On a reference to a polymorphic class typeid gives the dynamic type, and the match is exact:
    // a VxChTypeHUMIDITY_H where VxChTypeHUMIDITY is expected fails, although one derives from the
    // other.
    EXPECT_EQ(std::type_index(typeid(type)), GetParam().type);
    // This holds for unknown codes too, so it cannot tell them apart; their raw size of 0 does.
    EXPECT_TRUE(type.IsUsable());
    EXPECT_EQ(type.RawSize(), GetParam().rawSize);
    // RawMax and RawMin throw for this type, so the zeros in its rows are placeholders and are not
    // compared.
    if (GetParam().rawSize == 4) {
        return;  // the 32-bit count has no 16-bit range
    }
    EXPECT_EQ(type.RawMax(), GetParam().rawMax);
    EXPECT_EQ(type.RawMin(), GetParam().rawMin);
}

// A registry that built a new object for each call would fail here.
TEST_P(ChannelTypeForTest, HandsOutOneSharedInstance) {
    EXPECT_EQ(&ChannelTypeFor(GetParam().code), &ChannelTypeFor(GetParam().code));
}

#define TYPE(T) std::type_index(typeid(T))

// The limits are raws ordered by the value they stand for, so rawMin can be the larger number.
// 0xF93E is -273.0 °C in offset tenths, below 11000 for 1000.0 °C. For 384, 0x7FFF is -16383 and
// 0x3FFF is 16383. For 146, 0xF000 is -(4096 << 7) = -524288 and 0x7FFF is 4095 << 7 = 524160.
// 0x1000D shows that a code is compared whole: its low 16 bits are 13, yet it is unknown.
INSTANTIATE_TEST_SUITE_P(
    EveryCode, ChannelTypeForTest,
    testing::Values(TypeCase{13, TYPE(VxChTypeCELSIUS), 2, 11000, 0xF93E},
                    TypeCase{14, TYPE(VxChTypeFAHRENHEIT), 2, 11000, 0xF93E},
                    TypeCase{208, TYPE(VxChTypeHUMIDITY), 2, 11000, 0xF93E},
                    TypeCase{209, TYPE(VxChTypeHUMIDITY_H), 2, 11000, 0xF93E},
                    TypeCase{65, TYPE(VxChTypeATMOSPHERIC_PRESSURE), 2, 61165, 0},
                    TypeCase{73, TYPE(VxChTypeILLUMINANCE), 2, 55885, 0},
                    TypeCase{85, TYPE(VxChTypeUV_INTENSITY), 2, 39399, 0},
                    TypeCase{329, TYPE(VxChTypeILLUMINANCE_CUMULATIVE), 2, 64190, 0},
                    TypeCase{341, TYPE(VxChTypeUV_INTENSITY_CUMULATIVE), 2, 61165, 0},
                    TypeCase{77, TYPE(VxChTypePULSE_LX915), 2, 0xEFFF, 0},
                    TypeCase{78, TYPE(VxChTypePULSE_LX915), 2, 0xEFFF, 0},
                    TypeCase{352, TYPE(VxChTypePULSE_LW62), 2, 0x3FFF, 0},
                    TypeCase{384, TYPE(VxChTypeVOLTAGE_LW62), 2, 0x3FFF, 0x7FFF},
                    TypeCase{146, TYPE(VxChTypeVOLTAGE_100_MICRO_V), 2, 0x7FFF, 0xF000},
                    TypeCase{129, TYPE(VxChTypeCURRENT_10_MICRO_A), 2, 0x7FFF, 0xF000},
                    TypeCase{66, TYPE(VxChTypeCO2), 2, 0x7FFF, 0xF000},
                    TypeCase{333, TYPE(VxChTypePULSE_LX915_CUMULATIVE), 4, 0, 0},
                    TypeCase{334, TYPE(VxChTypePULSE_LX915_CUMULATIVE), 4, 0, 0},
                    TypeCase{589, TYPE(VxChTypePULSE_LX915_CUMULATIVE), 4, 0, 0},
                    TypeCase{590, TYPE(VxChTypePULSE_LX915_CUMULATIVE), 4, 0, 0},
                    // Codes next to listed ones, and far from them, are unknown.
                    TypeCase{999, TYPE(VxChTypeNull), 0, 0xFFFF, 0},
                    TypeCase{0, TYPE(VxChTypeNull), 0, 0xFFFF, 0},
                    TypeCase{-13, TYPE(VxChTypeNull), 0, 0xFFFF, 0},
                    TypeCase{15, TYPE(VxChTypeNull), 0, 0xFFFF, 0},
                    TypeCase{330, TYPE(VxChTypeNull), 0, 0xFFFF, 0},
                    TypeCase{0x1000D, TYPE(VxChTypeNull), 0, 0xFFFF, 0}));

#undef TYPE

// Sharing goes by class, not by code. 208 and 209 have equal ranges but need separate objects,
// because they format the same raw differently.
TEST(ChannelTypeFor, CodesOfOneTypeShareItsInstance) {
    EXPECT_EQ(&ChannelTypeFor(77), &ChannelTypeFor(78));
    EXPECT_EQ(&ChannelTypeFor(333), &ChannelTypeFor(590));
    EXPECT_EQ(&ChannelTypeFor(999), &ChannelTypeFor(0));
    EXPECT_NE(&ChannelTypeFor(208), &ChannelTypeFor(209));
}

}  // namespace
}  // namespace vonnet
