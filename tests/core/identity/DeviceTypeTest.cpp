/*
 * Checks how a unit's serial number leads to its type and model name, and how the serial is
 * written out. The type is a seven-bit field inside the serial, and a model name can be looked up
 * from it in two ways: from the serial alone, or from a remote unit's registration record. The two
 * ways cover different types, and the record can also supply a variant byte that decides between
 * models sharing one type. Types without a name give an empty string in both. The cases are tables
 * of values run through parameterized tests.
 */
#include <gtest/gtest.h>

#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RemoteModelName.h"
#include "tests/core/registration/RegTestBlocks.h"

namespace vonnet {
namespace {

using test::SerialOfType;

TEST(DeviceTypeOf, TakesBitsSeventeenToTwentyThree) {
    // The third byte from the right is empty of type data; the type sits in 0x9C, binary 10011100,
    // whose upper seven bits give 1001110, which is 78.
    EXPECT_EQ(DeviceTypeOf(0x189C1234), 78);
    EXPECT_EQ(ModelNameBySerial(0x189C1234), "LX-900NW");
    EXPECT_EQ(DeviceTypeOf(0xFFFFFFFF), 127);
    EXPECT_EQ(DeviceTypeOf(0xFF01FFFF), 0);  // every bit but the type's
    // Bit 17 is the lowest bit of the type, so on its own it gives 1.
    EXPECT_EQ(DeviceTypeOf(0x00020000), 1);
    EXPECT_EQ(DeviceTypeOf(0), 0);
}

struct ModelCase {
    unsigned type;
    const char* bySerial;  // ModelNameBySerial
    // GoogleTest finds this by argument lookup and uses it in failure messages; without it the
    // struct would be shown as raw bytes, pointer value included.
    friend void PrintTo(const ModelCase& c, std::ostream* os) { *os << "type " << c.type; }
};

class ModelNameBySerialOf : public ::testing::TestWithParam<ModelCase> {};

TEST_P(ModelNameBySerialOf, NamesTheModel) {
    const ModelCase& c = GetParam();
    EXPECT_EQ(ModelNameBySerial(SerialOfType(c.type)), c.bySerial);
    // 0xFF01FFFF has ones everywhere except in bits 17 to 23, so the name must not depend on the
    // rest of the serial.
    EXPECT_EQ(ModelNameBySerial(SerialOfType(c.type, 0xFF01FFFF)), c.bySerial);
}

INSTANTIATE_TEST_SUITE_P(Cases, ModelNameBySerialOf,
                         ::testing::Values(ModelCase{41, "LX-900DC"}, ModelCase{42, "LX-900DC"},
                                           ModelCase{77, "LX-900C"}, ModelCase{78, "LX-900NW"},
                                           ModelCase{79, "LX-900GSM"}, ModelCase{80, "LX-900AW"},
                                           ModelCase{81, "LX-900MBS"}, ModelCase{92, "LX-911"},
                                           ModelCase{93, "LX-912"}, ModelCase{94, "LX-913"},
                                           ModelCase{96, "LX-934"}, ModelCase{98, "LX-936"},
                                           ModelCase{99, "LX-917"},
                                           // Named only from a remote unit's record.
                                           ModelCase{63, ""}, ModelCase{97, ""},
                                           // Not units of the family.
                                           ModelCase{0, ""}, ModelCase{1, ""}, ModelCase{43, ""},
                                           ModelCase{82, ""}, ModelCase{95, ""}, ModelCase{100, ""},
                                           ModelCase{127, ""}));

struct RemoteCase {
    // Also serves as the test's name through the generator at the end of the table, so it must be
    // unique and free of dashes: LX915Pt, not LX-915-Pt.
    const char* name;
    unsigned type;
    int variant;  // byte 36; -1: the record ends before it
    const char* expected;
    friend void PrintTo(const RemoteCase& c, std::ostream* os) { *os << c.name; }
};

class RemoteModelNameOf : public ::testing::TestWithParam<RemoteCase> {};

TEST_P(RemoteModelNameOf, NamesTheRemoteModel) {
    const RemoteCase& c = GetParam();
    // With 36 bytes the last index is 35, so byte 36 does not exist; 48 bytes leave room for it.
    Bytes block = test::RemoteBlock(1, SerialOfType(c.type), 0xF8, c.variant < 0 ? 36 : 48);
    if (c.variant >= 0) {
        block[36] = static_cast<std::uint8_t>(c.variant);
    }
    // Drops spare capacity, so that a read of byte 36 in a 36-byte record would fall outside the
    // allocation, where a memory checker can notice it.
    block.shrink_to_fit();
    EXPECT_EQ(RemoteModelName(RegRemote(block)), c.expected);
}

// Type 97 needs the variant: 0xA1 to 0xA5 select five models, and any other tested value, or a
// record without the byte, gives no name. Type 92 keeps its name even when the byte is absent.
// Base unit types 78 and 41 are named by serial above but give nothing here, since this lookup
// names remote units only.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteModelNameOf,
    ::testing::Values(
        RemoteCase{"LX961", 63, 0xA1, "LX-961"}, RemoteCase{"LX911", 92, 0, "LX-911"},
        RemoteCase{"LX912", 93, 0, "LX-912"}, RemoteCase{"LX913", 94, 0, "LX-913"},
        RemoteCase{"LX934", 96, 0, "LX-934"}, RemoteCase{"LX936", 98, 0, "LX-936"},
        RemoteCase{"LX917", 99, 0xA2, "LX-917"}, RemoteCase{"LX915TC", 97, 0xA1, "LX-915-TC"},
        RemoteCase{"LX915Pt", 97, 0xA2, "LX-915-Pt"}, RemoteCase{"LX915mA", 97, 0xA3, "LX-915-mA"},
        RemoteCase{"LX915V", 97, 0xA4, "LX-915-V"}, RemoteCase{"LX915P", 97, 0xA5, "LX-915-P"},
        RemoteCase{"LX915UnknownVariant", 97, 0xA6, ""}, RemoteCase{"LX915VariantA0", 97, 0xA0, ""},
        RemoteCase{"LX915VariantZero", 97, 0, ""},
        RemoteCase{"LX915RecordWithoutVariant", 97, -1, ""},
        RemoteCase{"LX911RecordWithoutVariant", 92, -1, "LX-911"},
        RemoteCase{"BaseUnitType", 78, 0, ""}, RemoteCase{"BaseUnitTypeDC", 41, 0xA1, ""},
        RemoteCase{"NoUnit", 0, 0xA1, ""}, RemoteCase{"UnknownType", 95, 0, ""}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(RemoteModelName, RecordTooShortForASerialNamesNothing) {
    // The whole record is eight bytes long; the expected answer is an empty name, the same as for
    // an unknown type.
    const Bytes block{0x08, 0x00, 0xF8, 0x01, 0x00, 0x00, 0x00, 0xC2};
    EXPECT_EQ(RemoteModelName(RegRemote(block)), "");
}

struct SerialCase {
    std::uint32_t serial;
    const char* expected;
    friend void PrintTo(const SerialCase& c, std::ostream* os) { *os << c.expected; }
};

class FormatSerialOf : public ::testing::TestWithParam<SerialCase> {};

TEST_P(FormatSerialOf, GivesEightUpperCaseDigits) {
    EXPECT_EQ(FormatSerial(GetParam().serial), GetParam().expected);
}

// Small values are padded with zeros to eight digits, and 0x80000001 has the top bit set, so the
// value must be treated as unsigned.
INSTANTIATE_TEST_SUITE_P(Cases, FormatSerialOf,
                         ::testing::Values(SerialCase{0xABCD, "0000ABCD"},
                                           SerialCase{0x189c1234, "189C1234"},
                                           SerialCase{0, "00000000"},
                                           SerialCase{0xFFFFFFFF, "FFFFFFFF"},
                                           SerialCase{0x80000001, "80000001"}));

}  // namespace
}  // namespace vonnet
