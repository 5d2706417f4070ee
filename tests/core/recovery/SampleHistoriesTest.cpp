// The sample histories of every model go through the factories of their model's copy:
// every value of a real history is accepted, and the registration table written for any
// model reads back within that model's limits.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "RegTableBuilder.h"
#include "core/history/SettingsHistory.h"
#include "core/recovery/FactoryEAPNS.h"
#include "core/recovery/FactoryWCURP.h"
#include "core/recovery/FactoryWDTIM.h"
#include "core/recovery/FactoryWENCD.h"
#include "core/recovery/FactoryWGSMP.h"
#include "core/recovery/FactoryWNETP.h"
#include "core/recovery/FactoryWNSRV.h"
#include "core/recovery/FactoryWSETF_LX900DC.h"
#include "core/recovery/FactoryWSETF_LX900MBS.h"
#include "core/recovery/FactoryWSETF_LX900W.h"
#include "core/recovery/FactoryWSUCP.h"
#include "core/recovery/FactoryWUINF.h"
#include "core/recovery/FactoryWWARP.h"
#include "core/recovery/FactoryWWLAN.h"

namespace vonnet::test {
namespace {

using Step = std::function<std::shared_ptr<CmdBase>(const SettingsHistory&)>;

// Adapts a factory whose Create needs nothing but the history. The factory is built anew on each
// call, so steps of a sample share no factory state.
template <typename Factory>
Step Plain() {
    return [](const SettingsHistory& history) { return Factory().Create(history); };
}

// For factories whose Create also takes a base serial. The history's own serial is passed, so the
// table is made for the unit the history came from.
template <typename Factory>
Step Registration() {
    return [](const SettingsHistory& history) {
        return Factory().Create(history, history.GetHistorySerial());
    };
}

// FactoryWSUCP also needs the result of an RSUCP read. With no unit to ask, the step supplies a
// finished one whose request holds both EVT0 and DRNG.
Step Sucp() {
    return [](const SettingsHistory& history) -> std::shared_ptr<CmdBase> {
        CmdRSUCP read;
        read.step = 18;
        read.status = 2;
        read.request = {{"EVT0", "0"}, {"DRNG", "0"}};
        return FactoryWSUCP().Create(history, read);
    };
}

struct SampleCase {
    std::string file;
    std::vector<Step> steps;            // the model's copy, in order
    // Has to match steps entry for entry, with "(none)" where a step is expected to return null.
    std::vector<std::string> commands;  // what the steps make of the sample, in order
};

class Sample : public ::testing::TestWithParam<SampleCase> {
  protected:
    void SetUp() override {
        history_ = std::make_unique<SettingsHistory>(DecoderSettings{});
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // history.
        ASSERT_EQ(history_->TryLoad(std::string(VONNET_SAMPLES_DIR) + "/" + GetParam().file), 0);
    }
    std::unique_ptr<SettingsHistory> history_;
};

TEST_P(Sample, EveryStepOfItsModelAcceptsTheHistory) {
    std::vector<std::string> made;
    for (const Step& step : GetParam().steps) {
        std::shared_ptr<CmdBase> cmd;
        // The assignment sits inside the macro so that cmd can be used after it. A throw ends the
        // test at that step, and later steps are not tried.
        ASSERT_NO_THROW(cmd = step(*history_));
        made.push_back(cmd != nullptr ? cmd->name : "(none)");
    }
    EXPECT_EQ(made, GetParam().commands);
}

TEST_P(Sample, RegistrationFitsEveryModel) {
    // Compared again at the end: fitting the table to a model must work on a copy and leave the
    // history's own table as it was.
    const Bytes before = BytesOf(history_->Registration);
    const FactoryWSETF_LX900W w;
    const FactoryWSETF_LX900DC dc;
    const FactoryWSETF_LX900MBS mbs;
    // Pointers to the base class let one loop ask each model for its own limits. Every sample is
    // tried against all three, whatever model it came from.
    for (const FactoryWSETF* model : std::vector<const FactoryWSETF*>{&w, &dc, &mbs}) {
        const auto cmd = model->Create(*history_, 0x12345678);
        RegInfoHeader written;
        // The checks below look at the table read back from the command's bytes, so the writer is
        // tested along with the fitting.
        ASSERT_NO_THROW(ParseRegistration(cmd->data, written));
        EXPECT_EQ(GetBaseSerial(written), 0x12345678u);
        ExpectCountsMatch(written);
        EXPECT_LE(written.groups().size(), model->MaxGroups());
        for (const RegGroup& group : written.groups()) {
            // A group left with no units at all has to be dropped, not written empty.
            EXPECT_FALSE(group.remotes().empty() && group.repeaters().empty());
            EXPECT_LE(group.repeaters().size(), model->RepeatersPerGroup());
            std::uint32_t numbers = 0;
            for (const RegRemote& remote : group.remotes()) {
                // Checked apart from the sum, because a unit of weight 0 would add nothing and
                // slip past the limit below. Weights of 1, 1 and 2, for instance, use up 4
                // numbers.
                EXPECT_GT(model->RemoteWeight(remote), 0u);
                numbers += model->RemoteWeight(remote);
            }
            EXPECT_LE(numbers, model->RemoteNumbersPerGroup());
        }
    }
    EXPECT_EQ(BytesOf(history_->Registration), before);
}

const std::vector<SampleCase> kSamples = {
    {"LX-900AW.dat",
     {Plain<FactoryWUINF>(), Registration<FactoryWSETF_LX900W>(), Plain<FactoryWDTIM_LX900W>(),
      Plain<FactoryWNETP>(), Plain<FactoryWNSRV>(), Plain<FactoryWWLAN>(),
      Plain<FactoryWCURP_LX900W>(), Plain<FactoryWWARP_LX900W>(), Sucp(), Plain<FactoryWENCD>()},
     {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WWLAN", "WCURP", "WWARP", "WSUCP", "WENCD"}},
    {"LX-900NW.dat",
     {Plain<FactoryWUINF>(), Registration<FactoryWSETF_LX900W>(), Plain<FactoryWDTIM_LX900W>(),
      Plain<FactoryWNETP>(), Plain<FactoryWNSRV>(), Plain<FactoryWCURP_LX900W>(),
      Plain<FactoryWWARP_LX900W>(), Sucp(), Plain<FactoryWENCD>()},
     {"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WCURP", "WWARP", "WSUCP", "WENCD"}},
    {"LX-900MBS.dat",
     {Plain<FactoryWUINF>(), Plain<FactoryEAPNS>(), Plain<FactoryWGSMP_LX900MBS>(),
      Registration<FactoryWSETF_LX900MBS>(), Plain<FactoryWDTIM_LX900GSM>(),
      Plain<FactoryWNSRV_LX900MBS>(), Plain<FactoryWCURP_LX900MBS>(),
      Plain<FactoryWWARP_LX900MBS>(), Sucp()},
     {"WUINF", "EAPNS", "WGSMP", "WSETF", "WDTIM", "WNSRV", "WCURP", "WWARP", "WSUCP"}},
    {"LX-900DC.dat",
     {Plain<FactoryWUINF>(), Registration<FactoryWSETF_LX900DC>(), Plain<FactoryWDTIM_LX900DC>()},
     {"WUINF", "WSETF", "WDTIM"}},
};

// Test names may hold letters, digits and underscores, and must differ within the suite.
// "LX-900AW.dat" is cut to "LX-900AW.", loses its dash, then its dot in the loop, and becomes
// "LX900AW".
INSTANTIATE_TEST_SUITE_P(Samples, Sample, ::testing::ValuesIn(kSamples), [](const auto& param) {
    std::string name = param.param.file.substr(0, 9);
    name.erase(2, 1);  // "LX900AW.d" -> letters only
    std::string out;
    for (const char ch : name) {
        // The cast is needed because isalnum is undefined for negative char values.
        if (std::isalnum(static_cast<unsigned char>(ch))) {
            out += ch;
        }
    }
    return out;
});

}  // namespace
}  // namespace vonnet::test
