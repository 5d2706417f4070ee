// Series copies into emulated units, the technician at the bench played by the test: each
// unplug notice pulls the unit and plugs the next of the case's list, so the series runs
// without waiting on a clock.
#include "core/app/CopySeries.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/app/HistoryLoading.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/CommLibrarySettings.h"
#include "emulator/client/ControlClient.h"
#include "emulator/posix/SocketPath.h"
#include "tests/emulator/InProcessDaemon.h"

namespace vonnet {
namespace {

std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Answers prepared in advance; on every notice it may act as the technician.
class BenchUi final : public SeriesUi {
  public:
    bool IsEnabled(CopyControl /*control*/) override { return true; }
    void SetEnabled(CopyControl /*control*/, bool /*enabled*/) override {}
    std::string Caption() override { return "Vonnet"; }
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return 0; }
    bool Confirm(const std::string& /*text*/, const std::string& /*caption*/) override {
        return true;
    }
    bool ConfirmCopy(const std::string& text, const std::string& /*caption*/,
                     bool /*noByDefault*/) override {
        cautions.push_back(text);
        return answerCaution;
    }
    void ShowMessage(const std::string& text, const std::string& /*caption*/,
                     MessageStyle /*style*/) override {
        shown.push_back(text);
    }
    bool ConfirmSeries(const std::string& text, const std::string& /*caption*/) override {
        questions.push_back(text);
        return answerSeries;
    }
    void SeriesNotice(const std::string& text) override {
        notices.push_back(text);
        if (onNotice) {
            onNotice(text);
        }
    }
    void UnitStarted(std::uint32_t serial) override { started.push_back(serial); }
    void WaitTicked() override {
        if (onTick) {
            std::exchange(onTick, nullptr)();
        }
    }
    void RowAdded(const SeriesRow& row) override { rows.push_back(row); }

    bool answerSeries = true;
    bool answerCaution = true;
    std::function<void(const std::string&)> onNotice;
    std::function<void()> onTick;  // once, at the next tick of a wait
    std::vector<std::string> questions;
    std::vector<std::string> cautions;
    std::vector<std::string> shown;
    std::vector<std::string> notices;
    std::vector<std::uint32_t> started;
    std::vector<SeriesRow> rows;
};

class CopySeriesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        daemon_ = std::make_unique<emu::test::InProcessDaemon>();
        ASSERT_TRUE(daemon_->started()) << daemon_->error();
        ::setenv(emu::posix::kSocketEnvironment, daemon_->socketPath().c_str(), 1);
    }
    static void TearDownTestSuite() { daemon_.reset(); }

    void SetUp() override {
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        ASSERT_NE(library_, nullptr);
        ASSERT_EQ(LoadHistoryForUser(history_, Sample("LX-900AW.dat")), std::nullopt);
    }
    void TearDown() override {
        for (const std::uint32_t serial : plugged_) {
            control_.Unplug(serial);
        }
    }

    std::uint32_t Plug(const std::string& model, std::optional<std::uint32_t> serial = {}) {
        std::uint32_t plugged = 0;
        EXPECT_TRUE(control_.Plug(model, serial, {}, plugged).ok());
        plugged_.push_back(plugged);
        return plugged;
    }
    void Unplug(std::uint32_t serial) { EXPECT_TRUE(control_.Unplug(serial).ok()); }

    // After each unit's unplug notice (and each skip), the next step of the bench: pull the
    // unit of the notice, then plug what comes next.
    void PlayBench(std::deque<std::function<void()>> steps) {
        bench_ = std::move(steps);
        ui_.onNotice = [this](const std::string& text) {
            // Every notice but the wait's asks the technician to act.
            if (!text.starts_with(Waiting()) && !bench_.empty()) {
                auto step = std::move(bench_.front());
                bench_.pop_front();
                step();
            }
        };
    }
    static std::string Waiting() {
        const std::string format = LoadResString(ids::kSeriesWaiting);
        return format.substr(0, format.find("%d"));
    }

    SeriesSummary Run(SeriesOptions options) {
        options.keep = [this](const CopyRecord& record) {
            kept_.push_back(record);
            return std::optional<std::string>();
        };
        CopySeries series(ui_, *library_, SystemClock(), std::move(options));
        return series.Run(history_);
    }

    static std::unique_ptr<emu::test::InProcessDaemon> daemon_;
    emu::ControlClient control_{emu::posix::ConfiguredSocketPath()};
    std::unique_ptr<CommLibrary> library_;
    SettingsHistory history_;
    BenchUi ui_;
    std::deque<std::function<void()>> bench_;
    std::vector<std::uint32_t> plugged_;
    std::vector<CopyRecord> kept_;
};

std::unique_ptr<emu::test::InProcessDaemon> CopySeriesTest::daemon_;

TEST_F(CopySeriesTest, FiveUnitsOneReplugOneFailureGiveFourVerified) {
    const std::uint32_t first = Plug("LX-900AW");
    std::uint32_t second = 0;
    std::uint32_t failing = 0;
    std::uint32_t fourth = 0;
    std::uint32_t fifth = 0;
    PlayBench({
        [&] { Unplug(first), second = Plug("LX-900AW"); },
        // The first unit comes back: skipped, and pulled again.
        [&] { Unplug(second), Plug("LX-900AW", first); },
        [&] {
            Unplug(first);
            failing = Plug("LX-900AW");
            EXPECT_TRUE(control_.Fault(failing, {"status", "WNETP", "2", "5"}).ok());
        },
        [&] { Unplug(failing), fourth = Plug("LX-900AW"); },
        [&] { Unplug(fourth), fifth = Plug("LX-900AW"); },
    });
    SeriesOptions options;
    options.historyPath = Sample("LX-900AW.dat");
    options.count = 4;
    const SeriesSummary summary = Run(options);

    EXPECT_EQ(summary.end, SeriesEnd::CountReached);
    ASSERT_EQ(summary.rows.size(), 6u);
    const std::vector<std::pair<std::uint32_t, SeriesResult>> expected = {
        {first, SeriesResult::Verified},  {second, SeriesResult::Verified},
        {first, SeriesResult::Skipped},   {failing, SeriesResult::Failed},
        {fourth, SeriesResult::Verified}, {fifth, SeriesResult::Verified}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(summary.rows[i].serial, expected[i].first) << i;
        EXPECT_EQ(summary.rows[i].result, expected[i].second) << i;
    }
    EXPECT_EQ(summary.rows[3].failedCommand, "WNETP");
    EXPECT_EQ(summary.rows[3].message.rfind("通信エラー\n( WNETP = 20005 )", 0), 0u)
        << summary.rows[3].message;
    EXPECT_EQ(summary.Count(SeriesResult::Verified), 4u);
    EXPECT_TRUE(summary.AnyFailed());
    EXPECT_EQ(ui_.rows.size(), summary.rows.size()) << "every row shown as it came";
    // One question for the series, none per unit of the history's own model.
    ASSERT_EQ(ui_.questions.size(), 1u);
    EXPECT_NE(ui_.questions[0].find(FormatText(LoadResString(ids::kSeriesCountLine), {4})),
              std::string::npos);
    EXPECT_TRUE(ui_.cautions.empty());
    // The log: one record per unit written or failed, none for the skipped one.
    ASSERT_EQ(kept_.size(), 5u);
    EXPECT_EQ(kept_[2].outcome, RecordOutcome::Failed);
    EXPECT_EQ(kept_[4].outcome, RecordOutcome::Verified);
}

TEST_F(CopySeriesTest, AFailedUnitPluggedAgainIsWrittenAgain) {
    const std::uint32_t unit = Plug("LX-900AW");
    ASSERT_TRUE(control_.Fault(unit, {"status", "WNETP", "2", "5"}).ok());
    // Pulled, and plugged again (mended: it answers as it should this time) once the wait
    // has seen it gone.
    PlayBench({[&] {
        Unplug(unit);
        ui_.onTick = [&] { Plug("LX-900AW", unit); };
    }});
    SeriesOptions options;
    options.count = 1;
    options.assumeYes = true;
    const SeriesSummary summary = Run(options);
    ASSERT_EQ(summary.rows.size(), 2u);
    EXPECT_EQ(summary.rows[0].result, SeriesResult::Failed);
    EXPECT_EQ(summary.rows[1].result, SeriesResult::Verified);
    EXPECT_TRUE(ui_.questions.empty()) << "--yes asks nothing";
}

TEST_F(CopySeriesTest, StoppedOrTimedOutBetweenUnitsEndsWithWhatWasDone) {
    const std::uint32_t unit = Plug("LX-900AW");
    std::atomic<bool> stop{false};
    // Stopped with the next unit plugged already: that unit is not written.
    std::uint32_t next = 0;
    PlayBench({[&] { stop = true, next = Plug("LX-900AW"); }});
    SeriesOptions options;
    options.stop = &stop;
    const SeriesSummary stopped = Run(options);
    EXPECT_EQ(stopped.end, SeriesEnd::Stopped);
    ASSERT_EQ(stopped.rows.size(), 1u);
    EXPECT_EQ(stopped.rows[0].result, SeriesResult::Verified);
    EXPECT_FALSE(stopped.AnyFailed());
    control_.Unplug(next);

    // The unit is still plugged: a wait for the next one, with a limit, runs out.
    SeriesOptions limited;
    limited.waitLimitMs = 0;
    const SeriesSummary timedOut = Run(limited);
    EXPECT_EQ(timedOut.end, SeriesEnd::TimedOut);
    ASSERT_EQ(timedOut.rows.size(), 1u) << "a new series takes the unit plugged before it";
    EXPECT_EQ(timedOut.rows[0].serial, unit);
}

TEST_F(CopySeriesTest, AnotherModelAsksWithTheCautionAndANoSkipsIt) {
    const std::uint32_t nw = Plug("LX-900NW");
    ui_.answerCaution = false;
    PlayBench({[&] { Unplug(nw); }});
    SeriesOptions options;
    options.waitLimitMs = 0;
    const SeriesSummary summary = Run(options);
    ASSERT_EQ(summary.rows.size(), 1u);
    EXPECT_EQ(summary.rows[0].result, SeriesResult::Skipped);
    ASSERT_EQ(ui_.cautions.size(), 1u);
    EXPECT_NE(ui_.cautions[0].find(LoadResString(ids::kModelCaution)), std::string::npos);

    ui_.answerSeries = false;
    EXPECT_EQ(Run(SeriesOptions{}).end, SeriesEnd::Declined);
}

}  // namespace
}  // namespace vonnet
