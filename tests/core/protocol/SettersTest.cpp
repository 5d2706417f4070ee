// The setters of every command: limits counted in code page 932 bytes, exact results, and a
// refused value that leaves request as it was.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "CommandTestSupport.h"
#include "core/protocol/CmdCURP.h"
#include "core/protocol/CmdDTIM.h"
#include "core/protocol/CmdEAPNS.h"
#include "core/protocol/CmdEIREG.h"
#include "core/protocol/CmdEISET.h"
#include "core/protocol/CmdENCD.h"
#include "core/protocol/CmdGSMP.h"
#include "core/protocol/CmdNETP.h"
#include "core/protocol/CmdNSRV.h"
#include "core/protocol/CmdSUCP.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/CmdWARP.h"
#include "core/protocol/CmdWLAN.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {
namespace {

using cmdtest::Ascii;
using cmdtest::Kanji;
using cmdtest::KanjiCp932;

// The extremes of the setters' argument type, used to catch arithmetic that overflows near the
// ends.
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// One call of one setter. The concrete command type is hidden behind make and apply, so cases for
// all commands fit in a single vector and run through a single test body.
struct SetterCase {
    // Used as the test name, so it must be unique within its suite and hold letters, digits and
    // underscores only.
    std::string label;
    std::function<std::unique_ptr<CmdBase>()> make;
    std::function<int(CmdBase&)> apply;
    std::string key;
    int result;
    std::string stored;  // the value written when the result is 0
};

void PrintTo(const SetterCase& c, std::ostream* os) {
    *os << c.label;
}

template <typename Cmd>
std::unique_ptr<CmdBase> Make() {
    // Some commands can be built without a target and others need a serial number; the branch is
    // chosen at compile time, so the constructor a type lacks is not compiled for it.
    if constexpr (std::is_default_constructible_v<Cmd>) {
        return std::make_unique<Cmd>();
    } else {
        return std::make_unique<Cmd>(0x00A01234u);
    }
}

// Cmd is the command that is built and Owner the class that declares the setter. They differ for
// inherited setters: &CmdUINF::SetNAME is a pointer to a member of CmdUINF even when it is applied
// to a CmdWUINF.
template <typename Cmd, typename Owner>
SetterCase Text(std::string label, int (Owner::*setter)(std::string_view), std::string key,
                std::string text, int result, std::string stored = {}) {
    return {std::move(label),
            &Make<Cmd>,
            [setter, text](CmdBase& cmd) { return (static_cast<Cmd&>(cmd).*setter)(text); },
            std::move(key),
            result,
            std::move(stored)};
}

// The numeric counterpart of Text, with the same pairing of make and downcast. An expected text is
// given for accepted values, since numbers are stored as text.
template <typename Cmd, typename Owner>
SetterCase Number(std::string label, int (Owner::*setter)(std::int32_t), std::string key,
                  std::int32_t value, int result, std::string stored = {}) {
    return {std::move(label),
            &Make<Cmd>,
            [setter, value](CmdBase& cmd) { return (static_cast<Cmd&>(cmd).*setter)(value); },
            std::move(key),
            result,
            std::move(stored)};
}

// Texts of the common "at most n bytes, else 1" rule: empty, n ASCII, n + 1 ASCII, n / 2
// kanji and n / 2 + 1 kanji.
template <typename Cmd, typename Owner>
void AddAtMost(std::vector<SetterCase>& cases, std::string prefix,
               int (Owner::*setter)(std::string_view), const std::string& key, std::size_t n) {
    prefix += "_" + key;
    cases.push_back(Text<Cmd>(prefix + "_Empty", setter, key, "", 0, ""));
    cases.push_back(Text<Cmd>(prefix + "_AtLimit", setter, key, Ascii(n), 0, Ascii(n)));
    cases.push_back(Text<Cmd>(prefix + "_OverByOne", setter, key, Ascii(n + 1), 1));
    // A kanji takes two bytes, so a limit of 32 admits 16 and refuses 17. For an odd limit the
    // division rounds down: with 31, 15 kanji take 30 bytes and fit, while 16 take 32 and do not.
    cases.push_back(
        Text<Cmd>(prefix + "_KanjiAtLimit", setter, key, Kanji(n / 2), 0, KanjiCp932(n / 2)));
    cases.push_back(Text<Cmd>(prefix + "_KanjiOver", setter, key, Kanji(n / 2 + 1), 1));
}

// "1 to n bytes: empty 1, longer 2".
template <typename Cmd, typename Owner>
void AddRequired(std::vector<SetterCase>& cases, std::string prefix,
                 int (Owner::*setter)(std::string_view), const std::string& key, std::size_t n) {
    prefix += "_" + key;
    // Empty and too long give different results here, so a caller can tell a missing value from an
    // oversized one.
    cases.push_back(Text<Cmd>(prefix + "_Empty", setter, key, "", 1));
    cases.push_back(Text<Cmd>(prefix + "_OneByte", setter, key, "1", 0, "1"));
    cases.push_back(Text<Cmd>(prefix + "_AtLimit", setter, key, Ascii(n), 0, Ascii(n)));
    cases.push_back(Text<Cmd>(prefix + "_OverByOne", setter, key, Ascii(n + 1), 2));
}

// Plain numbers: any signed 32-bit value as "%d" prints it.
template <typename Cmd, typename Owner>
void AddPlainNumber(std::vector<SetterCase>& cases, std::string prefix,
                    int (Owner::*setter)(std::int32_t), const std::string& key) {
    prefix += "_" + key;
    cases.push_back(Number<Cmd>(prefix + "_Zero", setter, key, 0, 0, "0"));
    cases.push_back(Number<Cmd>(prefix + "_Negative", setter, key, -5, 0, "-5"));
    // The smallest value has no positive counterpart in 32 bits, so a conversion that negates
    // first would go wrong on it.
    cases.push_back(Number<Cmd>(prefix + "_Min", setter, key, kMin, 0, "-2147483648"));
    cases.push_back(Number<Cmd>(prefix + "_Max", setter, key, kMax, 0, "2147483647"));
}

// Any nonzero number is stored as 1, negative ones included: 7 and -1 both end up as "1", and no
// value is refused.
template <typename Cmd, typename Owner>
void AddYesNo(std::vector<SetterCase>& cases, std::string prefix,
              int (Owner::*setter)(std::int32_t), const std::string& key) {
    prefix += "_" + key;
    cases.push_back(Number<Cmd>(prefix + "_Zero", setter, key, 0, 0, "0"));
    cases.push_back(Number<Cmd>(prefix + "_One", setter, key, 1, 0, "1"));
    cases.push_back(Number<Cmd>(prefix + "_Seven", setter, key, 7, 0, "1"));
    cases.push_back(Number<Cmd>(prefix + "_Negative", setter, key, -1, 0, "1"));
}

// low to high with the results below and above.
template <typename Cmd, typename Owner>
void AddRange(std::vector<SetterCase>& cases, std::string prefix,
              int (Owner::*setter)(std::int32_t), const std::string& key, std::int32_t low,
              std::int32_t high, int below, int above) {
    // The neighbours low - 1 and high + 1 are computed in 32 bits, so low must be above kMin and
    // high below kMax. For 0 to 13 the cases try -1, 0, 13 and 14, then the two extremes.
    prefix += "_" + key;
    cases.push_back(Number<Cmd>(prefix + "_BelowLow", setter, key, low - 1, below));
    cases.push_back(Number<Cmd>(prefix + "_Low", setter, key, low, 0, std::to_string(low)));
    cases.push_back(Number<Cmd>(prefix + "_High", setter, key, high, 0, std::to_string(high)));
    cases.push_back(Number<Cmd>(prefix + "_AboveHigh", setter, key, high + 1, above));
    cases.push_back(Number<Cmd>(prefix + "_Min", setter, key, kMin, below));
    cases.push_back(Number<Cmd>(prefix + "_Max", setter, key, kMax, above));
}

std::vector<SetterCase> UnitInformationAndTime() {
    std::vector<SetterCase> c;
    AddRequired<CmdWUINF>(c, "WUINF", &CmdUINF::SetNAME, "NAME", 32);
    // AddRequired tries single-byte text alone, so the two-byte case is added here: 16 kanji fill
    // the 32 bytes exactly, and 17 need 34 and get the "too long" result 2.
    c.push_back(Text<CmdWUINF>("WUINF_NAME_16Kanji", &CmdUINF::SetNAME, "NAME", Kanji(16), 0,
                               KanjiCp932(16)));
    c.push_back(Text<CmdWUINF>("WUINF_NAME_17Kanji", &CmdUINF::SetNAME, "NAME", Kanji(17), 2));
    AddAtMost<CmdWUINF>(c, "WUINF", &CmdUINF::SetDESC, "DESC", 64);
    AddRange<CmdWUINF>(c, "WUINF", &CmdUINF::SetUNITS, "UNITS", 0, 1, 1, 2);

    AddAtMost<CmdWDTIM>(c, "WDTIM", &CmdDTIM::SetZONE, "ZONE", 64);
    // The length must be exactly 26 bytes: 25, 27 and an empty text are refused with 1. Thirteen
    // kanji also make 26 bytes and are accepted, so the setter does not look at the fields
    // themselves.
    const std::string dst = "0,3,2,0,2,0,10,1,0,3,0,120";  // 26 bytes
    c.push_back(Text<CmdWDTIM>("WDTIM_DST_26", &CmdDTIM::SetDST, "DST", dst, 0, dst));
    c.push_back(
        Text<CmdWDTIM>("WDTIM_DST_13Kanji", &CmdDTIM::SetDST, "DST", Kanji(13), 0, KanjiCp932(13)));
    c.push_back(Text<CmdWDTIM>("WDTIM_DST_25", &CmdDTIM::SetDST, "DST", Ascii(25), 1));
    c.push_back(Text<CmdWDTIM>("WDTIM_DST_27", &CmdDTIM::SetDST, "DST", Ascii(27), 1));
    c.push_back(Text<CmdWDTIM>("WDTIM_DST_Empty", &CmdDTIM::SetDST, "DST", "", 1));
    AddAtMost<CmdWDTIM>(c, "WDTIM", &CmdDTIM::SetFORM, "FORM", 31);
    // Exactly five bytes are required, which is why the form with a colon, six bytes long, is
    // refused.
    c.push_back(Text<CmdWDTIM>("WDTIM_DIFF_5", &CmdDTIM::SetDIFF, "DIFF", "+0900", 0, "+0900"));
    c.push_back(Text<CmdWDTIM>("WDTIM_DIFF_6", &CmdDTIM::SetDIFF, "DIFF", "+09:00", 1));
    c.push_back(Text<CmdWDTIM>("WDTIM_DIFF_4", &CmdDTIM::SetDIFF, "DIFF", "0900", 1));
    c.push_back(Text<CmdWDTIM>("WDTIM_DIFF_Empty", &CmdDTIM::SetDIFF, "DIFF", "", 1));
    AddRange<CmdWDTIM>(c, "WDTIM", &CmdDTIM::SetSYNC, "SYNC", 0, 2, 1, 1);
    // Fourteen bytes is the one accepted length; one byte fewer or more, or none at all, gives 1.
    c.push_back(Text<CmdWDTIM>("WDTIM_DTIME_14", &CmdDTIM::SetDTIME, "DTIME", "20240229235959", 0,
                               "20240229235959"));
    c.push_back(Text<CmdWDTIM>("WDTIM_DTIME_13", &CmdDTIM::SetDTIME, "DTIME", "2024022923595", 1));
    c.push_back(
        Text<CmdWDTIM>("WDTIM_DTIME_15", &CmdDTIM::SetDTIME, "DTIME", "202402292359590", 1));
    c.push_back(Text<CmdWDTIM>("WDTIM_DTIME_Empty", &CmdDTIM::SetDTIME, "DTIME", "", 1));
    return c;
}

std::vector<SetterCase> NetworkAndServers() {
    std::vector<SetterCase> c;
    AddRange<CmdWNETP>(c, "WNETP", &CmdNETP::SetDHCP, "DHCP", 0, 1, 1, 2);
    // The longest dotted address has four groups of three digits and three dots, 15 bytes. The
    // common cases below also accept "1", so the setter checks the length and not whether the text
    // is an address.
    c.push_back(Text<CmdWNETP>("WNETP_IP_15", &CmdNETP::SetIP, "IP", "192.168.100.200", 0,
                               "192.168.100.200"));
    c.push_back(Text<CmdWNETP>("WNETP_IP_16", &CmdNETP::SetIP, "IP", "192.168.100.2000", 2));
    AddRequired<CmdWNETP>(c, "WNETP", &CmdNETP::SetIP, "IP", 15);
    AddRequired<CmdWNETP>(c, "WNETP", &CmdNETP::SetMASK, "MASK", 15);
    AddRequired<CmdWNETP>(c, "WNETP", &CmdNETP::SetGW, "GW", 15);
    AddRequired<CmdWNETP>(c, "WNETP", &CmdNETP::SetDNS1, "DNS1", 15);
    AddRequired<CmdWNETP>(c, "WNETP", &CmdNETP::SetDNS2, "DNS2", 15);
    // Three separate results: 1 for empty, 2 for 1 to 5 bytes and 3 for more than 64. Both ends
    // are counted in converted bytes, so 3 kanji reach the minimum of 6 while 2 give 4 and fall
    // short, and 32 kanji fill the maximum.
    c.push_back(Text<CmdWNETP>("WNETP_PW_Empty", &CmdNETP::SetPW, "PW", "", 1));
    c.push_back(Text<CmdWNETP>("WNETP_PW_5", &CmdNETP::SetPW, "PW", Ascii(5), 2));
    c.push_back(Text<CmdWNETP>("WNETP_PW_6", &CmdNETP::SetPW, "PW", Ascii(6), 0, Ascii(6)));
    c.push_back(Text<CmdWNETP>("WNETP_PW_64", &CmdNETP::SetPW, "PW", Ascii(64), 0, Ascii(64)));
    c.push_back(Text<CmdWNETP>("WNETP_PW_65", &CmdNETP::SetPW, "PW", Ascii(65), 3));
    c.push_back(
        Text<CmdWNETP>("WNETP_PW_3Kanji", &CmdNETP::SetPW, "PW", Kanji(3), 0, KanjiCp932(3)));
    c.push_back(Text<CmdWNETP>("WNETP_PW_2Kanji", &CmdNETP::SetPW, "PW", Kanji(2), 2));
    c.push_back(
        Text<CmdWNETP>("WNETP_PW_32Kanji", &CmdNETP::SetPW, "PW", Kanji(32), 0, KanjiCp932(32)));
    c.push_back(Text<CmdWNETP>("WNETP_PW_33Kanji", &CmdNETP::SetPW, "PW", Kanji(33), 3));

    // In this group a range gives 1 below and 2 above, unlike the sending commands, which give 1
    // on both sides.
    AddRange<CmdWWLAN>(c, "WWLAN", &CmdWLAN::SetCH, "CH", 0, 13, 1, 2);
    AddAtMost<CmdWWLAN>(c, "WWLAN", &CmdWLAN::SetSSID, "SSID", 32);
    AddRange<CmdWWLAN>(c, "WWLAN", &CmdWLAN::SetSEC, "SEC", 0, 4, 1, 2);
    AddRequired<CmdWWLAN>(c, "WWLAN", &CmdWLAN::SetWEP, "WEP", 26);
    AddRequired<CmdWWLAN>(c, "WWLAN", &CmdWLAN::SetPSK, "PSK", 64);

    using TextSetter = int (CmdNSRV::*)(std::string_view);
    // These setters share one signature and one limit of 64 bytes, so a table of pointers replaces
    // a line for each. The key beside a pointer must be the one that setter writes, as the test
    // looks up the stored value by it.
    const std::pair<TextSetter, const char*> texts[] = {
        {&CmdNSRV::SetSMTPSV, "SMTPSV"}, {&CmdNSRV::SetFROM, "FROM"},
        {&CmdNSRV::SetDESCF, "DESCF"},   {&CmdNSRV::SetAUTHID, "AUTHID"},
        {&CmdNSRV::SetAUTHPW, "AUTHPW"}, {&CmdNSRV::SetPOPSV, "POPSV"},
        {&CmdNSRV::SetPOPID, "POPID"},   {&CmdNSRV::SetPOPPW, "POPPW"},
        {&CmdNSRV::SetFTPSV, "FTPSV"},   {&CmdNSRV::SetFTPID, "FTPID"},
        {&CmdNSRV::SetFTPPW, "FTPPW"},   {&CmdNSRV::SetSNTP1, "SNTP1"},
        {&CmdNSRV::SetSNTP2, "SNTP2"}};
    for (const auto& [setter, key] : texts) {
        AddAtMost<CmdWNSRV>(c, "WNSRV", setter, key, 64);
    }
    using NumberSetter = int (CmdNSRV::*)(std::int32_t);
    // Port and similar numbers are not limited to a range here: negative values and both 32-bit
    // extremes are stored as they are.
    const std::pair<NumberSetter, const char*> numbers[] = {
        {&CmdNSRV::SetSMTPPT, "SMTPPT"}, {&CmdNSRV::SetPOPPT, "POPPT"},
        {&CmdNSRV::SetFTPPT, "FTPPT"},   {&CmdNSRV::SetSOCPT, "SOCPT"},
        {&CmdNSRV::SetUDPPT, "UDPPT"},   {&CmdNSRV::SetRESPT, "RESPT"}};
    for (const auto& [setter, key] : numbers) {
        AddPlainNumber<CmdWNSRV>(c, "WNSRV", setter, key);
    }
    AddYesNo<CmdWNSRV>(c, "WNSRV", &CmdNSRV::SetAUTHEN, "AUTHEN");
    AddYesNo<CmdWNSRV>(c, "WNSRV", &CmdNSRV::SetBEFORE, "BEFORE");
    AddYesNo<CmdWNSRV>(c, "WNSRV", &CmdNSRV::SetPASV, "PASV");

    AddPlainNumber<CmdWENCD>(c, "WENCD", &CmdENCD::SetMAIL, "MAIL");
    AddPlainNumber<CmdWENCD>(c, "WENCD", &CmdENCD::SetFTP, "FTP");
    return c;
}

std::vector<SetterCase> Sending() {
    std::vector<SetterCase> c;
    AddYesNo<CmdWCURP>(c, "WCURP", &CmdCURP::SetENABLE, "ENABLE");
    // The interval starts at 1 for this command and at 0 for WWARP below, so 0 is refused here and
    // stored there. The upper end, 1440, is the same.
    AddRange<CmdWCURP>(c, "WCURP", &CmdCURP::SetINT, "INT", 1, 1440, 1, 1);
    AddRange<CmdWCURP>(c, "WCURP", &CmdCURP::SetROUTE, "ROUTE", 0, 2, 1, 1);
    AddAtMost<CmdWCURP>(c, "WCURP", &CmdCURP::SetTO1, "TO1", 64);
    AddAtMost<CmdWCURP>(c, "WCURP", &CmdCURP::SetSBJ, "SBJ", 64);
    AddAtMost<CmdWCURP>(c, "WCURP", &CmdCURP::SetATTACH, "ATTACH", 64);
    AddRange<CmdWCURP>(c, "WCURP", &CmdCURP::SetBIND, "BIND", 0, 1, 1, 1);
    AddAtMost<CmdWCURP>(c, "WCURP", &CmdCURP::SetFNAME, "FNAME", 64);
    // The directory takes 192 bytes, three times the limit of the other texts, which is room for
    // 96 kanji.
    AddAtMost<CmdWCURP>(c, "WCURP", &CmdCURP::SetDIR, "DIR", 192);

    AddYesNo<CmdWWARP>(c, "WWARP", &CmdWARP::SetENABLE, "ENABLE");
    AddRange<CmdWWARP>(c, "WWARP", &CmdWARP::SetINT, "INT", 0, 1440, 1, 1);
    AddRange<CmdWWARP>(c, "WWARP", &CmdWARP::SetROUTE, "ROUTE", 0, 2, 1, 1);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetTO1, "TO1", 64);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetTO2, "TO2", 64);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetTO3, "TO3", 64);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetTO4, "TO4", 64);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetSBJ, "SBJ", 64);
    AddAtMost<CmdWWARP>(c, "WWARP", &CmdWARP::SetBODY, "BODY", 64);
    AddPlainNumber<CmdWWARP>(c, "WWARP", &CmdWARP::SetFN1, "FN1");
    AddPlainNumber<CmdWWARP>(c, "WWARP", &CmdWARP::SetFN2, "FN2");
    AddPlainNumber<CmdWWARP>(c, "WWARP", &CmdWARP::SetFN3, "FN3");
    AddPlainNumber<CmdWWARP>(c, "WWARP", &CmdWARP::SetFN4, "FN4");
    AddPlainNumber<CmdWWARP>(c, "WWARP", &CmdWARP::SetEXT, "EXT");

    AddYesNo<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetENABLE, "ENABLE");
    // ROUTE ends at 1 for this command, while WCURP and WWARP also take 2.
    AddRange<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetROUTE, "ROUTE", 0, 1, 1, 1);
    AddAtMost<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetTO1, "TO1", 64);
    AddAtMost<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetSBJ, "SBJ", 64);
    AddAtMost<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetATTACH, "ATTACH", 64);
    AddAtMost<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetFNAME, "FNAME", 64);
    AddAtMost<CmdWSUCP>(c, "WSUCP", &CmdSUCP::SetDIR, "DIR", 192);
    return c;
}

std::vector<SetterCase> MobileAndRemote() {
    std::vector<SetterCase> c;
    AddAtMost<CmdWGSMP>(c, "WGSMP", &CmdGSMP::SetSMS1, "SMS1", 16);
    AddAtMost<CmdWGSMP>(c, "WGSMP", &CmdGSMP::SetSMS2, "SMS2", 16);
    AddYesNo<CmdWGSMP>(c, "WGSMP", &CmdGSMP::SetSMSEN, "SMSEN");
    AddYesNo<CmdWGSMP>(c, "WGSMP", &CmdGSMP::SetGPS, "GPS");
    // The checks run in a fixed order: the length must be exactly 4 converted bytes, else 1; then
    // a two-byte character gives 2; then anything but a letter or digit gives 3. Three kanji make
    // 6 bytes and so give 1, not 2, while two kanji pass the length check and give 2.
    const auto pw = &CmdGSMP::SetSMSPW;
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_LettersDigits", pw, "SMSPW", "aZ09", 0, "aZ09"));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_Hyphen", pw, "SMSPW", "ab-1", 3));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_Blank", pw, "SMSPW", "a b1", 3));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_Five", pw, "SMSPW", "abcde", 1));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_Three", pw, "SMSPW", "abc", 1));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_Empty", pw, "SMSPW", "", 1));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_TwoKanji", pw, "SMSPW", Kanji(2), 2));
    // Two letters and one kanji make 2 + 2 = 4 bytes, so the length is right and the two-byte
    // character is what gets it refused.
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_KanjiAmongLetters", pw, "SMSPW", "ab漢", 2));
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_ThreeKanji", pw, "SMSPW", Kanji(3), 1));
    // Half-width katakana take one byte each: four bytes, none of them a letter or digit.
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_HalfWidthKana", pw, "SMSPW", "ｱｲｳｴ", 3));
    // A character without a code page 932 form becomes '?'.
    c.push_back(Text<CmdWGSMP>("WGSMP_SMSPW_NoCp932Form", pw, "SMSPW", "ab😀1", 3));

    AddAtMost<CmdEAPNS>(c, "EAPNS", &CmdEAPNS::SetAPNAME, "APNAME", 32);
    AddAtMost<CmdEAPNS>(c, "EAPNS", &CmdEAPNS::SetAPID, "APID", 32);
    AddAtMost<CmdEAPNS>(c, "EAPNS", &CmdEAPNS::SetAPPW, "APPW", 32);
    AddPlainNumber<CmdEAPNS>(c, "EAPNS", &CmdEAPNS::SetAUTH, "AUTH");

    AddPlainNumber<CmdEISET>(c, "EISET", &CmdEISET::SetACT, "ACT");

    const auto name = &CmdEIREG::SetNAME;
    // A short name is filled with zero bytes to eight, so the stored value has a fixed size. The
    // expected strings are built with an explicit length because a plain literal would end at its
    // first zero.
    c.push_back(Text<CmdEIREG>("EIREG_NAME_Empty", name, "NAME", "", 0, std::string(8, '\0')));
    c.push_back(Text<CmdEIREG>("EIREG_NAME_Short", name, "NAME", "Ab1", 0,
                               std::string("Ab1\0\0\0\0\0", 8)));
    c.push_back(Text<CmdEIREG>("EIREG_NAME_8", name, "NAME", "ABCDEFGH", 0, "ABCDEFGH"));
    c.push_back(Text<CmdEIREG>("EIREG_NAME_9", name, "NAME", "ABCDEFGHI", 1));
    c.push_back(Text<CmdEIREG>("EIREG_NAME_4Kanji", name, "NAME", Kanji(4), 0, KanjiCp932(4)));
    c.push_back(Text<CmdEIREG>("EIREG_NAME_5Kanji", name, "NAME", Kanji(5), 1));
    // The katakana takes one byte and the kanji two, so five zero bytes fill up the rest.
    c.push_back(Text<CmdEIREG>("EIREG_NAME_KanaAndKanji", name, "NAME", "ｱ漢", 0,
                               std::string("\xB1\x8A\xBF\0\0\0\0\0", 8)));
    // Both ranges start at 0 but end differently: 251 is refused as a NUM and accepted as a CH.
    AddRange<CmdEIREG>(c, "EIREG", &CmdEIREG::SetNUM, "NUM", 0, 250, 1, 1);
    AddRange<CmdEIREG>(c, "EIREG", &CmdEIREG::SetCH, "CH", 0, 255, 1, 1);
    return c;
}

class Setter : public ::testing::TestWithParam<SetterCase> {};

// One body for all the cases: run the setter on a fresh command, then compare its result and the
// whole of request.
TEST_P(Setter, WritesItsKeyOrLeavesRequestAsItWas) {
    const SetterCase& c = GetParam();
    std::unique_ptr<CmdBase> cmd = c.make();
    // The key is given a value beforehand so that a refusal which erased or changed it would show.
    // The second entry does the same for setters that touch keys other than their own.
    cmd->SetValue(c.key, "previous");
    cmd->SetValue("OTHER", "kept");

    EXPECT_EQ(c.apply(*cmd), c.result);

    // An accepted empty text is expected as an entry with an empty value, not as a missing key;
    // comparing the whole map tells the two apart.
    const ParamMap expected{{c.key, c.result == 0 ? c.stored : "previous"}, {"OTHER", "kept"}};
    EXPECT_EQ(cmd->request, expected);
}

std::string CaseName(const ::testing::TestParamInfo<SetterCase>& info) {
    return info.param.label;
}

// The cases are split into four suites by command group, all running the same test. The suite name
// leads the test name, so a filter can pick one group.
INSTANTIATE_TEST_SUITE_P(UnitInformationAndTime, Setter,
                         ::testing::ValuesIn(UnitInformationAndTime()), CaseName);
INSTANTIATE_TEST_SUITE_P(NetworkAndServers, Setter, ::testing::ValuesIn(NetworkAndServers()),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Sending, Setter, ::testing::ValuesIn(Sending()), CaseName);
INSTANTIATE_TEST_SUITE_P(MobileAndRemote, Setter, ::testing::ValuesIn(MobileAndRemote()), CaseName);

TEST(SetterRules, DecimalTextPrintsAsPercentD) {
    EXPECT_EQ(setters::DecimalText(0), "0");
    EXPECT_EQ(setters::DecimalText(1440), "1440");
    EXPECT_EQ(setters::DecimalText(-5), "-5");
    // The smallest 64-bit value cannot be negated within its type, so it tests the conversion at
    // the point where a sign flip would overflow.
    EXPECT_EQ(setters::DecimalText(std::numeric_limits<std::int64_t>::min()),
              "-9223372036854775808");
}

TEST(SetterRules, EiregIdIsCopiedByteForByte) {
    CmdEIREG cmd(1);
    // The identifier contains zero bytes, bytes above 7F, and 3D and 3A, the equals sign and colon
    // that also appear as separators in a frame. All have to be stored unchanged, without escaping
    // or cutting.
    const Bytes id{0x00, 0xFF, 0x41, 0x00, 0x80, 0x3D, 0x3A, 0x01};
    EXPECT_EQ(cmd.SetID(id), 0);
    // The length of 8 is needed in the expected string, since its very first byte is zero.
    EXPECT_EQ(cmd.request.at("ID"), std::string("\x00\xFF\x41\x00\x80\x3D\x3A\x01", 8));
}

}  // namespace
}  // namespace vonnet
