// copy --json: what CopyReportUi passes on, and the record of a copy that ended before a
// unit was chosen, held to its documented shape.
#include "cli/CopyJson.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/JsonShape.h"

namespace vonnet::cli {
namespace {

// The terminal's side: what reached it.
class RecordingUi final : public CopyUi {
  public:
    bool IsEnabled(CopyControl /*control*/) override { return true; }
    void SetEnabled(CopyControl /*control*/, bool /*enabled*/) override {}
    std::string Caption() override { return "Vonnet"; }
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return unit; }
    bool Confirm(const std::string& text, const std::string& /*caption*/) override {
        shown.push_back("? " + text);
        return true;
    }
    void ShowMessage(const std::string& text, const std::string& /*caption*/,
                     MessageStyle style) override {
        shown.push_back((style == MessageStyle::Plain ? "plain " : "warning ") + text);
    }
    void RunCopySequence(const CopySequence& /*sequence*/) override { shown.push_back("run"); }

    std::uint32_t unit = 0;
    std::vector<std::string> shown;
};

TEST(CopyReportUi, PassesEverythingOnButTheResultMessage) {
    RecordingUi terminal;
    terminal.unit = 0x50A00001;
    CopyReportUi report(terminal);
    EXPECT_EQ(report.WaitForUnit("Vonnet"), 0x50A00001u);
    EXPECT_TRUE(report.ConfirmCopy("copy?", "Vonnet", true));
    report.RunCopySequence([](const CopyProgressReport&) {});
    report.ShowMessage("copied", "Vonnet", MessageStyle::Plain);
    report.ShowMessage("受信タイムアウト\n( WUINF = 1028 )", "Vonnet", MessageStyle::Warning);
    EXPECT_EQ(terminal.shown, (std::vector<std::string>{
                                  "? copy?", "run", "warning 受信タイムアウト\n( WUINF = 1028 )"}));
}

// A copy that ended before a unit was chosen has no record of its own: the command gives it
// the history and the reason its exit status tells, and the object still fits the record.
TEST(CopyJson, EveryEndBeforeAUnitIsADocumentedRecord) {
    SettingsHistory history;
    history.Load(std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat");
    struct Case {
        CopyOutcome outcome;
        int status;
        const char* outcomeWord;
        const char* reason;
    };
    for (const Case& c :
         {Case{CopyOutcome::Cancelled, kExitInterrupted, "cancelled", "wait-cancelled"},
          Case{CopyOutcome::Cancelled, kExitTimedOut, "cancelled", "timed-out"},
          Case{CopyOutcome::Cancelled, kExitUsage, "failed", "several-units"},
          Case{CopyOutcome::NoHistory, kExitFailed, "failed", "no-history"}}) {
        CopyRecord none;
        none.program = RecordProgram::CommandLine;
        const CopyRecord record = CommandRecord(none, history, "a.dat", c.outcome, c.status);
        std::ostringstream out;
        PrintCopyJson(record, out);
        std::string problem;
        const test::OrderedJson value = test::ParseOutputLine(out.str(), problem);
        ASSERT_EQ(problem, "") << out.str();
        EXPECT_TRUE(
            test::ShapeErrors(value, test::ShapeBlock(test::CliJsonDoc(), "record")).empty())
            << out.str();
        EXPECT_EQ(value["outcome"], c.outcomeWord);
        EXPECT_EQ(value["reason"], c.reason);
        EXPECT_TRUE(value["unit"].is_null());
        EXPECT_EQ(value["history"]["path"], "a.dat");
        EXPECT_EQ(value["history"]["serial"], "50A03A7C");
        EXPECT_EQ(value["history"]["sha256"], history.FileSha256());
        EXPECT_EQ(value["steps"], test::OrderedJson::array());
    }
    // Once a unit was chosen the copy's own record is printed as it is.
    CopyRecord copied;
    copied.unit = RecordedUnitOf(0x50A00001);
    copied.outcome = RecordOutcome::Verified;
    const CopyRecord kept = CommandRecord(copied, history, "a.dat", CopyOutcome::Copied, kExitOk);
    EXPECT_EQ(CopyRecordJson(kept).dump(), CopyRecordJson(copied).dump());
}

}  // namespace
}  // namespace vonnet::cli
