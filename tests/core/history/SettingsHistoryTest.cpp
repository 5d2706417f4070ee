#include "core/history/SettingsHistory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <limits>

#include "core/base/ExceptionVNT.h"

namespace vonnet {
namespace {

// A record built in memory: one section holding one key.
XmlNode& AddSection(SettingsHistory& history, const std::string& name) {
    XmlNode& section = history.AppendChild();
    section.setName(name);
    return section;
}

void AddKey(XmlNode& section, const std::string& name, const std::string& text) {
    XmlNode& key = section.AppendChild();
    key.setName(name);
    key.setText(text);
}

TEST(SettingsHistoryTest, SectionGettersFindTheFirstSectionOfExactlyTheirName) {
    SettingsHistory history{DecoderSettings{}};
    history.setName("HISTORY");
    const char* names[] = {"UINF", "DTIM", "NETP", "NSRV", "WLAN", "CURP",
                           "WARP", "SUCP", "SETF", "GSMP", "ENCD"};
    // Every name is added twice, so a getter that took the last match would return the section
    // holding "second".
    for (const char* name : names) {
        AddKey(AddSection(history, name), "ORDER", "first");
        AddKey(AddSection(history, name), "ORDER", "second");
    }
    AddSection(history, "netp");

    EXPECT_EQ(history.GetUINF().name(), "UINF");
    EXPECT_EQ(history.GetDTIM().name(), "DTIM");
    // Has to list the getters in the order of names, because the loop compares the two by index.
    // GetUINF and GetDTIM return references, so their addresses are taken to fit the array.
    const XmlNode* sections[] = {&history.GetUINF(), &history.GetDTIM(), history.GetNETP(),
                                 history.GetNSRV(),  history.GetWLAN(),  history.GetCURP(),
                                 history.GetWARP(),  history.GetSUCP(),  history.GetSETF(),
                                 history.GetGSMP(),  history.GetENCD()};
    for (std::size_t i = 0; i < std::size(sections); ++i) {
        ASSERT_NE(sections[i], nullptr) << names[i];
        EXPECT_EQ(sections[i]->name(), names[i]);
        EXPECT_EQ(sections[i]->children()[0]->text(), "first") << names[i];
    }
}

TEST(SettingsHistoryTest, OptionalSectionsAreNoneWhenMissing) {
    SettingsHistory history{DecoderSettings{}};
    // Differs from NETP only in case, so a lookup that ignored case would find it.
    AddSection(history, "Netp");
    EXPECT_EQ(history.GetNETP(), nullptr);
    EXPECT_EQ(history.GetNSRV(), nullptr);
    EXPECT_EQ(history.GetWLAN(), nullptr);
    EXPECT_EQ(history.GetCURP(), nullptr);
    EXPECT_EQ(history.GetWARP(), nullptr);
    EXPECT_EQ(history.GetSUCP(), nullptr);
    EXPECT_EQ(history.GetSETF(), nullptr);
    EXPECT_EQ(history.GetGSMP(), nullptr);
    EXPECT_EQ(history.GetENCD(), nullptr);
}

// Passes only if the action throws an ExceptionVNT whose code and message both match; for 9210 the
// message has to end in (9210). A normal return is recorded as a failure, and an exception of
// another type leaves this function for the test framework to report.
void ExpectFailure(const std::function<void()>& action, std::int32_t code) {
    try {
        action();
        ADD_FAILURE() << "no failure, expected " << code;
    } catch (const ExceptionVNT& failure) {
        EXPECT_EQ(failure.code(), code);
        EXPECT_EQ(failure.message(), "失敗しました。(" + std::to_string(code) + ")");
    }
}

TEST(SettingsHistoryTest, MissingUinfAndDtimRaiseTheirCodes) {
    SettingsHistory history{DecoderSettings{}};
    // Near misses: one name differs in case, the other has a letter too many, so neither a
    // case-blind nor a prefix match may satisfy the getters.
    AddSection(history, "uinf");
    AddSection(history, "DTIMX");
    ExpectFailure([&] { history.GetUINF(); }, 9210);
    ExpectFailure([&] { history.GetDTIM(); }, 9211);
}

TEST(SettingsHistoryTest, GetKeyTextGivesTheFirstKeyAndLeavesOutAloneWhenMissing) {
    SettingsHistory history{DecoderSettings{}};
    XmlNode& section = AddSection(history, "NETP");
    AddKey(section, "IP", "192.168.0.1");
    AddKey(section, "IP", "10.0.0.1");
    AddKey(section, "EMPTY", "");

    std::string text = "untouched";
    EXPECT_FALSE(SettingsHistory::GetKeyText(section, "ip", text));
    EXPECT_EQ(text, "untouched");
    EXPECT_TRUE(SettingsHistory::GetKeyText(section, "IP", text));
    EXPECT_EQ(text, "192.168.0.1");
    // A key without text still counts as found. The result is true and the address read before is
    // overwritten, so the return value is what tells an empty key from a missing one.
    EXPECT_TRUE(history.GetKeyText(section, "EMPTY", text));
    EXPECT_EQ(text, "");
}

struct IntCase {
    const char* text;
    std::int32_t value;
};

class GetKeyIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(GetKeyIntTest, ReadsASignedDecimalPrefix) {
    SettingsHistory history{DecoderSettings{}};
    XmlNode& section = AddSection(history, "CURP");
    AddKey(section, "KEY", GetParam().text);
    // No case expects this start value, so it shows that the output is written even when the text
    // holds no number: abc returns true and gives 0.
    std::int32_t value = 12345;
    ASSERT_TRUE(SettingsHistory::GetKeyInt(section, "KEY", value));
    EXPECT_EQ(value, GetParam().value) << '"' << GetParam().text << '"';
}

constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Leading whitespace is skipped, vertical tab and form feed included, then one sign is allowed,
// then decimal digits count up to the first other character. So 3.9 gives 3, and 0x10 gives 0
// because reading stops at the x. A second sign or a blank after the sign leaves no digits and
// gives 0, as do full-width digits. Values out of range stop at the nearest limit: 2147483648
// gives 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetKeyIntTest,
    ::testing::Values(IntCase{"42", 42}, IntCase{"0", 0}, IntCase{"-17", -17}, IntCase{"+8", 8},
                      IntCase{"  \t\r\n 5", 5}, IntCase{"\v\f7", 7}, IntCase{"007", 7},
                      IntCase{"12abc", 12}, IntCase{"1 2", 1}, IntCase{"3.9", 3}, IntCase{"abc", 0},
                      IntCase{"", 0}, IntCase{"-", 0}, IntCase{"+-1", 0}, IntCase{"- 1", 0},
                      IntCase{"0x10", 0}, IntCase{"１２", 0}, IntCase{"2147483647", kMax},
                      IntCase{"2147483648", kMax}, IntCase{"99999999999999999999999", kMax},
                      IntCase{"-2147483648", kMin}, IntCase{"-2147483649", kMin},
                      IntCase{"-99999999999999999999999", kMin}));

TEST(SettingsHistoryTest, GetKeyIntLeavesTheValueAloneWhenTheKeyIsMissing) {
    SettingsHistory history{DecoderSettings{}};
    XmlNode& section = AddSection(history, "CURP");
    AddKey(section, "INTV", "60");
    std::int32_t value = -3;
    // INTV begins with INT, so a prefix match would return true and overwrite the -3.
    EXPECT_FALSE(SettingsHistory::GetKeyInt(section, "INT", value));
    EXPECT_EQ(value, -3);
}

struct SerialCase {
    const char* text;
    std::uint32_t serial;
};

class GetHistorySerialTest : public ::testing::TestWithParam<SerialCase> {};

TEST_P(GetHistorySerialTest, ReadsHexadecimalDigitsFromTheFirstCharacter) {
    SettingsHistory history{DecoderSettings{}};
    AddKey(AddSection(history, "UINF"), "SER", GetParam().text);
    EXPECT_EQ(history.GetHistorySerial(), GetParam().serial) << '"' << GetParam().text << '"';
}

// Unlike GetKeyInt, nothing is skipped before the digits: a blank, tab or sign in front gives 0.
// Reading ends at the first character that is not a hexadecimal digit, so 12G4 gives 0x12 and
// 0x189C1234 gives 0. Overflow depends on the value and not on the length: 0189C1234 has nine
// digits and still fits, while 100000000 needs more than 32 bits and becomes 0xFFFFFFFF.
INSTANTIATE_TEST_SUITE_P(
    Texts, GetHistorySerialTest,
    ::testing::Values(SerialCase{"189C1234", 0x189C1234u}, SerialCase{"189c1234", 0x189C1234u},
                      SerialCase{"0189C1234", 0x189C1234u}, SerialCase{"1", 1u},
                      SerialCase{"FFFFFFFF", 0xFFFFFFFFu}, SerialCase{"100000000", 0xFFFFFFFFu},
                      SerialCase{"123456789ABCDEF0123", 0xFFFFFFFFu}, SerialCase{"12G4", 0x12u},
                      SerialCase{"AB CD", 0xABu}, SerialCase{"0x189C1234", 0u},
                      SerialCase{"0X189C1234", 0u}, SerialCase{" 189C1234", 0u},
                      SerialCase{"\t189C1234", 0u}, SerialCase{"", 0u}, SerialCase{"-1", 0u},
                      SerialCase{"+1", 0u}, SerialCase{"G1", 0u}));

// GetUINF raises 9210 when its section is missing, but the serial is simply 0 then. SER counts
// only inside UINF, and SERIAL is not taken for it.
TEST(SettingsHistoryTest, SerialIsZeroWithoutSerOrUinf) {
    SettingsHistory noUinf{DecoderSettings{}};
    AddKey(AddSection(noUinf, "DTIM"), "SER", "189C1234");
    EXPECT_EQ(noUinf.GetHistorySerial(), 0u);

    SettingsHistory noSer{DecoderSettings{}};
    AddKey(AddSection(noSer, "UINF"), "SERIAL", "189C1234");
    EXPECT_EQ(noSer.GetHistorySerial(), 0u);

    SettingsHistory empty{DecoderSettings{}};
    EXPECT_EQ(empty.GetHistorySerial(), 0u);
}

// The search does not go on to the second UINF when the first one has no SER.
TEST(SettingsHistoryTest, SerialComesFromTheFirstUinf) {
    SettingsHistory history{DecoderSettings{}};
    AddKey(AddSection(history, "UINF"), "NAME", "no serial here");
    AddKey(AddSection(history, "UINF"), "SER", "189C1234");
    EXPECT_EQ(history.GetHistorySerial(), 0u);
}

TEST(DecoderSettingsTest, DefaultsNameTheLibraryBesideTheProgramAndTheFixedIdentifiers) {
    const DecoderSettings settings = DefaultDecoderSettings("/opt/vonnet/bin");
    EXPECT_EQ(settings.libraryPath, "/opt/vonnet/bin/libVxCryptFunc.so");
    EXPECT_EQ(settings.applicationId, "VonnetHistory01");
    EXPECT_EQ(settings.toolId, "VonnetTool");
    EXPECT_EQ(DefaultDecoderSettings("").libraryPath, "");
}

TEST(DecoderSettingsTest, DefaultRecordUsesTheLibraryBesideTheRunningProgram) {
    // The tests run from the folder the library is built into.
    const SettingsHistory history;
    // Ends the test on an empty path, which the comparison below could not resolve to a file.
    ASSERT_FALSE(history.decoderSettings().libraryPath.empty());
    // Compares the files themselves and not the spelling of their paths, so the library has to
    // exist on disk.
    EXPECT_TRUE(
        std::filesystem::equivalent(history.decoderSettings().libraryPath, VONNET_DECODER_LIBRARY));
    EXPECT_EQ(history.decoderSettings().applicationId, kDefaultApplicationId);
}

}  // namespace
}  // namespace vonnet
