// The plug options, and the older-firmware behaviours they switch on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu::test {
namespace {

TEST(OptionsTest, FlagsAndValues) {
    UnitOptions options;
    // Covers both ways of giving a value: joined with "=" and as the following argument. The
    // serial has to suit the model: 0xC00123 shifted right by 17 is 96, which belongs to the
    // LX-934.
    const std::vector<std::string> args{
        "--needs-save", "--no-encd", "--no-evt0",
        "--apn-busy=5", "--remote",  "LX-934,serial=C00123,name=AB,number=200,channel=17,band=3"};
    // The parser returns its error text, so an empty string means success.
    ASSERT_EQ(ParseUnitOptions(args, options), "");
    EXPECT_TRUE(options.needsSave);
    EXPECT_TRUE(options.noEncd);
    EXPECT_TRUE(options.noEvt0);
    EXPECT_EQ(options.apnWorkingAnswers, 5u);
    // ASSERT, because the lines below dereference the remote unit.
    ASSERT_TRUE(options.remote);
    EXPECT_EQ(options.remote->serial, 0xC00123u);
    EXPECT_EQ(options.remote->name, "AB");
    EXPECT_EQ(options.remote->number, 200);
    EXPECT_EQ(options.remote->channel, 17);
    EXPECT_EQ(options.remote->band, 3);
}

TEST(OptionsTest, DefaultsOfARemoteUnit) {
    UnitOptions options;
    const std::vector<std::string> args{"--remote=LX-915-TC", "--apn-busy", "0"};
    ASSERT_EQ(ParseUnitOptions(args, options), "");
    ASSERT_TRUE(options.remote);
    // With no serial given, the model's type number goes above the low 17 bits with 1 below it: 97
    // gives 0xC20001.
    EXPECT_EQ(options.remote->serial, (97u << 17) | 1u);
    EXPECT_EQ(options.remote->variant, 0xA1);
    EXPECT_EQ(options.remote->name, "");
    EXPECT_EQ(options.remote->number, 1);
    EXPECT_EQ(options.remote->channel, 0);
    EXPECT_EQ(options.apnWorkingAnswers, 0u);
    EXPECT_FALSE(options.needsSave);

    UnitOptions none;
    ASSERT_EQ(ParseUnitOptions({}, none), "");
    EXPECT_FALSE(none.remote);
    // Other tests count on this default of two when they expect a third EAPNS to succeed.
    EXPECT_EQ(none.apnWorkingAnswers, 2u);
}

// The error is the start of the expected message, so a row may leave off the rest of a longer
// text.
struct BadOptions {
    std::vector<std::string> args;
    const char* error;
};

TEST(OptionsTest, BadOptionsAreRefusedAndNothingIsSet) {
    const BadOptions cases[] = {
        {{"--needs-saves"}, "unknown option '--needs-saves'"},
        {{"--remote"}, "--remote needs a value"},
        {{"--remote", "LX-999"}, "--remote: unknown remote model 'LX-999'"},
        {{"--remote", "LX-900AW"}, "--remote: unknown remote model 'LX-900AW'"},
        {{"--remote", "LX-911,serial=C00123"}, "--remote: serial 00C00123 is not one of an LX-911"},
        {{"--remote", "LX-911,serial=0"}, "--remote: serial must be 1 to 8 hexadecimal digits"},
        {{"--remote", "LX-911,serial=123456789"}, "--remote: serial must be 1 to 8"},
        {{"--remote", "LX-911,serial=0xB80001"}, "--remote: serial must be 1 to 8"},
        {{"--remote", "LX-911,name=あいうえお"}, "--remote: name takes at most 8 bytes"},
        // A name in another encoding (here code page 932 bytes) would reach the dump as is.
        {{"--remote", "LX-911,name=\x88\x9F"}, "--remote: name must be UTF-8 text"},
        {{"--remote", "LX-911,name=a\xFF"}, "--remote: name must be UTF-8 text"},
        {{"--remote", "LX-911,number=256"}, "--remote: number must be a number from 0 to 255"},
        {{"--remote", "LX-911,channel=-1"}, "--remote: channel must be a number from 0 to 255"},
        {{"--remote", "LX-911,band=8"}, "--remote: band must be a number from 0 to 7"},
        {{"--remote", "LX-911,colour=red"}, "--remote: unknown field 'colour'"},
        {{"--remote", "LX-911,name"}, "--remote: 'name' is not FIELD=VALUE"},
        {{"--remote=LX-911", "--remote=LX-912"}, "--remote given twice"},
        {{"--apn-busy", "many"}, "--apn-busy must be a number from 0 to 1000"},
        {{"--apn-busy=1001"}, "--apn-busy must be a number from 0 to 1000"},
        {{"--no-encd", "extra"}, "unknown option 'extra'"},
    };
    for (const BadOptions& c : cases) {
        UnitOptions options;
        options.apnWorkingAnswers = 77;
        EXPECT_EQ(ParseUnitOptions(c.args, options).rfind(c.error, 0), 0u)
            << ParseUnitOptions(c.args, options);
        EXPECT_EQ(options.apnWorkingAnswers, 77u);
        EXPECT_FALSE(options.remote);
        EXPECT_FALSE(options.noEncd);
    }
}

TEST(OptionsTest, NameCountsCodePage932Bytes) {
    UnitOptions options;
    // Four kana are eight bytes in code page 932 and just fit, although the same text is twelve
    // bytes in UTF-8. The stored name stays UTF-8.
    EXPECT_EQ(
        ParseUnitOptions(std::vector<std::string>{"--remote", "LX-911,name=あいうえ"}, options),
        "");
    EXPECT_EQ(options.remote->name, "あいうえ");
}

TEST(OptionsTest, HelpNamesEveryOption) {
    const std::string help = PlugOptionsHelp();
    for (const char* option : {"--needs-save", "--no-encd", "--no-evt0", "--apn-busy K",
                               "--remote MODEL[,serial=HEX][,name=TEXT][,number=N][,channel=C]",
                               "LX-911", "LX-915-TC", "LX-961"}) {
        EXPECT_NE(help.find(option), std::string::npos) << option;
    }
}

TEST(OlderFirmwareTest, NoEncdRefusesTheEncodingCommands) {
    UnitOptions options;
    options.noEncd = true;
    EmulatedUnit older(Model::LX900AW, kAwSerial, options);
    // The refusal is the same as for a command the model lacks, so a caller cannot tell the two
    // cases apart.
    EXPECT_EQ(Exchange(older, "RENCD").code(), 20000 + kDetailUnknownCommand);
    EXPECT_EQ(Exchange(older, "WENCD", {{"MAIL", "1"}}).code(), 20000 + kDetailUnknownCommand);

    std::ostringstream dump;
    older.Dump(dump, true, false);
    // The text goes straight from WSUCP to RSETF, so RENCD or WENCD listed between them would
    // break the match.
    EXPECT_NE(dump.str().find("\"WWARP\",\"RSUCP\",\"WSUCP\",\"RSETF\""), std::string::npos)
        << "the dump lists only what the unit takes: " << dump.str();

    EmulatedUnit current(Model::LX900AW, kAwSerial, {});
    EXPECT_EQ(Exchange(current, "WENCD", {{"MAIL", "1"}, {"FTP", "2"}}).code(), 20000);
    const Reply probe = Exchange(current, "RENCD");
    EXPECT_EQ(probe.code(), 20000);
    EXPECT_EQ(probe.Entry("MAIL"), "1");
    EXPECT_EQ(probe.Entry("FTP"), "2");
    // RENCD takes no keys: MAIL is refused here although WENCD has just accepted it.
    EXPECT_EQ(Exchange(current, "RENCD", {{"MAIL", "0"}}).code(), 20000 + kDetailUnknownKey);
}

TEST(OlderFirmwareTest, NoEvt0LeavesEvt0AndDrngOut) {
    UnitOptions options;
    options.noEvt0 = true;
    EmulatedUnit older(Model::LX900NW, kNwSerial, options);
    const Reply probe = Exchange(older, "RSUCP");
    EXPECT_EQ(probe.code(), 20000);
    // Both sides of the option are checked: the keys are missing from the read, and a write that
    // names them is refused as an unknown key.
    EXPECT_EQ(probe.entries.count("EVT0"), 0u);
    EXPECT_EQ(probe.entries.count("DRNG"), 0u);
    EXPECT_EQ(Exchange(older, "WSUCP", {{"EVT0", "1"}}).code(), 20000 + kDetailUnknownKey);
    EXPECT_EQ(Exchange(older, "WSUCP", {{"DRNG", "0"}}).code(), 20000 + kDetailUnknownKey);
    // Only EVT0 and DRNG go away; a write with the other event keys still succeeds.
    EXPECT_EQ(Exchange(older, "WSUCP", {{"EVT1", "0800"}, {"ENABLE", "1"}}).code(), 20000);

    EmulatedUnit current(Model::LX900NW, kNwSerial, {});
    const Reply fresh = Exchange(current, "RSUCP");
    EXPECT_EQ(fresh.entries.count("EVT0"), 1u);
    EXPECT_EQ(fresh.entries.count("DRNG"), 1u);
    // On a current unit EVT0 is present but empty. Its presence, not its value, tells the two
    // firmwares apart.
    EXPECT_EQ(fresh.Entry("EVT0"), "");
    EXPECT_EQ(Exchange(current, "WSUCP", {{"EVT0", "1"}, {"TO1", "a@b"}}).code(), 20000);
    const Reply written = Exchange(current, "RSUCP");
    EXPECT_EQ(written.Entry("EVT0"), "1");
    EXPECT_EQ(written.Entry("TO1"), "a@b");
}

}  // namespace
}  // namespace vonnet::emu::test
