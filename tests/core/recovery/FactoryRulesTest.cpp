// The per-model changes of the section factories (SYNC, ROUTE 2, the LX-900MBS warning
// interval, empty WEP and PSK), when a factory makes no command, and the RSUCP probe.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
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

// Turns a factory's Create into a plain function whose address fits CreateFn, so that tables can
// hold factories of different types. The factory lives for one call.
template <typename Factory>
std::shared_ptr<CmdBase> Make(const SettingsHistory& history) {
    return Factory().Create(history);
}

// Builds a read command that looks as if it had already run, without a unit or an executer. The
// answer goes into request, where a real reply's entries end up as well. Status 2 with detail 0 is
// the accepted probe; the tests vary these two numbers.
CmdRSUCP ProbeAnswered(int status, int detail, ParamMap answer = {}) {
    CmdRSUCP read;
    read.step = 18;
    read.status = static_cast<std::uint16_t>(status);
    read.detail = static_cast<std::uint16_t>(detail);
    read.request = std::move(answer);
    return read;
}

// Create of this factory also takes the probe, so Make does not fit. The probe is accepted but its
// answer names no keys.
std::shared_ptr<CmdBase> MakeSUCP(const SettingsHistory& history) {
    return FactoryWSUCP().Create(history, ProbeAnswered(2, 0));
}

std::shared_ptr<CmdBase> MakeSUCPAfterFailedProbe(const SettingsHistory& history) {
    return FactoryWSUCP().Create(history, ProbeAnswered(2, 1));
}

// Gives nullopt for a missing key and for a null command alike. A test that has to tell them apart
// checks the command for null first. A key sent with an empty value gives an empty string, not
// nullopt.
std::optional<std::string> Sent(const std::shared_ptr<CmdBase>& cmd, const std::string& key) {
    std::string value;
    if (cmd == nullptr || cmd->GetValue(key, value) != 0) {
        return std::nullopt;
    }
    return value;
}

// --- Which factories make no command -----------------------------------------------------

enum class Outcome { NoCommand, CommandWithoutKeys, Fails };

// Three results are kept apart: Create returns null, it returns a command whose request is empty,
// or it throws. The first means that there is nothing to send, the second that the command still
// goes out without keys.
struct EmptyCase {
    std::string name;
    CreateFn create;
    // A function rather than a finished history: the case has to be copyable for the parameter
    // list, which a unique_ptr is not, and each test gets a history of its own.
    std::function<std::unique_ptr<SettingsHistory>()> history;
    Outcome outcome;
    // Read for Outcome::Fails alone; the other cases leave it at 0.
    std::int32_t code = 0;
};

std::function<std::unique_ptr<SettingsHistory>()> Section(std::string name, Keys keys = {}) {
    // Name and keys are copied into the lambda, since it runs when the test does, long after the
    // table was built.
    return [name, keys] { return HistoryWith(name, keys); };
}

// UINF and DTIM are there, the section under test is not.
std::function<std::unique_ptr<SettingsHistory>()> NoSection() {
    return [] {
        auto history = EmptyHistory();
        AddSection(*history, "UINF", {});
        AddSection(*history, "DTIM", {});
        return history;
    };
}

// Of UINF and DTIM, leaves out the named one and adds the other, so a failure can be put down to
// the one that is missing. A name other than these two would give a history with UINF alone.
std::function<std::unique_ptr<SettingsHistory>()> Without(std::string missing) {
    return [missing] {
        auto history = EmptyHistory();
        AddSection(*history, missing == "UINF" ? "DTIM" : "UINF", {});
        return history;
    };
}

class EmptyCommandRule : public ::testing::TestWithParam<EmptyCase> {};

TEST_P(EmptyCommandRule, Holds) {
    const EmptyCase& c = GetParam();
    const auto history = c.history();
    switch (c.outcome) {
        case Outcome::NoCommand:
            EXPECT_EQ(c.create(*history), nullptr);
            break;
        case Outcome::CommandWithoutKeys: {
            const std::shared_ptr<CmdBase> cmd = c.create(*history);
            // Stops here on null, because the next line reads through the pointer.
            ASSERT_NE(cmd, nullptr);
            EXPECT_TRUE(cmd->request.empty());
            break;
        }
        case Outcome::Fails:
            // The code has to match too; a failure for another reason does not pass.
            EXPECT_TRUE(FailsWith([&] { c.create(*history); }, c.code));
            break;
    }
}

// A missing UINF or DTIM fails, while the other sections may be missing and then give no command.
// An empty section depends on the factory: NETP and WLAN fail, ENCD gives no command, and NSRV,
// CURP and SUCP give one without keys. FactoryWGSMP_LX900MBS and FactoryEAPNS share the section
// GSMP, each with its own keys: APNAME and AUTH mean nothing to the first, SMS1 and GPS nothing to
// the second. The table must stand above the instantiation that reads it, as both are set up in
// file order.
const std::vector<EmptyCase> kEmptyCases = {
    {"UinfWithOnlySer", &Make<FactoryWUINF>, Section("UINF", {{"SER", "509C1234"}}),
     Outcome::NoCommand},
    {"UinfMissing", &Make<FactoryWUINF>, Without("UINF"), Outcome::Fails, 9210},
    {"UinfNameRefused", &Make<FactoryWUINF>, Section("UINF", {{"SER", "1"}, {"NAME", ""}}),
     Outcome::Fails, 6900},
    {"DtimW", &Make<FactoryWDTIM_LX900W>, Section("DTIM"), Outcome::CommandWithoutKeys},
    {"DtimGsm", &Make<FactoryWDTIM_LX900GSM>, Section("DTIM"), Outcome::CommandWithoutKeys},
    {"DtimDcWithoutDiff", &Make<FactoryWDTIM_LX900DC>, Section("DTIM", {{"ZONE", "Tokyo"}}),
     Outcome::CommandWithoutKeys},
    {"DtimWMissing", &Make<FactoryWDTIM_LX900W>, Without("DTIM"), Outcome::Fails, 9211},
    {"DtimGsmMissing", &Make<FactoryWDTIM_LX900GSM>, Without("DTIM"), Outcome::Fails, 9211},
    {"DtimDcMissing", &Make<FactoryWDTIM_LX900DC>, Without("DTIM"), Outcome::Fails, 9211},
    {"NetpMissing", &Make<FactoryWNETP>, NoSection(), Outcome::NoCommand},
    {"NetpEmpty", &Make<FactoryWNETP>, Section("NETP"), Outcome::Fails, 6000},
    {"NsrvMissing", &Make<FactoryWNSRV>, NoSection(), Outcome::NoCommand},
    {"NsrvEmpty", &Make<FactoryWNSRV>, Section("NSRV"), Outcome::CommandWithoutKeys},
    {"NsrvMbsMissing", &Make<FactoryWNSRV_LX900MBS>, NoSection(), Outcome::NoCommand},
    {"NsrvMbsOnlySntp", &Make<FactoryWNSRV_LX900MBS>, Section("NSRV", {{"SNTP1", "ntp"}}),
     Outcome::CommandWithoutKeys},
    {"WlanMissing", &Make<FactoryWWLAN>, NoSection(), Outcome::NoCommand},
    {"WlanEmpty", &Make<FactoryWWLAN>, Section("WLAN"), Outcome::Fails, 7200},
    {"CurpWMissing", &Make<FactoryWCURP_LX900W>, NoSection(), Outcome::NoCommand},
    {"CurpWEmpty", &Make<FactoryWCURP_LX900W>, Section("CURP"), Outcome::CommandWithoutKeys},
    {"CurpMbsMissing", &Make<FactoryWCURP_LX900MBS>, NoSection(), Outcome::NoCommand},
    {"CurpMbsOnlyRouteTwo", &Make<FactoryWCURP_LX900MBS>, Section("CURP", {{"ROUTE", "2"}}),
     Outcome::CommandWithoutKeys},
    {"WarpWMissing", &Make<FactoryWWARP_LX900W>, NoSection(), Outcome::NoCommand},
    {"WarpWOnlyRouteTwo", &Make<FactoryWWARP_LX900W>, Section("WARP", {{"ROUTE", "2"}}),
     Outcome::CommandWithoutKeys},
    {"WarpMbsMissing", &Make<FactoryWWARP_LX900MBS>, NoSection(), Outcome::NoCommand},
    {"WarpMbsOnlyRoute", &Make<FactoryWWARP_LX900MBS>, Section("WARP", {{"ROUTE", "1"}}),
     Outcome::CommandWithoutKeys},
    {"SucpMissing", &MakeSUCPAfterFailedProbe, NoSection(), Outcome::NoCommand},
    {"SucpEmpty", &MakeSUCP, Section("SUCP"), Outcome::CommandWithoutKeys},
    {"EncdMissing", &Make<FactoryWENCD>, NoSection(), Outcome::NoCommand},
    {"EncdEmpty", &Make<FactoryWENCD>, Section("ENCD"), Outcome::NoCommand},
    {"EncdOnlyUnknownKeys", &Make<FactoryWENCD>, Section("ENCD", {{"CODE", "1"}}),
     Outcome::NoCommand},
    {"GsmpMissing", &Make<FactoryWGSMP_LX900MBS>, NoSection(), Outcome::NoCommand},
    {"GsmpOnlyApnKeys", &Make<FactoryWGSMP_LX900MBS>,
     Section("GSMP", {{"APNAME", "apn"}, {"AUTH", "1"}}), Outcome::NoCommand},
    {"EapnsMissing", &Make<FactoryEAPNS>, NoSection(), Outcome::NoCommand},
    {"EapnsOnlySmsKeys", &Make<FactoryEAPNS>, Section("GSMP", {{"SMS1", "090"}, {"GPS", "1"}}),
     Outcome::NoCommand},
};

// GoogleTest builds the test name from this text, so a case name must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Factories, EmptyCommandRule, ::testing::ValuesIn(kEmptyCases),
                         [](const auto& param) { return param.param.name; });

// --- Value changes -------------------------------------------------------------------------

struct SyncCase {
    // The value in the history, followed by what each model is expected to send for it.
    const char* history;
    const char* lx900w;
    const char* lx900gsm;
};

class SyncMapping : public ::testing::TestWithParam<SyncCase> {};

TEST_P(SyncMapping, OffStaysOffAndOnBecomesTheModelsOn) {
    const SyncCase& c = GetParam();
    const auto history = HistoryWith("DTIM", {{"SYNC", c.history}});
    EXPECT_EQ(Sent(FactoryWDTIM_LX900W().Create(*history), "SYNC"), c.lx900w);
    EXPECT_EQ(Sent(FactoryWDTIM_LX900GSM().Create(*history), "SYNC"), c.lx900gsm);
    // The DC sends no SYNC whatever the history holds.
    EXPECT_EQ(Sent(FactoryWDTIM_LX900DC().Create(*history), "SYNC"), std::nullopt);
}

// Zero and text that is no number count as off. Any other number counts as on, negative ones too,
// and on is sent as 2 by the W and as 1 by the GSM. 2147483648 is one above the largest signed
// 32-bit number and must still count as on.
INSTANTIATE_TEST_SUITE_P(Factories, SyncMapping,
                         ::testing::Values(SyncCase{"0", "0", "0"}, SyncCase{"1", "2", "1"},
                                           SyncCase{"2", "2", "1"}, SyncCase{"5", "2", "1"},
                                           SyncCase{"-3", "2", "1"}, SyncCase{"off", "0", "0"},
                                           SyncCase{"2147483648", "2", "1"}));

TEST(FactoryWDTIM_LX900DC, SendsOnlyTheTimeDifference) {
    const auto history = HistoryWith("DTIM", {{"DST", "00000+0000000000+000000000"},
                                              {"FORM", "*Y"},
                                              {"DIFF", "+0900"},
                                              {"ZONE", "Tokyo"},
                                              {"SYNC", "1"}});
    const auto cmd = FactoryWDTIM_LX900DC().Create(*history);
    ASSERT_NE(cmd, nullptr);
    // The whole request is compared, so a DST, FORM, ZONE or SYNC slipping through would fail as
    // well.
    EXPECT_EQ(cmd->request, (ParamMap{{"DIFF", "+0900"}}));
}

struct RouteCase {
    std::string name;
    CreateFn create;
    std::string section;
    const char* route;
    // nullopt means that the command goes out without ROUTE.
    std::optional<std::string> sent;
};

class RouteTwo : public ::testing::TestWithParam<RouteCase> {};

TEST_P(RouteTwo, IsSentOnlyWhereTheModelHasIt) {
    const RouteCase& c = GetParam();
    // ENABLE goes along to show that dropping ROUTE leaves the rest of the section alone.
    const auto history = HistoryWith(c.section, {{"ROUTE", c.route}, {"ENABLE", "1"}});
    const std::shared_ptr<CmdBase> cmd = c.create(*history);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(Sent(cmd, "ROUTE"), c.sent);
    EXPECT_EQ(Sent(cmd, "ENABLE"), "1");
}

// In CURP, 2 is sent by the W and dropped by the MBS. In WARP, the W drops 2 and sends 1, while
// the MBS drops ROUTE whatever its value. That holds even for 9, so ROUTE has to be taken out
// before its range is checked, or the case would end in a failure.
INSTANTIATE_TEST_SUITE_P(
    Factories, RouteTwo,
    ::testing::Values(
        RouteCase{"CurpW2", &Make<FactoryWCURP_LX900W>, "CURP", "2", "2"},
        RouteCase{"CurpW1", &Make<FactoryWCURP_LX900W>, "CURP", "1", "1"},
        RouteCase{"CurpMbs2", &Make<FactoryWCURP_LX900MBS>, "CURP", "2", std::nullopt},
        RouteCase{"CurpMbs0", &Make<FactoryWCURP_LX900MBS>, "CURP", "0", "0"},
        RouteCase{"CurpMbs1", &Make<FactoryWCURP_LX900MBS>, "CURP", "1", "1"},
        RouteCase{"WarpW2", &Make<FactoryWWARP_LX900W>, "WARP", "2", std::nullopt},
        RouteCase{"WarpW1", &Make<FactoryWWARP_LX900W>, "WARP", "1", "1"},
        RouteCase{"WarpMbs1", &Make<FactoryWWARP_LX900MBS>, "WARP", "1", std::nullopt},
        RouteCase{"WarpMbs0", &Make<FactoryWWARP_LX900MBS>, "WARP", "0", std::nullopt},
        RouteCase{"WarpMbsRefusable", &Make<FactoryWWARP_LX900MBS>, "WARP", "9", std::nullopt}),
    [](const auto& param) { return param.param.name; });

TEST(FactoryWCURP_LX900MBS, RefusesARouteOtherThanTwoOutsideTheRange) {
    // The value 2 is the one exception for this model. A 3 is not dropped but reaches the range
    // check and fails.
    const auto history = HistoryWith("CURP", {{"ROUTE", "3"}});
    EXPECT_TRUE(FailsWith([&] { FactoryWCURP_LX900MBS().Create(*history); }, 5101));
}

struct IntervalCase {
    const char* history;
    const char* lx900w;
    const char* lx900mbs;
};

class WarningInterval : public ::testing::TestWithParam<IntervalCase> {};

// The MBS has a lower limit of 5: 4 becomes 5, while 5 and 10 stay as they are. The W sends the
// history's value unchanged, 0 included.
TEST_P(WarningInterval, IsRaisedToFiveForTheMbsOnly) {
    const IntervalCase& c = GetParam();
    const auto history = HistoryWith("WARP", {{"INT", c.history}});
    EXPECT_EQ(Sent(FactoryWWARP_LX900W().Create(*history), "INT"), c.lx900w);
    EXPECT_EQ(Sent(FactoryWWARP_LX900MBS().Create(*history), "INT"), c.lx900mbs);
}

// Covers both sides of the limit (4 and 5) and 1440, the largest value accepted; 1441 is refused
// further down.
INSTANTIATE_TEST_SUITE_P(Factories, WarningInterval,
                         ::testing::Values(IntervalCase{"3", "3", "5"}, IntervalCase{"0", "0", "5"},
                                           IntervalCase{"4", "4", "5"}, IntervalCase{"5", "5", "5"},
                                           IntervalCase{"10", "10", "10"},
                                           IntervalCase{"1440", "1440", "1440"}));

// Shows the order of the steps in the MBS factory: the value is raised first and checked
// afterwards, so -1 has become 5 when the range is looked at. If the check came first, the MBS
// would refuse it as the W does.
TEST(FactoryWWARP, NegativeIntervalIsRefusedByTheWButRaisedByTheMbs) {
    const auto history = HistoryWith("WARP", {{"INT", "-1"}});
    EXPECT_TRUE(FailsWith([&] { FactoryWWARP_LX900W().Create(*history); }, 7102));
    EXPECT_EQ(Sent(FactoryWWARP_LX900MBS().Create(*history), "INT"), "5");
}

TEST(FactoryWWARP_LX900MBS, IntervalAboveTheRangeIsStillRefused) {
    // One above the largest value. Raising works on small values alone and does not stand in for
    // the range check.
    const auto history = HistoryWith("WARP", {{"INT", "1441"}});
    EXPECT_TRUE(FailsWith([&] { FactoryWWARP_LX900MBS().Create(*history); }, 7002));
}

TEST(FactoryWWLAN, EmptyWepAndPskAreNotSent) {
    const auto history =
        HistoryWith("WLAN", {{"CH", "1"}, {"SSID", ""}, {"SEC", "0"}, {"WEP", ""}, {"PSK", ""}});
    const auto cmd = FactoryWWLAN().Create(*history);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->request, (ParamMap{{"CH", "1"}, {"SEC", "0"}, {"SSID", ""}}));
}

// --- The RSUCP probe -----------------------------------------------------------------------

const Keys kSucp = {
    {"ENABLE", "1"}, {"EVT0", "1"}, {"EVT1", "0830"}, {"DRNG", "0"}, {"FNAME", "d.csv"}};

// The probe asks without naming keys; what the unit knows shows in the keys of its answer, which
// Create then takes as its second argument.
TEST(FactoryWSUCP, CreateReadGivesAnRsucpWithoutKeys) {
    const std::shared_ptr<CmdRSUCP> read = FactoryWSUCP().CreateRead();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "RSUCP");
    EXPECT_TRUE(read->request.empty());
}

TEST(FactoryWENCD, CreateReadGivesAnRencdWithoutKeys) {
    const std::shared_ptr<CmdRENCD> read = FactoryWENCD().CreateRead();
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->name, "RENCD");
    EXPECT_TRUE(read->request.empty());
}

struct ProbeCase {
    std::string name;
    int status;
    int detail;
};

class FailedProbe : public ::testing::TestWithParam<ProbeCase> {};

TEST_P(FailedProbe, FailsWith6810ThoughEveryKeyWasAccepted) {
    const ProbeCase& c = GetParam();
    const auto history = HistoryWith("SUCP", kSucp);
    // The answer names both EVT0 and DRNG, so nothing but the status and detail can cause the
    // failure.
    const CmdRSUCP read = ProbeAnswered(c.status, c.detail, {{"EVT0", "0"}, {"DRNG", "0"}});
    EXPECT_TRUE(FailsWith([&] { FactoryWSUCP().Create(*history, read); }, 6810));
}

// The probe passes with status 2 and detail 0 together. Refused differs from that in the detail
// alone and OtherStatus in the status alone, so a check of just one of the two numbers would let
// one of them through.
INSTANTIATE_TEST_SUITE_P(Factories, FailedProbe,
                         ::testing::Values(ProbeCase{"NeverRun", 0, 0}, ProbeCase{"Refused", 2, 1},
                                           ProbeCase{"OtherStatus", 3, 0},
                                           ProbeCase{"PowerSupply", 1, 3},
                                           ProbeCase{"LibraryFailure", 0, 1028}),
                         [](const auto& param) { return param.param.name; });

TEST(FactoryWSUCP, RefusedKeyFailsBeforeTheProbeIsJudged) {
    // An ATTACH of 65 characters is refused with 6804. The probe has failed as well, so getting
    // 6804 and not 6810 proves that the keys are checked first.
    const auto history = HistoryWith("SUCP", With(kSucp, "ATTACH", std::string(65, 'a').c_str()));
    EXPECT_TRUE(FailsWith([&] { MakeSUCPAfterFailedProbe(*history); }, 6804));
}

// The missing section is noticed before the probe is judged, so a unit that refuses RSUCP does not
// stop a recovery that has nothing to write there.
TEST(FactoryWSUCP, NoSectionMakesNoCommandWhateverTheProbeGave) {
    const auto history = HistoryWith("CURP", {});
    EXPECT_EQ(MakeSUCPAfterFailedProbe(*history), nullptr);
}

struct ProbeAnswerCase {
    std::string name;
    // What the unit gave to the probe. The keys count, not their values.
    ParamMap answer;
    Keys section;
    ParamMap sent;
};

class ProbeAnswer : public ::testing::TestWithParam<ProbeAnswerCase> {};

// EVT0 and DRNG are sent if the probe's answer names them and the history has them. The other keys
// do not depend on the answer: EVT1 goes out even when the answer is empty.
TEST_P(ProbeAnswer, DecidesWhetherEvt0AndDrngAreSent) {
    const ProbeAnswerCase& c = GetParam();
    const auto history = HistoryWith("SUCP", c.section);
    const auto cmd = FactoryWSUCP().Create(*history, ProbeAnswered(2, 0, c.answer));
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->request, c.sent);
}

// NoDrng answers EVT0 with an empty value, which is enough to count as known. The values sent come
// from the history: in BothKnown the unit reports EVT0 as 0 and still gets 1.
// KnownButNotInTheHistory shows that the answer does not add keys. In UncheckedTexts two Japanese
// characters go out as four bytes of code page 932, and a text of 300 characters passes without a
// length limit.
INSTANTIATE_TEST_SUITE_P(
    Factories, ProbeAnswer,
    ::testing::Values(
        ProbeAnswerCase{
            "BothKnown",
            {{"EVT0", "0"}, {"DRNG", "1"}},
            kSucp,
            {{"ENABLE", "1"}, {"EVT0", "1"}, {"EVT1", "0830"}, {"DRNG", "0"}, {"FNAME", "d.csv"}}},
        ProbeAnswerCase{"NoEvt0",
                        {{"DRNG", "1"}, {"EVT1", "x"}},
                        kSucp,
                        {{"ENABLE", "1"}, {"EVT1", "0830"}, {"DRNG", "0"}, {"FNAME", "d.csv"}}},
        ProbeAnswerCase{"NoDrng",
                        {{"EVT0", ""}},
                        kSucp,
                        {{"ENABLE", "1"}, {"EVT0", "1"}, {"EVT1", "0830"}, {"FNAME", "d.csv"}}},
        ProbeAnswerCase{
            "NeitherKnown", {}, kSucp, {{"ENABLE", "1"}, {"EVT1", "0830"}, {"FNAME", "d.csv"}}},
        ProbeAnswerCase{"KnownButNotInTheHistory",
                        {{"EVT0", "0"}, {"DRNG", "0"}},
                        {{"ENABLE", "0"}},
                        {{"ENABLE", "0"}}},
        ProbeAnswerCase{"UncheckedTexts",
                        {{"EVT0", "0"}},
                        {{"EVT0", "漢字"}, {"EVT8", std::string(300, 'z')}},
                        {{"EVT0", "\x8A\xBF\x8E\x9A"}, {"EVT8", std::string(300, 'z')}}}),
    [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace vonnet::test
