// The check before a copy: every command of the unit's sequence built and framed from the
// history, the first one that cannot be named by step, section, key and value, and the
// verdict the same as that of a real copy into the emulated unit.
#include "core/recovery/CopyPreflight.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "EmulatedUnitLink.h"
#include "ScriptedUnit.h"
#include "core/base/ExceptionVNT.h"
#include "core/base/LanguageModule.h"
#include "core/base/SecretKeys.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/recovery/RecoverSettings.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::EmulatedUnitLink;
using recoverytest::HideKey;
using recoverytest::HideSection;
using recoverytest::LoadSample;
using recoverytest::SamplePath;
using recoverytest::UnitOf;

// A sample's bytes with one text replaced, loaded; the replacement must be found.
void LoadChangedSample(SettingsHistory& history, const std::string& sample, const std::string& from,
                       const std::string& to) {
    // Binary mode keeps the sample's bytes as they are on disk, without line-end conversion.
    std::ifstream in(SamplePath(sample), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = bytes.find(from);
    // The ASSERT macros need a function returning void. A failure here ends this helper but not
    // the test that called it.
    ASSERT_NE(at, std::string::npos) << from;
    // Replaces the first match, and the lengths may differ: +09:00 is one byte longer than +0900.
    bytes.replace(at, from.size(), to);
    ASSERT_EQ(history.TryLoadBytes(
                  ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
              0);
}

// The tags are part of the search text, so a +0900 in another element cannot be the one replaced.
constexpr const char* kDiffFrom = "<DIFF>+0900</DIFF>";
constexpr const char* kDiffTo = "<DIFF>+09:00</DIFF>";

std::uint32_t SerialOf(BaseModel model) {
    // The first device type listed for the model is enough, since the pre-flight is given nothing
    // but the serial to choose the unit's sequence by.
    return UnitOf(BaseModelOf(model).types[0]);
}

// Switches the texts to English for the lifetime of one object. The module is shared by the whole
// program, so the destructor removes it and later tests find the Japanese texts again.
class EnglishTexts {
  public:
    EnglishTexts() {
        // VONNET_SOURCE_DIR has to be a string literal, because it is joined to the path at
        // compile time.
        loaded_ = InstallLanguageModule(VONNET_SOURCE_DIR "/resources/lang/en.lang").loaded;
    }
    ~EnglishTexts() { UninstallLanguageModule(); }
    EnglishTexts(const EnglishTexts&) = delete;
    EnglishTexts& operator=(const EnglishTexts&) = delete;
    bool loaded() const { return loaded_; }

  private:
    bool loaded_ = false;
};

TEST(CopyPreflight, AColonInTheTimeDifferenceFailsAtTheTimeStep) {
    SettingsHistory history(DecoderSettings{});
    LoadChangedSample(history, "LX-900AW.dat", kDiffFrom, kDiffTo);
    const auto failure = PreflightCopy(history, SerialOf(BaseModel::LX900AW));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "WriteDTIM");
    EXPECT_EQ(failure->command, "WDTIM");
    EXPECT_EQ(failure->section, "DTIM");
    EXPECT_EQ(failure->key, "DIFF");
    EXPECT_EQ(failure->value, std::optional<std::string>("+09:00"));
    EXPECT_EQ(failure->code, 5602);
    EXPECT_EQ(failure->message,
              "設定履歴の DTIM の DIFF の値「+09:00」はこの機器に書き込めません。(5602)");

    // Created after the Japanese message has been checked; from here to the end of the test the
    // texts are English. The pre-flight is run again because the message is finished text and does
    // not follow a later change of language.
    const EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(PreflightCopy(history, SerialOf(BaseModel::LX900AW))->message,
              "The history's DTIM value DIFF \"+09:00\" cannot be written to this unit (5602).");
    EXPECT_EQ(LoadResString(ids::kPreflightNothingSent), "Nothing was sent to the unit.");
}

TEST(CopyPreflight, TheSameHistoryFailsWithTheCodeOfTheUnitsModel) {
    SettingsHistory history(DecoderSettings{});
    LoadChangedSample(history, "LX-900AW.dat", kDiffFrom, kDiffTo);
    // The history comes from an LX-900AW, but the code follows the unit written to: the same value
    // at the same step gives 5602 there and 5402 here.
    const auto mobile = PreflightCopy(history, SerialOf(BaseModel::LX900MBS));
    ASSERT_TRUE(mobile.has_value());
    EXPECT_EQ(mobile->step, "WriteDTIM");
    EXPECT_EQ(mobile->code, 5402);
    // The LX-900DC's copy leaves the time settings alone.
    EXPECT_FALSE(PreflightCopy(history, SerialOf(BaseModel::LX900DC)).has_value());
}

TEST(CopyPreflight, ASecretValueIsMasked) {
    // 73 characters, too long for this unit; the sample's own shorter value passes in the verdict
    // cases below. The run of one letter gives the last check a piece to search for.
    const std::string password = "pw-" + std::string(70, 'q');
    SettingsHistory history(DecoderSettings{});
    LoadChangedSample(history, "LX-900AW.dat", "<PW>secret123</PW>", "<PW>" + password + "</PW>");
    const auto failure = PreflightCopy(history, SerialOf(BaseModel::LX900AW));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "WriteNETP");
    EXPECT_EQ(failure->key, "PW");
    EXPECT_EQ(failure->value, std::optional<std::string>(kSecretMask));
    EXPECT_EQ(failure->code, 6013);
    EXPECT_EQ(failure->message,
              "設定履歴の NETP の PW の値「********」はこの機器に書き込めません。(6013)");
    // States the rule apart from the exact wording above: not even part of the password may reach
    // the message.
    EXPECT_EQ(failure->message.find("qqqq"), std::string::npos);
}

TEST(CopyPreflight, AMissingKeyIsNamedWithoutAValue) {
    SettingsHistory history(DecoderSettings{});
    LoadSample(history, "LX-900AW.dat");
    HideKey(history, "NETP", "DNS2");
    const auto failure = PreflightCopy(history, SerialOf(BaseModel::LX900AW));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "WriteNETP");
    EXPECT_EQ(failure->section, "NETP");
    EXPECT_EQ(failure->key, "DNS2");
    // A missing key leaves the value unset instead of empty, which keeps it apart from a key whose
    // value is an empty text. The message has its own wording for this case.
    EXPECT_FALSE(failure->value.has_value());
    EXPECT_EQ(failure->code, 6008);
    EXPECT_EQ(failure->message,
              "設定履歴の NETP に DNS2 がないため、この機器に書き込めません。(6008)");
    const EnglishTexts english;
    EXPECT_EQ(PreflightCopy(history, SerialOf(BaseModel::LX900AW))->message,
              "The history's NETP has no DNS2, so it cannot be written to this unit (6008).");
}

TEST(CopyPreflight, AFailureOfNoKeyNamesTheStepsSection) {
    SettingsHistory history(DecoderSettings{});
    LoadSample(history, "LX-900DC.dat");
    HideSection(history, "UINF");
    const auto failure = PreflightCopy(history, SerialOf(BaseModel::LX900DC));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->step, "WriteUINF");
    EXPECT_EQ(failure->command, "WUINF");
    EXPECT_EQ(failure->section, "UINF");
    // With the whole section hidden there is no single key to name, so key stays empty and the
    // message names just the section.
    EXPECT_EQ(failure->key, "");
    EXPECT_FALSE(failure->value.has_value());
    EXPECT_EQ(failure->code, 9210);
    EXPECT_EQ(failure->message, "設定履歴の UINF はこの機器に書き込めません。(9210)");
    const EnglishTexts english;
    EXPECT_EQ(PreflightCopy(history, SerialOf(BaseModel::LX900DC))->message,
              "The history's UINF cannot be written to this unit (9210).");
}

TEST(CopyPreflight, UnitsWithoutACopySequenceHaveNothingToFail) {
    SettingsHistory history(DecoderSettings{});
    LoadSample(history, "LX-900AW.dat");
    HideSection(history, "UINF");
    // With UINF hidden, a sequence that writes it fails, as the DC's does with 9210 in the test
    // above. No failure here therefore means that nothing was built for these types, not that the
    // history is complete.
    for (const std::uint32_t type : {0u, 77u, 79u, 92u}) {
        EXPECT_FALSE(PreflightCopy(history, UnitOf(type)).has_value()) << type;
    }
}

// --- The pre-flight's verdict and the real copy's --------------------------------------

struct VerdictCase {
    // Becomes part of the GoogleTest name, so it must be unique and made of letters, digits and
    // underscores.
    std::string name;
    std::string sample;
    bool colonInDiff;  // the sample's DIFF changed to +09:00
    BaseModel model;
    bool passes;  // what both must say
};

void PrintTo(const VerdictCase& value, std::ostream* out) {
    *out << value.name;
}

// Pairs four samples with four models, each with and without the colon: 4 x 4 x 2 = 32 cases.
// Unchanged samples are expected to pass onto each model, including those they were not taken
// from.
std::vector<VerdictCase> VerdictCases() {
    const struct {
        const char* name;
        const char* file;
    } samples[] = {{"AW", "LX-900AW.dat"},
                   {"NW", "LX-900NW.dat"},
                   {"MBS", "LX-900MBS.dat"},
                   {"DC", "LX-900DC.dat"}};
    const struct {
        const char* name;
        BaseModel model;
    } models[] = {{"NW", BaseModel::LX900NW},
                  {"AW", BaseModel::LX900AW},
                  {"DC", BaseModel::LX900DC},
                  {"MBS", BaseModel::LX900MBS}};
    std::vector<VerdictCase> cases;
    for (const auto& sample : samples) {
        for (const auto& model : models) {
            cases.push_back({std::string(sample.name) + "Onto" + model.name, sample.file, false,
                             model.model, true});
            // The DC's history has a DIFF too; only the DC's own copy does not send it.
            cases.push_back({std::string(sample.name) + "WithColonOnto" + model.name, sample.file,
                             true, model.model, model.model == BaseModel::LX900DC});
        }
    }
    return cases;
}

class PreflightVerdict : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(PreflightVerdict, PassesExactlyWhenTheCopyIntoTheEmulatedUnitSucceeds) {
    const VerdictCase& c = GetParam();
    SettingsHistory history(DecoderSettings{});
    if (c.colonInDiff) {
        LoadChangedSample(history, c.sample, kDiffFrom, kDiffTo);
    } else {
        LoadSample(history, c.sample);
    }
    const std::uint32_t serial = SerialOf(c.model);
    // Run before the copy on the same history, so the verdict cannot depend on anything the copy
    // does.
    const auto preflight = PreflightCopy(history, serial);

    EmulatedUnitLink link(c.model, serial);
    test::FakeClock clock;
    std::optional<std::int32_t> copyFailure;
    try {
        RecoverSettings(link, history, serial, clock);
    } catch (const ExceptionVNT& failure) {
        copyFailure = failure.code();
    }
    // Compares the two verdicts with each other; the next check compares one with the expected
    // result, which catches both being wrong in the same way.
    EXPECT_EQ(!preflight.has_value(), !copyFailure.has_value())
        << "pre-flight " << (preflight ? preflight->message : "passes") << ", copy "
        << (copyFailure ? std::to_string(*copyFailure) : "succeeds");
    EXPECT_EQ(!preflight.has_value(), c.passes);
    // The codes can be compared just when both failed, and the dereferences below need both
    // values.
    if (preflight && copyFailure) {
        EXPECT_EQ(preflight->code, *copyFailure);
    }
    // Must hold after a copy that threw as well as after one that finished.
    EXPECT_TRUE(link.LinkClosed());
}

// The outer param is GoogleTest's description of the case, and its own param member is the
// VerdictCase.
INSTANTIATE_TEST_SUITE_P(SamplesAndModels, PreflightVerdict, ::testing::ValuesIn(VerdictCases()),
                         [](const auto& param) { return param.param.name; });

}  // namespace
}  // namespace vonnet
