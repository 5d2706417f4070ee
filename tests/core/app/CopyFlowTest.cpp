/*
 * Runs settings copies through CopyFlow::StartCopy with a scripted unit, a fake clock and a UI
 * that answers by itself, then checks what came out. A test sets the answers in ui_ and options_,
 * then calls Start, or prepares history_ and unit_ by hand and calls Run. The flow asks the UI for
 * a unit and a confirmation, writes and reports, while the fake logs captions, questions, messages
 * and control changes and the keep callback collects records in kept_. These logs grow from run to
 * run within a test, so a check of a complete log fits its first run.
 */
#include "core/app/CopyFlow.h"

#include <gtest/gtest.h>

#include <atomic>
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

// Gives the names used in controlLog and enabledDuringModal. The switch has no default case, so a
// compiler that warns about unhandled enumerators can point here when CopyControl grows.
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
    // Reached just for a value outside the enumerators above; without it the function could end
    // without a result.
    return "?";
}

// A question or message as the UI received it. Questions come without a style, so Confirm fills in
// Warning, and checking the style tells something only for entries of messages.
struct Shown {
    std::string text;
    std::string caption;
    MessageStyle style;
};

// Answers prepared in advance; records what was asked and shown and how the controls went.
class FakeCopyUi : public CopyUi {
  public:
    bool IsEnabled(CopyControl control) override { return enabled[control]; }
    // Logs the call even when the state stays the same. LoadButton, disabled from the start,
    // therefore still shows up as off twice in a run: once on disabling and once on restoring.
    void SetEnabled(CopyControl control, bool on) override {
        enabled[control] = on;
        controlLog.push_back(std::string(ControlName(control)) + (on ? "=on" : "=off"));
    }
    std::string Caption() override { return kTitle; }
    // A unit of 0 stands for a wait that was given up and leads to the Cancelled outcome. The
    // caption is logged before the throw, so a failing wait leaves its trace too.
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
    // Stores the default button and leaves the rest to Confirm. As long as the questions come
    // through here, an entry of noByDefaults belongs to the entry of questions at the same index.
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override {
        noByDefaults.push_back(noByDefault);
        return Confirm(text, caption);
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        CheckDisabled("message");
        messages.push_back({text, caption, style});
    }

    // LoadButton starts disabled and the other three enabled. ExpectControlsRestored has this
    // state written into its expected log, so the two must be changed together.
    std::map<CopyControl, bool> enabled{{CopyControl::PathBox, true},
                                        {CopyControl::Browse, true},
                                        {CopyControl::LoadButton, false},
                                        {CopyControl::Start, true}};
    // Without reportProgress the base class runs the sequence, so its own implementation is used.
    // With it the sequence runs here, with a callback that stores the step before passing it on;
    // onProgress can thus rely on the current step being the last one in progress.
    void RunCopySequence(const CopySequence& sequence) override {
        CheckDisabled("sequence");
        if (!reportProgress) {
            CopyUi::RunCopySequence(sequence);
            return;
        }
        sequence([this](const CopyProgress& step) {
            progress.push_back(step);
            if (onProgress) {
                onProgress(step);
            }
        });
    }

    std::uint32_t unit = 0;
    bool answerYes = true;
    bool waitThrows = false;
    bool reportProgress = false;
    std::vector<CopyProgress> progress;
    std::function<void(const CopyProgress&)> onProgress;

    std::vector<std::string> controlLog;
    std::vector<std::string> waitCaptions;
    std::vector<Shown> questions;
    std::vector<bool> noByDefaults;
    std::vector<Shown> messages;
    std::vector<std::string> enabledDuringModal;

  private:
    // Every question and message comes while the four controls are disabled.
    void CheckDisabled(const char* what) {
        // Collects instead of failing at once. A wait begun with Start still enabled adds
        // "wait:Start", and each further enabled control adds its own entry;
        // ExpectControlsRestored later demands an empty list.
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
    // The scripted unit answers every read with an empty acceptance, so these copies are
    // not read back unless a test asks for it.
    CopyOutcome Start(const char* sample, std::uint32_t unitSerial, bool listed = true) {
        // A null sample leaves history_ untouched, which in a first run means nothing is loaded.
        if (sample != nullptr) {
            LoadSample(history_, sample);
        }
        // Made anew for each run, so the calls recorded by the previous unit go with it. SentNames
        // and NothingSent therefore speak of the latest run, whereas ui_ and kept_ go on growing.
        unit_ = std::make_unique<ScriptedUnit>(unitSerial, listed);
        ui_.unit = unitSerial;
        return Run();
    }

    // Needs unit_ to be set, as it is dereferenced without a check. Tests that script an answer,
    // hide a key or add a second unit prepare history_ and unit_ themselves and call this instead
    // of Start.
    CopyOutcome Run() {
        // A copy, so that the move into the flow leaves options_ usable for another run. Since
        // keep is replaced below, a callback that a test put into options_.keep would have no
        // effect.
        CopyOptions options = options_;
        // A text returned from here tells the flow that the record could not be stored. The
        // default of keepWarning_ is nullopt, which reports no trouble.
        options.keep = [this](const CopyRecord& record) {
            kept_.push_back(record);
            return keepWarning_;
        };
        CopyFlow flow(ui_, unit_->library, clock_, std::move(options));
        return flow.StartCopy(history_);
    }

    // Listing the units is no talking to one.
    bool NothingSent() const {
        // An empty call list counts as nothing sent as well. One call of another kind than the two
        // listing calls is enough for false.
        for (const test::CommCallRecord& call : unit_->library.Calls()) {
            if (call.call != test::CommCall::GetConnectNum &&
                call.call != test::CommCall::GetSerial) {
                return false;
            }
        }
        return true;
    }

    void ExpectControlsRestored() const {
        // Compares the entire log in order: the controls go off one by one and come back in
        // reverse. LoadButton returns as off because that was its state before. A second run would
        // append eight more entries, so this fits a test with a single run.
        EXPECT_EQ(ui_.controlLog, (std::vector<std::string>{
                                      "PathBox=off", "Browse=off", "LoadButton=off", "Start=off",
                                      "Start=on", "LoadButton=off", "Browse=on", "PathBox=on"}));
        EXPECT_TRUE(ui_.enabledDuringModal.empty());
    }

    SettingsHistory history_;
    test::FakeClock clock_;
    FakeCopyUi ui_;
    std::unique_ptr<ScriptedUnit> unit_;
    CopyOptions options_ = NotReadBack();
    std::vector<CopyRecord> kept_;
    std::optional<std::string> keepWarning_;

  private:
    // Static, because it initialises a member while the fixture is still being built and needs
    // nothing of the object.
    static CopyOptions NotReadBack() {
        CopyOptions options;
        options.verify = false;
        return options;
    }
};

TEST_F(CopyFlowTest, NothingLoadedAsksToChooseAHistoryAndDoesNotWait) {
    EXPECT_EQ(Start(nullptr, UnitOf(80)), CopyOutcome::NoHistory);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "設定履歴ファイルを選んで下さい。");
    // Refusals and failures carry the plain caption "Vonnet", while the wait, the question and the
    // success message carry the window's own title, kTitle.
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(ui_.waitCaptions.empty());
    EXPECT_TRUE(NothingSent());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, CancelledWaitShowsNothing) {
    // Serial 0 makes the fake wait return 0. The sample is loaded all the same, so the outcome
    // comes from the wait and not from a lacking history.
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
    // Both serials begin with 509C, so the models agree and no caution follows. With no
    // historyPath set and a single unit connected, the lines for the file and the unit count are
    // absent too.
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900NW(509C5678)に書き込みます。"
              "よろしいですか？");
    EXPECT_EQ(ui_.questions[0].caption, kTitle);
}

TEST_F(CopyFlowTest, OtherModelIsConfirmedWithTheCaution) {
    ui_.answerYes = false;
    // The upper halves of the serials, 509C and 50A0, belong to different models, which adds the
    // caution after a blank line.
    EXPECT_EQ(Start("LX-900NW.dat", 0x50A00001), CopyOutcome::Declined);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900AW(50A00001)に書き込みます。"
              "よろしいですか？\n\n注意\n指定した設定履歴と機種が異なるので、"
              "一部の設定は反映されません。");
}

// Both units print as LX-900DC, so a comparison of names would find no difference; the caution has
// to come from the type. 5052 against 5054 in the upper half brings it, while 50520C2E against
// 50520001 differs only in the lower half and does not.
TEST_F(CopyFlowTest, TheTwoDCTypesCountAsDifferentModels) {
    // The DC history is of type 41; 0x50540001 is of type 42.
    EXPECT_EQ(CopyConfirmationText(0x50520C2E, 0x50540001),
              "設定履歴 LX-900DC(50520C2E)の内容をLX-900DC(50540001)に書き込みます。"
              "よろしいですか？\n\n注意\n指定した設定履歴と機種が異なるので、"
              "一部の設定は反映されません。");
    EXPECT_EQ(CopyConfirmationText(0x50520C2E, 0x50520001).find("注意"), std::string::npos);
}

TEST_F(CopyFlowTest, HistoryOfAnUnnamedModelGivesAnEmptyName) {
    // The name stays empty, but the serial is still padded to eight digits, 0xABC becoming
    // 00000ABC. A history without a model name counts as different from the LX-900NW, so the
    // caution appears.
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
    // WSETF appears twice because its table goes out in chunks, one request for each. The kept
    // record folds them into a single step, as TheRecordIsKeptOnceAUnitIsChosen shows for the same
    // sample and unit.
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
    // One progress step for each request sent, in the same order and with the repeats of a chunked
    // command.
    EXPECT_EQ(names, unit_->SentNames());
    ASSERT_GE(ui_.progress.size(), 2u);
    EXPECT_EQ(ui_.progress[0].total, 0u) << "WUINF is not a chunked transfer";
    // The comparison runs from step to step without regard to the command. That fits this sample,
    // where the requests after WUINF are both WSETF.
    std::size_t last = 0;
    for (std::size_t i = 1; i < ui_.progress.size(); ++i) {
        const CopyProgress& step = ui_.progress[i];
        ASSERT_GT(step.total, 0u);
        EXPECT_LE(step.sent, step.total);
        EXPECT_GE(step.sent, last) << "the count never goes back";
        last = step.sent;
    }
    // Counts that merely do not fall would also pass for a table cut short, so the last step has
    // to reach the total.
    EXPECT_EQ(ui_.progress.back().sent, ui_.progress.back().total);
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, RefusedCommandShowsItsFailureTextAndNoSuccess) {
    LoadSample(history_, "LX-900AW.dat");
    unit_ = std::make_unique<ScriptedUnit>(0x50A03A7C);
    // The scripted 5 is shown as 20005, which is 5 above the 20000 that accepted commands have in
    // a record. The refused WNSRV is not in the list of written commands; the list ends with the
    // command before it.
    unit_->Script("WNSRV", {Refused(5)});
    ui_.unit = 0x50A03A7C;
    EXPECT_EQ(Run(), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // A unit left with part of the settings is told so, and with which part.
    EXPECT_EQ(ui_.messages[0].text,
              "通信エラー\n( WNSRV = 20005 )\n\n機器には一部の設定だけが書き込まれています。\n"
              "書き込んだコマンド: WUINF, WSETF, WDTIM, WNETP");
    EXPECT_EQ(ui_.messages[0].caption, "Vonnet");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(unit_->LinkClosed());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, UnitGoneBeforeYesNamesTheFirstCommand) {
    // The fake wait still returns the serial, but the library does not list the unit, so the copy
    // fails at its first command. The message ends after the error, without the note on partly
    // written settings, as no command got through.
    EXPECT_EQ(Start("LX-900NW.dat", 0x509C1234, /*listed=*/false), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text, "USBオープンエラー\n( WUINF = 1022 )");
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, FactoryFailureShowsItsMessage) {
    LoadSample(history_, "LX-900AW.dat");
    // The missing key is found before the question is asked. A unit has been chosen by then, so a
    // record is kept, with the same 6008 as in the message and without steps.
    HideKey(history_, "NETP", "DNS2");
    unit_ = std::make_unique<ScriptedUnit>(0x50A03A7C);
    ui_.unit = 0x50A03A7C;
    EXPECT_EQ(Run(), CopyOutcome::Failed);
    ASSERT_EQ(ui_.messages.size(), 1u);
    // Refused before the question and before the first frame: nothing is half written.
    EXPECT_EQ(ui_.messages[0].text,
              "設定履歴の NETP に DNS2 がないため、この機器に書き込めません。(6008)\n"
              "機器には何も送信していません。");
    EXPECT_EQ(ui_.messages[0].style, MessageStyle::Warning);
    EXPECT_TRUE(ui_.questions.empty());
    EXPECT_TRUE(NothingSent());
    ASSERT_EQ(kept_.size(), 1u);
    EXPECT_EQ(kept_[0].outcome, RecordOutcome::Failed);
    EXPECT_EQ(kept_[0].reason, RecordReason::Preflight);
    ASSERT_TRUE(kept_[0].failure);
    EXPECT_EQ(kept_[0].failure->code, 6008);
    EXPECT_TRUE(kept_[0].steps.empty());
    ExpectControlsRestored();
}

TEST_F(CopyFlowTest, TheQuestionNamesTheFileAndHowManyUnitsAreConnected) {
    LoadSample(history_, "LX-900NW.dat");
    unit_ = std::make_unique<ScriptedUnit>(0x50A00001);
    // The second unit has to be added between creating the unit and running, which is why Start is
    // not used. Together they give the count of 2 in the question; the next test has one unit and
    // gets no such line.
    unit_->library.AddUnit(kSelectorLX900, 0x509C5678);
    ui_.unit = 0x50A00001;
    ui_.answerYes = false;
    options_.historyPath = "/data/site 1/LX-900NW.dat";
    EXPECT_EQ(Run(), CopyOutcome::Declined);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900AW(50A00001)に書き込みます。"
              "よろしいですか？\n\n設定履歴ファイル: /data/site 1/LX-900NW.dat\n"
              "接続されている対応機器: 2 台\n\n注意\n指定した設定履歴と機種が異なるので、"
              "一部の設定は反映されません。");
    // With the caution shown, No is what a hurried Enter gives.
    EXPECT_EQ(ui_.noByDefaults, std::vector<bool>{true});
    EXPECT_TRUE(NothingSent());
}

TEST_F(CopyFlowTest, OneUnitOfTheHistorysModelIsAskedWithYesAsTheDefault) {
    options_.historyPath = "LX-900NW.dat";
    ui_.answerYes = false;
    EXPECT_EQ(Start("LX-900NW.dat", 0x509C5678), CopyOutcome::Declined);
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_EQ(ui_.questions[0].text,
              "設定履歴 LX-900NW(509C1234)の内容をLX-900NW(509C5678)に書き込みます。"
              "よろしいですか？\n\n設定履歴ファイル: LX-900NW.dat");
    EXPECT_EQ(ui_.noByDefaults, std::vector<bool>{false});
}

// Every copy for which a unit was chosen is kept once, whatever its end; before that there
// is nothing to keep.
TEST_F(CopyFlowTest, TheRecordIsKeptOnceAUnitIsChosen) {
    // Three runs on one fixture. The cancelled wait leaves kept_ empty, so the declined run must
    // be entry 0 and the written one entry 1.
    EXPECT_EQ(Start("LX-900DC.dat", 0), CopyOutcome::Cancelled);
    EXPECT_TRUE(kept_.empty());

    ui_.answerYes = false;
    EXPECT_EQ(Start("LX-900DC.dat", 0x50520C2E), CopyOutcome::Declined);
    ASSERT_EQ(kept_.size(), 1u);
    // An answer of No is CopyOutcome::Declined for the caller, but in the record it is the outcome
    // Cancelled with the reason Declined.
    EXPECT_EQ(kept_[0].outcome, RecordOutcome::Cancelled);
    EXPECT_EQ(kept_[0].reason, RecordReason::Declined);
    ASSERT_TRUE(kept_[0].unit);
    EXPECT_EQ(kept_[0].unit->serial, 0x50520C2Eu);
    EXPECT_EQ(kept_[0].unit->model, "LX-900DC");
    ASSERT_TRUE(kept_[0].history);
    EXPECT_EQ(kept_[0].history->serial, 0x50520C2Eu);

    ui_.answerYes = true;
    EXPECT_EQ(Start("LX-900DC.dat", 0x50520C2E), CopyOutcome::Copied);
    ASSERT_EQ(kept_.size(), 2u);
    const CopyRecord& written = kept_[1];
    EXPECT_EQ(written.outcome, RecordOutcome::Written);
    ASSERT_TRUE(written.verification);
    // The fixture turns verification off, and the record states that as Skipped instead of leaving
    // the field empty.
    EXPECT_EQ(written.verification->outcome, VerificationOutcome::Skipped);
    std::vector<std::string> commands;
    for (const RecordedStep& step : written.steps) {
        commands.push_back(step.command);
        EXPECT_EQ(step.result, 20000) << step.name;
    }
    EXPECT_EQ(commands, (std::vector<std::string>{"WUINF", "WSETF"}));
    EXPECT_FALSE(written.failure);
    EXPECT_LE(written.start, written.end);
}

TEST_F(CopyFlowTest, ARecordThatCannotBeKeptIsAWarningNotAFailure) {
    // The settings are on the unit by the time the record is stored, so the outcome stays Copied
    // and the success message comes first. The text from keep follows as a separate warning.
    keepWarning_ = "the log is full";
    EXPECT_EQ(Start("LX-900DC.dat", 0x50520C2E), CopyOutcome::Copied);
    ASSERT_EQ(ui_.messages.size(), 2u);
    EXPECT_EQ(ui_.messages[0].text, "LX-900DC(50520C2E)に設定をコピーしました。");
    EXPECT_EQ(ui_.messages[1].text, "the log is full");
    EXPECT_EQ(ui_.messages[1].style, MessageStyle::Warning);
}

TEST_F(CopyFlowTest, AStopRequestedWhileWritingEndsBeforeTheNextRequest) {
    std::atomic<bool> stop{false};
    // The flow reads this flag through a pointer, so the flag must outlive Run. It does, being a
    // local of the test, and the flow itself is gone when Run returns.
    options_.stop = &stop;
    LoadSample(history_, "LX-900AW.dat");
    unit_ = std::make_unique<ScriptedUnit>(0x50A03A7C);
    ui_.unit = 0x50A03A7C;
    // The second Ctrl-C comes while WDTIM is on its way.
    ui_.reportProgress = true;
    // Works only together with reportProgress. For this history WNETP follows WDTIM, so a stop set
    // at WDTIM lets that request finish, counts it as written and keeps WNETP from being sent.
    ui_.onProgress = [&stop](const CopyProgress& step) {
        if (step.command == "WDTIM") {
            stop.store(true);
        }
    };
    EXPECT_EQ(Run(), CopyOutcome::Interrupted);
    EXPECT_EQ(unit_->SentNames(), (std::vector<std::string>{"WUINF", "WSETF", "WDTIM"}));
    EXPECT_TRUE(unit_->LinkClosed());
    ASSERT_EQ(ui_.messages.size(), 1u);
    EXPECT_EQ(ui_.messages[0].text,
              "書き込みを中断しました。\n機器には一部の設定だけが書き込まれています。\n"
              "書き込んだコマンド: WUINF, WSETF, WDTIM");
    ASSERT_EQ(kept_.size(), 1u);
    EXPECT_EQ(kept_[0].outcome, RecordOutcome::Interrupted);
    EXPECT_EQ(kept_[0].steps.size(), 3u);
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
        // A fresh UI, unit and history for each case, so a message left by the case before cannot
        // upset the counts below.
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
        // Stricter than NothingSent: not even listing the units is allowed before the refusal.
        EXPECT_TRUE(unit.library.Calls().empty());
    }
}

TEST_F(CopyFlowTest, ControlsComeBackAsTheyWereAlsoWhenTheWaitThrows) {
    LoadSample(history_, "LX-900NW.dat");
    ui_.waitThrows = true;
    // The reverse of the default states for these two controls. A flow that restored fixed states
    // instead of the ones it found would fail on the log below, and so would
    // ExpectControlsRestored, which is why the log is spelled out here.
    ui_.enabled[CopyControl::Browse] = false;
    ui_.enabled[CopyControl::LoadButton] = true;
    unit_ = std::make_unique<ScriptedUnit>(0x509C1234);
    // The exception has to leave StartCopy unchanged and the controls must be back by then, so
    // restoring them cannot depend on reaching the normal end.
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
