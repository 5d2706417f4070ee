// copy --json's report: what CopyReportUi notes and passes on, and the object for every end
// of a copy, held to its documented shape.
#include "cli/CopyJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

TEST(CopyReportUi, NotesTheUnitAndTheFailureAndKeepsTheResultForTheObject) {
    RecordingUi terminal;
    terminal.unit = 0x50A00001;
    CopyReportUi report(terminal);
    EXPECT_EQ(report.unitSerial(), 0u);
    EXPECT_EQ(report.WaitForUnit("Vonnet"), 0x50A00001u);
    EXPECT_TRUE(report.Confirm("copy?", "Vonnet"));
    report.RunCopySequence([](const CopyProgressReport&) {});
    report.ShowMessage("copied", "Vonnet", MessageStyle::Plain);
    EXPECT_EQ(report.failure(), "");
    report.ShowMessage("受信タイムアウト\n( WUINF = 1028 )", "Vonnet", MessageStyle::Warning);
    EXPECT_EQ(report.unitSerial(), 0x50A00001u);
    EXPECT_EQ(report.failure(), "受信タイムアウト\n( WUINF = 1028 )");
    EXPECT_EQ(terminal.shown, (std::vector<std::string>{
                                  "? copy?", "run", "warning 受信タイムアウト\n( WUINF = 1028 )"}));
    // A wait that found nothing forgets the unit of an earlier one.
    terminal.unit = 0;
    EXPECT_EQ(report.WaitForUnit("Vonnet"), 0u);
    EXPECT_EQ(report.unitSerial(), 0u);
}

TEST(CopyJson, EveryEndOfACopyIsOneDocumentedObject) {
    struct Case {
        CopyOutcome outcome;
        bool interrupted;
        bool timedOut;
        std::uint32_t unit;
        std::string failure;
        std::string json;
    };
    const std::string history =
        R"({"history":{"path":"a.dat","model":"LX-900AW","serial":"50A03A7C"},)";
    const std::string unit = R"("unit":{"serial":"50A00001","model":"LX-900AW"},)";
    const std::vector<Case> cases = {
        {CopyOutcome::Copied, false, false, 0x50A00001, "",
         history + unit + R"("outcome":"copied"})"},
        {CopyOutcome::Declined, false, false, 0x50A00001, "",
         history + unit + R"("outcome":"declined"})"},
        {CopyOutcome::Declined, true, false, 0x50A00001, "",
         history + unit + R"("outcome":"cancelled"})"},
        {CopyOutcome::Cancelled, true, false, 0, "",
         history + R"("unit":null,"outcome":"cancelled"})"},
        {CopyOutcome::Cancelled, false, true, 0, "",
         history + R"("unit":null,"outcome":"timed-out"})"},
        {CopyOutcome::Unsupported, false, false, 0x4F000001,
         "この機器(4F000001)には対応していません。",
         history +
             R"("unit":{"serial":"4F000001","model":""},"outcome":"unsupported","failure":{"message":"この機器(4F000001)には対応していません。"}})"},
        {CopyOutcome::Failed, false, false, 0x50A00001, "受信タイムアウト\n( WUINF = 1028 )",
         history + unit +
             R"j("outcome":"failed","failure":{"message":"受信タイムアウト\n( WUINF = 1028 )"}})j"},
        {CopyOutcome::NoHistory, false, false, 0, "",
         history + R"("unit":null,"outcome":"no-history"})"},
    };
    for (const Case& c : cases) {
        const CopyReport report{"a.dat",       0x50A03A7C, c.unit,   c.outcome,
                                c.interrupted, c.timedOut, c.failure};
        std::ostringstream out;
        PrintCopyJson(report, out);
        EXPECT_EQ(out.str(), c.json + "\n");
        std::string problem;
        const test::OrderedJson value = test::ParseOutputLine(out.str(), problem);
        EXPECT_EQ(problem, "");
        EXPECT_TRUE(test::ShapeErrors(value, test::ShapeBlock(test::CliJsonDoc(), "copy")).empty())
            << out.str();
    }
}

}  // namespace
}  // namespace vonnet::cli
