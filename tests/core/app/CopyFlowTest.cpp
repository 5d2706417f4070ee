#include "core/app/CopyFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/core/recovery/ScriptedUnit.h"
#include "tests/support/FakeClock.h"

namespace vonnet {
namespace {

using recoverytest::HideKey;
using recoverytest::LoadSample;
using recoverytest::Refused;
using recoverytest::ScriptedUnit;
using recoverytest::UnitOf;

constexpr char kTitle[] = "Vonnet Ver.1.03";

const char* ControlName(CopyControl control) {
    switch (control) {
        case CopyControl::PathBox:
            return "PathBox";
        case CopyControl::Browse:
            return "Browse";
        case CopyControl::LoadButton:
            return "LoadButton";
        case CopyControl::Start:
            return "Start";
    }
    return "?";
}

struct Shown {
    std::string text;
    std::string caption;
    MessageStyle style;
};

// Answers prepared in advance; records what was asked and shown and how the controls went.
class FakeCopyUi : public CopyUi {
  public:
    bool IsEnabled(CopyControl control) override { return enabled[control]; }
    void SetEnabled(CopyControl control, bool on) override {
        enabled[control] = on;
        controlLog.push_back(std::string(ControlName(control)) + (on ? "=on" : "=off"));
    }
    std::string Caption() override { return kTitle; }
    std::uint32_t WaitForUnit(const std::string& caption) override {
        CheckDisabled("wait");
        waitCaptions.push_back(caption);
        if (waitThrows) {
            throw std::runtime_error("wait window failed");
        }
        return unit;
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        CheckDisabled("confirm");
        questions.push_back({text, caption, MessageStyle::Warning});
        return answerYes;
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        CheckDisabled("message");
        messages.push_back({text, caption, style});
    }

    std::map<CopyControl, bool> enabled{{CopyControl::PathBox, true},
                                        {CopyControl::Browse, true},
                                        {CopyControl::LoadButton, false},
                                        {CopyControl::Start, true}};
    void RunCopySequence(const CopySequence& sequence) override {
        CheckDisabled("sequence");
        if (!reportProgress) {
            CopyUi::RunCopySequence(sequence);
            return;
        }
        sequence([this](const CopyProgress& step) { progress.push_back(step); });
    }

    std::uint32_t unit = 0;
    bool answerYes = true;
    bool waitThrows = false;
    bool reportProgress = false;
    std::vector<CopyProgress> progress;

    std::vector<std::string> controlLog;
    std::vector<std::string> waitCaptions;
    std::vector<Shown> questions;
    std::vector<Shown> messages;
    std::vector<std::string> enabledDuringModal;

  private:
    // Every question and message comes while the four controls are disabled.
    void CheckDisabled(const char* what) {
        for (const auto& [control, on] : enabled) {
            if (on) {
                enabledDuringModal.push_back(std::string(what) + ":" + ControlName(control));
            }
        }
    }
};

class CopyFlowTest : public ::testing::Test {
  protected:
    // The history is loaded from a sample; the unit is connected with the given serial.
    CopyOutcome Start(const char* sample, std::uint32_t unitSerial, bool listed = true) {
        if (sample != nullptr) {
            LoadSample(history_, sample);
        }
        unit_ = std::make_unique<ScriptedUnit>(unitSerial, listed);
        ui_.unit = unitSerial;
        CopyFlow flow(ui_, unit_->library, clock_);
        return flow.StartCopy(history_);
    }

    bool NothingSent() const { return unit_->library.Calls().empty(); }

    void ExpectControlsRestored() const {
        EXPECT_EQ(ui_.controlLog, (std::vector<std::string>{
                                      "PathBox=off", "Browse=off", "LoadButton=off", "Start=off",
                                      "Start=on", "LoadButton=off", "Browse=on", "PathBox=on"}));
        EXPECT_TRUE(ui_.enabledDuringModal.empty());
    }

    SettingsHistory history_;
    test::FakeClock clock_;
    FakeCopyUi ui_;
    std::unique_ptr<ScriptedUnit> unit_;
};

TEST_F(CopyFlowTest, NothingLoadedAsksToChooseAHistoryAndDoesNotWait) {
    EXPECT_EQ(Start(nullptr, UnitOf(80)), CopyOutcome::NoHistory);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "設定履歴ファイルを選んで下さい。");
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(ui_.waitCaptions.empty());
    EXPECT_TRUE(NothingSent());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, CancelledWaitShowsNothing) {
    EXPECT_EQ(Start("LX-900NW.dat", 0), CopyOutcome::Cancelled);
    EXPECT_EQ(ui_.waitCaptions, std::vector<std::string>{kTitle});
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(NothingSent());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, SameModelIsConfirmedWithoutCaution) {
    ui_.answerYes = false;
    EXPECT_EQ(Start("LX-900NW.dat", 0x509C5678), CopyOutcome::Declined);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900NW(509C5678)に書き込みます。"
              "よろしいですか？");
    EXPECT_EQ(ui_.questions[0].caption, kTitle);
}

TEST_F(CopyFlowTest, OtherModelIsConfirmedWithTheCaution) {
    ui_.answerYes = false;
    EXPECT_EQ(Start("LX-900NW.dat", 0x50A00001), CopyOutcome::Declined);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900AW(50A00001)に書き込みます。"
              "よろしいですか？\n\n注意\n指定した設定履歴と機種が異なるので、"
              "一部の設定は反映されません。");
}

TEST_F(CopyFlowTest, TheTwoDCTypesCountAsDifferentModels) {
    // The DC history is of type 41; 0x50540001 is of type 42.
    EXPECT_EQ(CopyConfirmationText(0x50520C2E, 0x50540001),
              "設定履歴 LX-900DC(50520C2E)の内容をLX-900DC(50540001)に書き込みます。"
              "よろしいですか？\n\n注意\n指定した設定履歴と機種が異なるので、"
              "一部の設定は反映されません。");
    EXPECT_EQ(CopyConfirmationText(0x50520C2E, 0x50520001).find("注意"), std::string::npos);
}

TEST_F(CopyFlowTest, HistoryOfAnUnnamedModelGivesAnEmptyName) {
    EXPECT_EQ(CopyConfirmationText(0x00000ABC, 0x509C0001),
              "設定履歴 (00000ABC)の内容をLX-900NW(509C0001)に書き込みます。よろしいですか？"
              "\n\n注意\n指定した設定履歴と機種が異なるので、一部の設定は反映されません。");
}

TEST_F(CopyFlowTest, AnsweringNoWritesNothingAndShowsNothingMore) {
    ui_.answerYes = false;
    EXPECT_EQ(Start("LX-900AW.dat", 0x50A03A7C), CopyOutcome::Declined);
    EXPECT_TRUE(ui_.messages.empty());
    EXPECT_TRUE(NothingSent());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, SuccessfulCopyIsReportedWithTheUnit) {
    EXPECT_EQ(Start("LX-900DC.dat", 0x50520C2E), CopyOutcome::Copied);
    EXPECT_EQ(unit_->SentNames(), (std::vector<std::string>{"WUINF", "WSETF", "WSETF"}));
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "LX-900DC(50520C2E)に設定をコピーしました。");
    EXPECT_EQ(ui_.messages[0].caption, kTitle);
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Plain);
    EXPECT_TRUE(unit_->LinkClosed());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, ProgressNamesEveryRequestAndCountsTheTableBytes) {
    ui_.reportProgress = true;
    EXPECT_EQ(Start("LX-900DC.dat", 0x50520C2E), CopyOutcome::Copied);
    std::vector<std::string> names;
    for (const CopyProgress& step : ui_.progress) {
        names.push_back(step.command);
    }
    EXPECT_EQ(names, unit_->SentNames());
    ASSERT_GE(ui_.progress.size(), 2u);
    EXPECT_EQ(ui_.progress[0].total, 0u) << "WUINF is not a chunked transfer";
    std::size_t last = 0;
    for (std::size_t i = 1; i < ui_.progress.size(); ++i) {
        const CopyProgress& step = ui_.progress[i];
        ASSERT_GT(step.total, 0u);
        EXPECT_LE(step.sent, step.total);
        EXPECT_GE(step.sent, last) << "the count never goes back";
        last = step.sent;
    }
    EXPECT_EQ(ui_.progress.back().sent, ui_.progress.back().total);
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, RefusedCommandShowsItsFailureTextAndNoSuccess) {
    LoadSample(history_, "LX-900AW.dat");
    unit_ = std::make_unique<ScriptedUnit>(0x50A03A7C);
    unit_->Script("WNSRV", {Refused(5)});
    ui_.unit = 0x50A03A7C;
    EXPECT_EQ(CopyFlow(ui_, unit_->library, clock_).StartCopy(history_), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "通信エラー\n( WNSRV = 20005 )");
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(unit_->LinkClosed());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, UnitGoneBeforeYesNamesTheFirstCommand) {
    EXPECT_EQ(Start("LX-900NW.dat", 0x509C1234, /*listed=*/false), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "USBオープンエラー\n( WUINF = 1022 )");
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, FactoryFailureShowsItsMessage) {
    LoadSample(history_, "LX-900AW.dat");
    HideKey(history_, "NETP", "DNS2");
    unit_ = std::make_unique<ScriptedUnit>(0x50A03A7C);
    ui_.unit = 0x50A03A7C;
    EXPECT_EQ(CopyFlow(ui_, unit_->library, clock_).StartCopy(history_), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "失敗しました。(6008)");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(unit_->LinkClosed());
    ExpectControlsRestored();
}

struct UnsupportedCase {
    std::uint32_t serial;
    const char* text;
};

TEST_F(CopyFlowTest, UnitsWithoutASequenceAreRefusedWithoutAQuestion) {
    // The LX-900GSM is accepted by the wait but has no copy sequence: refused rather than
    // reported as copied after nothing was written.
    for (const UnsupportedCase& c :
         {UnsupportedCase{0x509E0001, "この機器(509E0001)には対応していません。"},
          UnsupportedCase{0x509A0002, "この機器(509A0002)には対応していません。"},
          UnsupportedCase{0x00020000, "この機器(00020000)には対応していません。"}}) {
        SCOPED_TRACE(c.text);
        FakeCopyUi ui;
        ScriptedUnit unit(c.serial);
        ui.unit = c.serial;
        SettingsHistory history;
        LoadSample(history, "LX-900NW.dat");
        EXPECT_EQ(CopyFlow(ui, unit.library, clock_).StartCopy(history), CopyOutcome::Unsupported);
        EXPECT_TRUE(ui.questions.empty());
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].text, c.text);
        EXPECT_EQ(ui.messages[0].caption, "Vonnet");
        EXPECT_EQ(ui.messages[0].style, MessageStyle::Warning);
        EXPECT_TRUE(unit.library.Calls().empty());
    }
}

TEST_F(CopyFlowTest, ControlsComeBackAsTheyWereAlsoWhenTheWaitThrows) {
    LoadSample(history_, "LX-900NW.dat");
    ui_.waitThrows = true;
    ui_.enabled[CopyControl::Browse] = false;
    ui_.enabled[CopyControl::LoadButton] = true;
    unit_ = std::make_unique<ScriptedUnit>(0x509C1234);
    EXPECT_THROW(CopyFlow(ui_, unit_->library, clock_).StartCopy(history_), std::runtime_error);
    EXPECT_EQ(ui_.controlLog,
              (std::vector<std::string>{"PathBox=off", "Browse=off", "LoadButton=off", "Start=off",
                                        "Start=on", "LoadButton=on", "Browse=off", "PathBox=on"}));
}

TEST(CopyTexts, SuccessAndUnsupported) {
    EXPECT_EQ(CopySuccessText(0x50A20F15), "LX-900MBS(50A20F15)に設定をコピーしました。");
    EXPECT_EQ(UnsupportedUnitText(0xABCD), "この機器(0000ABCD)には対応していません。");
}

}  // namespace
}  // namespace vonnet
