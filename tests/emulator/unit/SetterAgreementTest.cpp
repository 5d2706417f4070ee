// The PC's setters and the unit read the key rules independently; for every value near a
// limit, the unit takes exactly what the setter lets through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "UnitTestSupport.h"
#include "core/protocol/CmdCURP.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdGSMP.h"
#include "core/protocol/CmdNETP.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/CmdWARP.h"
#include "core/protocol/CmdWLAN.h"
#include "core/text/Cp932.h"

namespace vonnet::emu::test {
namespace {

template <typename Command>
using TextSetter = int (Command::*)(std::string_view);
template <typename Command>
using NumberSetter = int (Command::*)(std::int32_t);

// The text is stored before the next unit is appended, so the list starts with the empty text and
// has most + 1 entries: Texts("a", 2) gives "", "a" and "aa".
std::vector<std::string> Texts(const std::string& unit, std::size_t most) {
    std::vector<std::string> texts;
    std::string text;
    for (std::size_t i = 0; i <= most; ++i) {
        texts.push_back(text);
        text += unit;
    }
    return texts;
}

// Each call builds a fresh unit, so nothing taken earlier can influence the answer. Code 20000 is
// status 2 with detail 0; any other code counts as refused.
bool UnitTakes(Model model, std::string_view command, const std::string& key,
               const std::string& value) {
    EmulatedUnit unit(model, SerialOf(model), {});
    return Exchange(unit, command, {{key, value}}).code() == 20000;
}

// The setter gets UTF-8 while the unit gets the CP932 bytes of the same text, so a setter that
// counted UTF-8 bytes would disagree on wide text near a limit. The comparison runs both ways: a
// setter stricter than the unit fails just like a laxer one.
template <typename Command>
void CompareTexts(Model model, std::string_view command, const std::string& key,
                  TextSetter<Command> setter, const std::vector<std::string>& utf8Texts) {
    for (const std::string& text : utf8Texts) {
        Command pc;
        const bool setterTakes = (pc.*setter)(text) == 0;
        EXPECT_EQ(UnitTakes(model, command, key, ToCp932(text)), setterTakes)
            << command << " " << key << " of " << Cp932ByteCount(text) << " bytes";
    }
}

template <typename Command>
void CompareNumbers(Model model, std::string_view command, const std::string& key,
                    NumberSetter<Command> setter, const std::vector<std::int32_t>& values) {
    for (const std::int32_t value : values) {
        Command pc;
        const bool setterTakes = (pc.*setter)(value) == 0;
        // The unit below is sent the number itself, not pc.request, so a value the setter turned
        // down still reaches it. This check ties the two together: an accepted value must be
        // stored as the same decimal text.
        if (setterTakes) {
            EXPECT_EQ(pc.request.at(key), std::to_string(value)) << key;
        }
        EXPECT_EQ(UnitTakes(model, command, key, std::to_string(value)), setterTakes)
            << command << " " << key << " = " << value;
    }
}

// One list serves all the number keys, here and in the remote registration. Neighbours such as
// 1439, 1440 and 1441 catch a bound that is off by one.
const std::vector<std::int32_t> kNearRanges{INT32_MIN, -2,  -1,   0,    1,    2,        3,
                                            4,         5,   12,   13,   14,   250,      251,
                                            255,       256, 1439, 1440, 1441, INT32_MAX};

TEST(SetterAgreementTest, TextLimits) {
    // Both lists end at 70 CP932 bytes: 70 times one byte, or 35 times two.
    const auto ascii = Texts("a", 70);
    const auto wide = Texts("あ", 35);
    for (const auto* texts : {&ascii, &wide}) {
        // The command class is given explicitly because deduction from &CmdUINF::SetNAME would
        // pick CmdUINF; the member pointer converts to one of CmdWUINF, the class that is built.
        CompareTexts<CmdWUINF>(Model::LX900AW, "WUINF", "NAME", &CmdUINF::SetNAME, *texts);
        CompareTexts<CmdWUINF>(Model::LX900AW, "WUINF", "DESC", &CmdUINF::SetDESC, *texts);
        CompareTexts<CmdWNETP>(Model::LX900AW, "WNETP", "IP", &CmdNETP::SetIP, *texts);
        CompareTexts<CmdWNETP>(Model::LX900AW, "WNETP", "PW", &CmdNETP::SetPW, *texts);
        CompareTexts<CmdWWLAN>(Model::LX900AW, "WWLAN", "SSID", &CmdWLAN::SetSSID, *texts);
        CompareTexts<CmdWCURP>(Model::LX900AW, "WCURP", "TO1", &CmdCURP::SetTO1, *texts);
        CompareTexts<CmdWGSMP>(Model::LX900MBS, "WGSMP", "SMS1", &CmdGSMP::SetSMS1, *texts);
    }
}

TEST(SetterAgreementTest, SmsPassword) {
    // Characters matter here as well as length: "あab" and "ｱｲｳｴ" both take four bytes in CP932, as
    // "ab12" does, so a byte count alone cannot tell them apart.
    CompareTexts<CmdWGSMP>(
        Model::LX900MBS, "WGSMP", "SMSPW", &CmdGSMP::SetSMSPW,
        {"", "abc", "ab12", "AZaz", "0909", "abcde", "ab-1", "ab 1", "あab", "ｱｲｳｴ", "abc_"});
}

TEST(SetterAgreementTest, NumberRanges) {
    CompareNumbers<CmdWUINF>(Model::LX900AW, "WUINF", "UNITS", &CmdUINF::SetUNITS, kNearRanges);
    CompareNumbers<CmdWNETP>(Model::LX900AW, "WNETP", "DHCP", &CmdNETP::SetDHCP, kNearRanges);
    CompareNumbers<CmdWWLAN>(Model::LX900AW, "WWLAN", "CH", &CmdWLAN::SetCH, kNearRanges);
    CompareNumbers<CmdWWLAN>(Model::LX900AW, "WWLAN", "SEC", &CmdWLAN::SetSEC, kNearRanges);
    CompareNumbers<CmdWCURP>(Model::LX900AW, "WCURP", "INT", &CmdCURP::SetINT, kNearRanges);
    CompareNumbers<CmdWCURP>(Model::LX900AW, "WCURP", "ROUTE", &CmdCURP::SetROUTE, kNearRanges);
    CompareNumbers<CmdWCURP>(Model::LX900AW, "WCURP", "BIND", &CmdCURP::SetBIND, kNearRanges);
    CompareNumbers<CmdWWARP>(Model::LX900AW, "WWARP", "INT", &CmdWARP::SetINT, kNearRanges);
    CompareNumbers<CmdWWARP>(Model::LX900AW, "WWARP", "ROUTE", &CmdWARP::SetROUTE, kNearRanges);
    CompareNumbers<CmdWWARP>(Model::LX900AW, "WWARP", "FN1", &CmdWARP::SetFN1, kNearRanges);
}

// EIREG carries all its keys at once; each is varied against a valid rest.
TEST(SetterAgreementTest, RemoteRegistration) {
    UnitOptions options;
    RemoteSpec remote;
    remote.serial = (92u << 17) | 1;
    options.remote = remote;
    for (const std::int32_t value : kNearRanges) {
        for (const bool number : {true, false}) {
            CmdEIREG pc(kAwSerial);
            // (92 << 17) | 1 is 0x00B80001, so its little-endian bytes are 01 00 B8 00.
            const Bytes identity{0x01, 0x00, 0xB8, 0x00, 0, 0, 0, 0};  // the remote's serial
            ASSERT_EQ(pc.SetID(identity), 0);
            ASSERT_EQ(pc.SetNAME("AB"), 0);
            ASSERT_EQ(pc.SetNUM(1), 0);
            ASSERT_EQ(pc.SetCH(1), 0);
            const bool setterTakes = (number ? pc.SetNUM(value) : pc.SetCH(value)) == 0;
            // Written past the setter, so that the unit also judges a value the setter refused.
            pc.request[number ? "NUM" : "CH"] = std::to_string(value);
            pc.request["BAND"] = "0";
            EmulatedUnit unit(Model::LX900AW, kAwSerial, options);
            // Success for EIREG is status 5 with detail 0, not the 20000 of the settings commands
            // above.
            EXPECT_EQ(Exchange(unit, "EIREG", pc.request).code() == 50000, setterTakes)
                << (number ? "NUM " : "CH ") << value;
        }
    }
    for (const std::string& name : Texts("a", 10)) {
        CmdEIREG pc(kAwSerial);
        const bool setterTakes = pc.SetNAME(name) == 0;
        // Only the setter is tested here: lengths 0 to 8 pass, 9 and 10 do not.
        EXPECT_EQ(setterTakes, name.size() <= 8);
        if (setterTakes) {
            EXPECT_EQ(pc.request.at("NAME").size(), 8u) << "sent zero-filled";
        }
    }
}

}  // namespace
}  // namespace vonnet::emu::test
