// Every key of every section factory: a full section sends exactly its keys, a missing key
// is left out or fails with its code, a refused value fails with its code, and the first
// failing key in the factory's order decides the code.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FactoryTestSupport.h"
#include "core/recovery/FactoryEAPNS.h"
#include "core/recovery/FactoryWCURP.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWENCD.h"
#include "core/recovery/FactoryWGSMP.h"
#include "core/recovery/FactoryWNETP.h"
#include "core/recovery/FactoryWNSRV.h"
#include "core/recovery/FactoryWSUCP.h"
#include "core/recovery/FactoryWUINF.h"
#include "core/recovery/FactoryWWARP.h"
#include "core/recovery/FactoryWWLAN.h"
#include "tests/core/registration/FailsWith.h"

namespace vonnet::test {
namespace {

using CreateFn = std::function<std::shared_ptr<CmdBase>(const SettingsHistory&)>;

// Gives each factory a plain function of one common signature, so that its address can stand in
// the table as a CreateFn. The factory lives for that one call.
template <typename Factory>
std::shared_ptr<CmdBase> Make(const SettingsHistory& history) {
    return Factory().Create(history);
}

// The probe as a unit that knows EVT0 and DRNG leaves it after a successful run.
std::shared_ptr<CmdBase> MakeSUCP(const SettingsHistory& history) {
    CmdRSUCP read;
    read.step = 18;
    read.status = 2;
    read.detail = 0;
    // Both optional keys are in the request, and the FactoryWSUCP row accordingly expects EVT0 and
    // DRNG among the keys sent.
    read.request = {{"DRNG", "0"}, {"EVT0", "0"}, {"ENABLE", "0"}};
    return FactoryWSUCP().Create(history, read);
}

// Texts of an exact length, for testing limits from both sides: A(64) is accepted where A(65) is
// refused.
std::string A(std::size_t n) {
    return std::string(n, 'a');
}

// A section every key of which the factory accepts, and exactly what it then sends. Keys
// the variant does not read carry values it would refuse, so reading one shows.
struct FactoryInfo {
    // Serves both as the lookup key for Info and as the test name, so it must be unique and hold
    // just letters, digits and underscores.
    std::string name;
    // The section read from the history, which need not match the command: FactoryEAPNS reads GSMP
    // and makes EAPNS.
    std::string section;
    std::string command;
    CreateFn create;
    Keys valid;
    // Compared as a whole with the command's request, after any conversion: texts in code page
    // 932, yes/no values brought to "0" or the model's "on".
    ParamMap sent;
};

// These constants are copied into the key tables below when the program starts, in order of
// declaration, so they must stay above the tables that use them.
const std::string kDst = "00000+0000000000+000000000";  // 26 bytes
const std::string kKanji = "漢字";
// The same two characters in code page 932, two bytes each. Since the bytes differ from those in
// the history, a factory that passed the text on unconverted would fail the comparison.
const std::string kKanjiCp932 = "\x8A\xBF\x8E\x9A";

// SYNC "5" shows the mapping: any value but 0 becomes the model's "on", "2" for LX900W and "1" for
// LX900GSM. DTIME is in the section but is expected in neither command.
const Keys kDtimValid = {{"DST", kDst},    {"FORM", "*Y-*m-*d"}, {"DIFF", "+0900"},
                         {"ZONE", kKanji}, {"SYNC", "5"},        {"DTIME", "x"}};

// SNTP1 and SNTP2 are one character too long on purpose: the LX900MBS variant must not read them.
// The FactoryWNSRV row, which does read them, replaces both with acceptable texts. An empty AUTHPW
// is a value like any other and is sent as such.
const Keys kNsrvValid = {{"FTPSV", "192.168.10.5"},
                         {"FTPID", "lxdata"},
                         {"FTPPW", "secret456"},
                         {"FTPPT", "21"},
                         {"PASV", "5"},
                         {"SMTPSV", "mail.example"},
                         {"SMTPPT", "-25"},
                         {"AUTHEN", "0"},
                         {"AUTHID", kKanji},
                         {"AUTHPW", ""},
                         {"BEFORE", "1"},
                         {"POPSV", "pop.example"},
                         {"POPID", "monitor"},
                         {"POPPW", "secret1"},
                         {"POPPT", "110"},
                         {"FROM", "a@example"},
                         {"DESCF", "line"},
                         {"SNTP1", A(65)},
                         {"SNTP2", A(65)},
                         {"SOCPT", "62500"},
                         {"UDPPT", "62501"},
                         {"RESPT", "62502"}};

// The first 17 keys of the section, up to DESCF. PASV goes out as "1" although the history holds
// "5", while the number "-25" of SMTPPT passes unchanged.
const ParamMap kNsrvMbsSent = {{"FTPSV", "192.168.10.5"},
                               {"FTPID", "lxdata"},
                               {"FTPPW", "secret456"},
                               {"FTPPT", "21"},
                               {"PASV", "1"},
                               {"SMTPSV", "mail.example"},
                               {"SMTPPT", "-25"},
                               {"AUTHEN", "0"},
                               {"AUTHID", kKanjiCp932},
                               {"AUTHPW", ""},
                               {"BEFORE", "1"},
                               {"POPSV", "pop.example"},
                               {"POPID", "monitor"},
                               {"POPPW", "secret1"},
                               {"POPPT", "110"},
                               {"FROM", "a@example"},
                               {"DESCF", "line"}};

// ENABLE "7" is sent as "1", and DIR is filled to its limit of 192 characters. ROUTE "2" suits the
// LX900W variant; the LX900MBS row replaces it with "1".
const Keys kCurpValid = {{"ENABLE", "7"}, {"ROUTE", "2"},     {"INT", "30"},
                         {"SBJ", kKanji}, {"TO1", "a@b"},     {"ATTACH", "att"},
                         {"DIR", A(192)}, {"FNAME", "f.csv"}, {"BIND", "1"}};

// The FN values go out as they stand, "-1" and "255" included. INT "3" is accepted by both
// variants but sent differently, as "3" by LX900W and as "5" by LX900MBS.
const Keys kWarpValid = {{"ENABLE", "0"},  {"ROUTE", "1"}, {"INT", "3"},   {"SBJ", "warn"},
                         {"BODY", kKanji}, {"TO1", "a@b"}, {"TO2", "c@d"}, {"TO3", ""},
                         {"TO4", A(64)},   {"FN1", "7"},   {"FN2", "0"},   {"FN3", "-1"},
                         {"FN4", "255"},   {"EXT", "3"}};

// Holds what both variants send. ROUTE is left out because LX900MBS does not send it; the LX900W
// row adds it. The interval is a parameter since the two variants give different values for the
// same INT.
ParamMap WarpSent(const std::string& interval) {
    return {{"ENABLE", "0"}, {"INT", interval}, {"SBJ", "warn"}, {"BODY", kKanjiCp932},
            {"TO1", "a@b"},  {"TO2", "c@d"},    {"TO3", ""},     {"TO4", A(64)},
            {"FN1", "7"},    {"FN2", "0"},      {"FN3", "-1"},   {"FN4", "255"},
            {"EXT", "3"}};
}

// One row per factory, used as test parameters by FullSection and by name through Info in the
// other suites. A new factory needs its row here before KeyCases or an OrderCase can refer to it.
const std::vector<FactoryInfo>& Factories() {
    // Built once on the first call and kept to the end of the program, so references that Info
    // hands out stay valid.
    static const std::vector<FactoryInfo> factories = {
        {"FactoryWUINF",
         "UINF",
         "WUINF",
         &Make<FactoryWUINF>,
         {{"SER", "509C1234"}, {"NAME", kKanji}, {"UNITS", "1"}, {"DESC", A(64)}},
         {{"NAME", kKanjiCp932}, {"UNITS", "1"}, {"DESC", A(64)}}},
        {"FactoryWDTIM_LX900W",
         "DTIM",
         "WDTIM",
         &Make<FactoryWDTIM_LX900W>,
         kDtimValid,
         {{"DST", kDst},
          {"FORM", "*Y-*m-*d"},
          {"DIFF", "+0900"},
          {"ZONE", kKanjiCp932},
          {"SYNC", "2"}}},
        {"FactoryWDTIM_LX900GSM",
         "DTIM",
         "WDTIM",
         &Make<FactoryWDTIM_LX900GSM>,
         kDtimValid,
         {{"DST", kDst},
          {"FORM", "*Y-*m-*d"},
          {"DIFF", "+0900"},
          {"ZONE", kKanjiCp932},
          {"SYNC", "1"}}},
        {"FactoryWDTIM_LX900DC",
         "DTIM",
         "WDTIM",
         &Make<FactoryWDTIM_LX900DC>,
         {{"DST", "x"}, {"FORM", A(40)}, {"DIFF", "-0330"}, {"ZONE", A(70)}, {"SYNC", "9"}},
         {{"DIFF", "-0330"}}},
        {"FactoryWNETP",
         "NETP",
         "WNETP",
         &Make<FactoryWNETP>,
         {{"IP", "192.168.10.20"},
          {"MASK", "255.255.255.0"},
          {"GW", "192.168.10.1"},
          {"DNS1", "192.168.10.1"},
          {"DNS2", "0.0.0.0"},
          {"DHCP", "0"},
          {"PW", "secret"}},
         {{"IP", "192.168.10.20"},
          {"MASK", "255.255.255.0"},
          {"GW", "192.168.10.1"},
          {"DNS1", "192.168.10.1"},
          {"DNS2", "0.0.0.0"},
          {"DHCP", "0"},
          {"PW", "secret"}}},
        {"FactoryWNSRV", "NSRV", "WNSRV", &Make<FactoryWNSRV>,
         With(With(kNsrvValid, "SNTP1", "ntp1"), "SNTP2", ""),
         [] {
             // Starts from what LX900MBS sends and adds the five keys that FactoryWNSRV reads
             // besides, so the shared 17 are written down once.
             ParamMap sent = kNsrvMbsSent;
             sent.insert({{"SNTP1", "ntp1"},
                          {"SNTP2", ""},
                          {"SOCPT", "62500"},
                          {"UDPPT", "62501"},
                          {"RESPT", "62502"}});
             return sent;
         }()},
        {"FactoryWNSRV_LX900MBS", "NSRV", "WNSRV", &Make<FactoryWNSRV_LX900MBS>, kNsrvValid,
         kNsrvMbsSent},
        {"FactoryWWLAN",
         "WLAN",
         "WWLAN",
         &Make<FactoryWWLAN>,
         {{"CH", "13"}, {"SSID", A(32)}, {"SEC", "1"}, {"WEP", A(26)}, {"PSK", A(64)}},
         {{"CH", "13"}, {"SSID", A(32)}, {"SEC", "1"}, {"WEP", A(26)}, {"PSK", A(64)}}},
        {"FactoryWCURP_LX900W",
         "CURP",
         "WCURP",
         &Make<FactoryWCURP_LX900W>,
         kCurpValid,
         {{"ENABLE", "1"},
          {"ROUTE", "2"},
          {"INT", "30"},
          {"SBJ", kKanjiCp932},
          {"TO1", "a@b"},
          {"ATTACH", "att"},
          {"DIR", A(192)},
          {"FNAME", "f.csv"},
          {"BIND", "1"}}},
        {"FactoryWCURP_LX900MBS",
         "CURP",
         "WCURP",
         &Make<FactoryWCURP_LX900MBS>,
         With(kCurpValid, "ROUTE", "1"),
         {{"ENABLE", "1"},
          {"ROUTE", "1"},
          {"INT", "30"},
          {"SBJ", kKanjiCp932},
          {"TO1", "a@b"},
          {"ATTACH", "att"},
          {"DIR", A(192)},
          {"FNAME", "f.csv"},
          {"BIND", "1"}}},
        {"FactoryWWARP_LX900W", "WARP", "WWARP", &Make<FactoryWWARP_LX900W>, kWarpValid,
         [] {
             // LX900W sends the route too. The LX900MBS row below sets ROUTE to "3", which LX900W
             // refuses, and expects no trace of it.
             ParamMap sent = WarpSent("3");
             sent.insert({"ROUTE", "1"});
             return sent;
         }()},
        {"FactoryWWARP_LX900MBS", "WARP", "WWARP", &Make<FactoryWWARP_LX900MBS>,
         With(kWarpValid, "ROUTE", "3"), WarpSent("5")},
        {"FactoryWSUCP",
         "SUCP",
         "WSUCP",
         &MakeSUCP,
         {{"ENABLE", "1"},
          {"ROUTE", "1"},
          {"SBJ", kKanji},
          {"TO1", A(64)},
          {"EVT0", "1"},
          {"EVT1", kKanji},
          {"EVT2", A(300)},
          {"EVT3", ""},
          {"EVT4", "0400"},
          {"EVT5", "0500"},
          {"EVT6", "0600"},
          {"EVT7", "0700"},
          {"EVT8", "0800"},
          {"DRNG", "1"},
          {"ATTACH", "att"},
          {"DIR", A(192)},
          {"FNAME", "d.csv"}},
         {{"ENABLE", "1"},
          {"ROUTE", "1"},
          {"SBJ", kKanjiCp932},
          {"TO1", A(64)},
          {"EVT0", "1"},
          {"EVT1", kKanjiCp932},
          {"EVT2", A(300)},
          {"EVT3", ""},
          {"EVT4", "0400"},
          {"EVT5", "0500"},
          {"EVT6", "0600"},
          {"EVT7", "0700"},
          {"EVT8", "0800"},
          {"DRNG", "1"},
          {"ATTACH", "att"},
          {"DIR", A(192)},
          {"FNAME", "d.csv"}}},
        {"FactoryWENCD",
         "ENCD",
         "WENCD",
         &Make<FactoryWENCD>,
         {{"MAIL", "1"}, {"FTP", "2"}},
         {{"MAIL", "1"}, {"FTP", "2"}}},
        {"FactoryWGSMP_LX900MBS",
         "GSMP",
         "WGSMP",
         &Make<FactoryWGSMP_LX900MBS>,
         {{"SMS1", "09012345678"},
          {"SMS2", ""},
          {"SMSEN", "1"},
          {"SMSPW", "ab12"},
          {"GPS", "0"},
          {"APNAME", A(40)}},
         {{"SMS1", "09012345678"}, {"SMS2", ""}, {"SMSEN", "1"}, {"SMSPW", "ab12"}, {"GPS", "0"}}},
        {"FactoryEAPNS",
         "GSMP",
         "EAPNS",
         &Make<FactoryEAPNS>,
         {{"SMS1", A(20)}, {"APNAME", kKanji}, {"APID", A(32)}, {"APPW", ""}, {"AUTH", "2"}},
         {{"APNAME", kKanjiCp932}, {"APID", A(32)}, {"APPW", ""}, {"AUTH", "2"}}},
    };
    return factories;
}

// Finds a row by its name. An unknown name throws, so a misspelt factory in a case fails its test
// and does not pass unnoticed.
const FactoryInfo& Info(const std::string& name) {
    for (const FactoryInfo& info : Factories()) {
        if (info.name == name) {
            return info;
        }
    }
    throw std::logic_error("no factory " + name);
}

class FullSection : public ::testing::TestWithParam<FactoryInfo> {};

TEST_P(FullSection, SendsExactlyTheKeysItReads) {
    const FactoryInfo& info = GetParam();
    // The history is built with the row's whole valid section, including the keys that this
    // variant should pass over.
    const auto history = HistoryWith(info.section, info.valid);
    const std::shared_ptr<CmdBase> cmd = info.create(*history);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->name, info.command);
    // Comparing the whole map catches a key too many as well as one too few or a wrong value.
    EXPECT_EQ(cmd->request, info.sent);
}

INSTANTIATE_TEST_SUITE_P(Factories, FullSection, ::testing::ValuesIn(Factories()),
                         [](const auto& param) { return param.param.name; });

// One key of one factory: what a missing key gives (0: it is left out) and, where the
// setter can refuse anything the key can hold, a refused text and its code.
struct KeyCase {
    std::string factory;
    std::string key;
    // Nonzero for the keys of WNETP and WWLAN, which are required. With 0 the command must still
    // be made, just without this key.
    std::int32_t missingCode;
    // A plain pointer that owns nothing, so the text has to outlive the test run: a literal, or
    // one of the static strings in KeyCases. Null means that there is no refused text to try, and
    // RefusedValue gets no case for the key.
    const char* refused;
    std::int32_t refusedCode;
};

// Lists each pair of factory and key once. Sections with a code of their own per key and a regular
// order are generated by loops, the others are written out.
std::vector<KeyCase> KeyCases() {
    // Static because the cases keep bare pointers into these strings after the function has
    // returned. As plain locals they would be gone by the time the tests run. Most lie one
    // character past a limit: 65 against 64, 33 against 32, 193 against 192.
    static const std::string a17 = A(17), a33 = A(33), a65 = A(65), a193 = A(193);
    static const std::string a16 = A(16), a27 = A(27), a32 = A(32);
    // Required keys have two codes, first for missing and next for refused: DNS1 gives 6006 when
    // absent and 6007 when its text is refused. The keys that may be left out have a single code.
    // An address of 16 characters is one longer than the longest dotted IPv4 address.
    std::vector<KeyCase> cases = {
        {"FactoryWUINF", "NAME", 0, "", 6900},
        {"FactoryWUINF", "UNITS", 0, "2", 6901},
        {"FactoryWUINF", "DESC", 0, a65.c_str(), 6902},

        {"FactoryWNETP", "IP", 6000, "", 6001},
        {"FactoryWNETP", "MASK", 6002, a16.c_str(), 6003},
        {"FactoryWNETP", "GW", 6004, "", 6005},
        {"FactoryWNETP", "DNS1", 6006, a16.c_str(), 6007},
        {"FactoryWNETP", "DNS2", 6008, "", 6009},
        {"FactoryWNETP", "DHCP", 6010, "-1", 6011},
        {"FactoryWNETP", "PW", 6012, "abcde", 6013},

        {"FactoryWWLAN", "CH", 7200, "14", 7201},
        {"FactoryWWLAN", "SSID", 7202, a33.c_str(), 7203},
        {"FactoryWWLAN", "SEC", 7204, "5", 7205},
        {"FactoryWWLAN", "WEP", 7206, a27.c_str(), 7207},
        {"FactoryWWLAN", "PSK", 7208, a65.c_str(), 7209},

        {"FactoryWDTIM_LX900DC", "DIFF", 0, "+09", 5300},

        {"FactoryWSUCP", "ENABLE", 0, nullptr, 6800},
        {"FactoryWSUCP", "ROUTE", 0, "2", 6801},
        {"FactoryWSUCP", "SBJ", 0, a65.c_str(), 6802},
        {"FactoryWSUCP", "TO1", 0, a65.c_str(), 6803},
        {"FactoryWSUCP", "ATTACH", 0, a65.c_str(), 6804},
        {"FactoryWSUCP", "DIR", 0, a193.c_str(), 6805},
        {"FactoryWSUCP", "FNAME", 0, a65.c_str(), 6806},

        {"FactoryWENCD", "MAIL", 0, nullptr, 5700},
        {"FactoryWENCD", "FTP", 0, nullptr, 5701},

        {"FactoryWGSMP_LX900MBS", "SMS1", 0, a17.c_str(), 5900},
        {"FactoryWGSMP_LX900MBS", "SMS2", 0, a17.c_str(), 5901},
        {"FactoryWGSMP_LX900MBS", "SMSEN", 0, nullptr, 5902},
        {"FactoryWGSMP_LX900MBS", "SMSPW", 0, "ab-1", 5903},
        {"FactoryWGSMP_LX900MBS", "GPS", 0, nullptr, 5904},

        {"FactoryEAPNS", "APNAME", 0, a33.c_str(), 5000},
        {"FactoryEAPNS", "APID", 0, a33.c_str(), 5001},
        {"FactoryEAPNS", "APPW", 0, a33.c_str(), 5002},
        {"FactoryEAPNS", "AUTH", 0, nullptr, 5003},
    };
    for (const char* key :
         {"EVT0", "EVT1", "EVT2", "EVT3", "EVT4", "EVT5", "EVT6", "EVT7", "EVT8", "DRNG"}) {
        // These texts are sent unchecked, so there is no refused value and no code. Such a case
        // serves MissingKey alone, where the key has to be left out.
        cases.push_back({"FactoryWSUCP", key, 0, nullptr, 0});
    }

    // SYNC cannot be refused: every value is mapped onto 0 and the model's "on".
    for (const auto& [factory, base] :
         {std::pair{"FactoryWDTIM_LX900W", 5600}, std::pair{"FactoryWDTIM_LX900GSM", 5400}}) {
        // The codes follow the key order from each model's base: a refused ZONE gives 5603 on
        // LX900W and 5403 on LX900GSM. "0000" is refused where the full 26-byte text is accepted.
        cases.push_back({factory, "DST", 0, "0000", base});
        cases.push_back({factory, "FORM", 0, a32.c_str(), base + 1});
        // One character too many: "+0900" is accepted and "+09000" is not.
        cases.push_back({factory, "DIFF", 0, "+09000", base + 2});
        cases.push_back({factory, "ZONE", 0, a65.c_str(), base + 3});
        cases.push_back({factory, "SYNC", 0, nullptr, base + 4});
    }

    // Numbers and yes/no values of NSRV take any value.
    const std::vector<std::pair<const char*, bool>> nsrv = {
        {"FTPSV", true},   {"FTPID", true},   {"FTPPW", true},   {"FTPPT", false}, {"PASV", false},
        {"SMTPSV", true},  {"SMTPPT", false}, {"AUTHEN", false}, {"AUTHID", true}, {"AUTHPW", true},
        {"BEFORE", false}, {"POPSV", true},   {"POPID", true},   {"POPPW", true},  {"POPPT", false},
        {"FROM", true},    {"DESCF", true},   {"SNTP1", true},   {"SNTP2", true},  {"SOCPT", false},
        {"UDPPT", false},  {"RESPT", false}};
    // The position in the list is the offset of the code, so the order of the entries matters.
    // SNTP1 stands at index 17 and gives 6117; inserting a key before it would shift every later
    // code.
    for (std::size_t i = 0; i < nsrv.size(); ++i) {
        // True marks the texts limited to 64 characters, for which 65 are refused.
        const char* refused = nsrv[i].second ? a65.c_str() : nullptr;
        const auto code = static_cast<std::int32_t>(i);
        cases.push_back({"FactoryWNSRV", nsrv[i].first, 0, refused, 6100 + code});
        // LX900MBS stops after DESCF at index 16, whose codes are 6116 and 6216. The five keys
        // after it are not read by that variant and get no case.
        if (i < 17) {
            cases.push_back({"FactoryWNSRV_LX900MBS", nsrv[i].first, 0, refused, 6200 + code});
        }
    }

    for (const auto& [factory, base, routeRefused] :
         {std::tuple{"FactoryWCURP_LX900W", 5200, "3"},
          std::tuple{"FactoryWCURP_LX900MBS", 5100, "-1"}}) {
        // The offsets are the same for both variants, so a refused BIND gives 5208 on LX900W and
        // 5108 on LX900MBS.
        cases.push_back({factory, "ENABLE", 0, nullptr, base});
        // The refused route is given per model, since the two differ in what they accept: LX900W
        // takes "2" and refuses "3", and LX900MBS is tried with "-1".
        cases.push_back({factory, "ROUTE", 0, routeRefused, base + 1});
        cases.push_back({factory, "INT", 0, "0", base + 2});
        cases.push_back({factory, "SBJ", 0, a65.c_str(), base + 3});
        cases.push_back({factory, "TO1", 0, a65.c_str(), base + 4});
        cases.push_back({factory, "ATTACH", 0, a65.c_str(), base + 5});
        cases.push_back({factory, "DIR", 0, a193.c_str(), base + 6});
        cases.push_back({factory, "FNAME", 0, a65.c_str(), base + 7});
        cases.push_back({factory, "BIND", 0, "2", base + 8});
    }

    const std::vector<std::pair<const char*, bool>> warp = {
        {"ENABLE", false}, {"ROUTE", true}, {"INT", true},  {"SBJ", true}, {"BODY", true},
        {"TO1", true},     {"TO2", true},   {"TO3", true},  {"TO4", true}, {"FN1", false},
        {"FN2", false},    {"FN3", false},  {"FN4", false}, {"EXT", false}};
    // Codes again come from the position: TO4 at index 8 gives 7108 on LX900W and 7008 on
    // LX900MBS.
    for (std::size_t i = 0; i < warp.size(); ++i) {
        const std::string key = warp[i].first;
        // ROUTE and INT hold numbers and need a value out of range, while the other refusable keys
        // are texts and get 65 characters. The chosen pointers lead to literals or to the static
        // string, not to the local key, so they remain valid after this pass.
        const char* refused = !warp[i].second  ? nullptr
                              : key == "ROUTE" ? "3"
                              : key == "INT"   ? "1441"
                                               : a65.c_str();
        const auto code = static_cast<std::int32_t>(i);
        cases.push_back({"FactoryWWARP_LX900W", warp[i].first, 0, refused, 7100 + code});
        // LX900MBS does not read ROUTE, so a case for it would fail. Its index is still counted,
        // which is why INT keeps the code 7002.
        if (key != "ROUTE") {
            cases.push_back({"FactoryWWARP_LX900MBS", warp[i].first, 0, refused, 7000 + code});
        }
    }
    return cases;
}

// Joins factory and key, as in FactoryWNETP_DNS1. The names are unique as long as KeyCases lists
// no pair twice.
std::string CaseName(const ::testing::TestParamInfo<KeyCase>& info) {
    return info.param.factory + "_" + info.param.key;
}

class MissingKey : public ::testing::TestWithParam<KeyCase> {};

// Takes a section that is known to be accepted and removes one key, so that the outcome can be put
// down to that key alone.
TEST_P(MissingKey, IsLeftOutOrFailsWithItsCode) {
    const KeyCase& c = GetParam();
    const FactoryInfo& info = Info(c.factory);
    // A null text makes With remove the key.
    const auto history = HistoryWith(info.section, With(info.valid, c.key, nullptr));
    // Required keys end here: Create must fail with the code, and there is no command to compare.
    if (c.missingCode != 0) {
        EXPECT_TRUE(FailsWith([&] { info.create(*history); }, c.missingCode));
        return;
    }
    const std::shared_ptr<CmdBase> cmd = info.create(*history);
    ASSERT_NE(cmd, nullptr);
    ParamMap expected = info.sent;
    // Makes sure that the row really expected this key. Without the check, a case for a key that
    // the factory does not send would pass without testing anything.
    ASSERT_EQ(expected.erase(c.key), 1u) << "the full section sends " << c.key;
    // Everything else has to be sent just as before, so leaving out one key must not disturb its
    // neighbours.
    EXPECT_EQ(cmd->request, expected);
}

INSTANTIATE_TEST_SUITE_P(Factories, MissingKey, ::testing::ValuesIn(KeyCases()), CaseName);

// Only the keys whose setter can refuse something the history can hold; the others (plain
// numbers, yes/no values, SYNC after its mapping, the unchecked texts) take every value.
std::vector<KeyCase> RefusableKeyCases() {
    std::vector<KeyCase> cases;
    for (const KeyCase& c : KeyCases()) {
        // A null text handed to With would remove the key and test its absence a second time, so
        // these cases have to be filtered out before RefusedValue sees them.
        if (c.refused != nullptr) {
            cases.push_back(c);
        }
    }
    return cases;
}

class RefusedValue : public ::testing::TestWithParam<KeyCase> {};

// Every other key keeps its valid value, so the code can come from this one alone. CH "14" in a
// valid WLAN section, for example, must fail with 7201.
TEST_P(RefusedValue, FailsWithItsCode) {
    const KeyCase& c = GetParam();
    const FactoryInfo& info = Info(c.factory);
    const auto history = HistoryWith(info.section, With(info.valid, c.key, c.refused));
    EXPECT_TRUE(FailsWith([&] { info.create(*history); }, c.refusedCode));
}

INSTANTIATE_TEST_SUITE_P(Factories, RefusedValue, ::testing::ValuesIn(RefusableKeyCases()),
                         CaseName);

// Two faults in one section: the key met first in the factory's order decides.
struct OrderCase {
    std::string name;
    std::string factory;
    std::vector<std::pair<std::string, const char*>> changes;  // null text: key removed
    // The code of the key that is read first, which must win over that of the other fault.
    std::int32_t code;
};

class FirstFailingKey : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FirstFailingKey, DecidesTheCode) {
    const OrderCase& c = GetParam();
    const FactoryInfo& info = Info(c.factory);
    // A copy, because the row is shared by all tests and must stay valid.
    Keys keys = info.valid;
    // The changes add up, so the section ends up with both faults at once.
    for (const auto& [key, text] : c.changes) {
        keys = With(keys, key, text);
    }
    const auto history = HistoryWith(info.section, keys);
    EXPECT_TRUE(FailsWith([&] { info.create(*history); }, c.code));
}

// The three NETP cases mix missing and refused keys. A refused IP (6001) wins over a missing DNS2
// (6008), which in turn wins over a refused PW (6013), so presence and value are checked key by
// key and not in two passes. The long texts are 65 characters, and 34 for the SSID. They are
// written as literals because the cases hold bare pointers, which a temporary from A would leave
// dangling.
INSTANTIATE_TEST_SUITE_P(
    Factories, FirstFailingKey,
    ::testing::Values(
        OrderCase{
            "NetpRefusedIpBeforeRefusedPw", "FactoryWNETP", {{"IP", ""}, {"PW", "abc"}}, 6001},
        OrderCase{"NetpMissingDns2BeforeRefusedPw",
                  "FactoryWNETP",
                  {{"DNS2", nullptr}, {"PW", "abc"}},
                  6008},
        OrderCase{"NetpRefusedIpBeforeMissingDns2",
                  "FactoryWNETP",
                  {{"IP", ""}, {"DNS2", nullptr}},
                  6001},
        OrderCase{"WlanRefusedSsidBeforeMissingSec",
                  "FactoryWWLAN",
                  {{"SEC", nullptr}, {"SSID", "0123456789012345678901234567890123"}},
                  7203},
        OrderCase{"NsrvFtpServerBeforeSenderName",
                  "FactoryWNSRV",
                  {{"DESCF", "0123456789012345678901234567890123456789012345678901234567890123X"},
                   {"FTPSV", "0123456789012345678901234567890123456789012345678901234567890123X"}},
                  6100},
        OrderCase{"WarpIntervalBeforeDestination",
                  "FactoryWWARP_LX900W",
                  {{"TO4", "0123456789012345678901234567890123456789012345678901234567890123X"},
                   {"INT", "1441"}},
                  7102},
        OrderCase{"DtimDstBeforeZone",
                  "FactoryWDTIM_LX900GSM",
                  {{"ZONE", "0123456789012345678901234567890123456789012345678901234567890123X"},
                   {"DST", "0"}},
                  5400}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace vonnet::test
