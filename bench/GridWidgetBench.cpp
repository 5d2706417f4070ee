// The main window's settings list on screen for registration tables of 100, 300 and 1000
// remote units: the widget's refresh with its paint, and the scroll to the end with its
// paint. On the offscreen platform unless another is set.
//
// The figure the list is held to: with 1000 remote units (more than 16 000 rows) the two
// together under 3 s, which leaves room for a sanitizer build on a busy machine; a list whose
// cost grows quadratically with the rows takes far longer, and the complexity fit shows it.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <cstddef>
#include <memory>

#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "gui/grid/PropertyGridWidget.h"
#include "tests/support/LargeHistory.h"

namespace {

// A shown window holding the list over the settings of a history with `remotes` remote units.
class ShownList {
  public:
    explicit ShownList(std::size_t remotes) : window_(std::make_unique<QWidget>()) {
        vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
        vonnet::test::FillLargeHistory(history, remotes);
        built_ =
            vonnet::BuildSettingsGrid(grid_, history).outcome == vonnet::GridBuildOutcome::Built;
        widget_ = new vonnet::gui::PropertyGridWidget(grid_, window_.get());
        auto* layout = new QVBoxLayout(window_.get());
        layout->addWidget(widget_);
        window_->resize(480, 520);  // as in the window tests
        window_->show();
        QCoreApplication::processEvents();
    }

    bool ready() const { return built_ && window_->isVisible(); }
    vonnet::gui::PropertyGridWidget& widget() { return *widget_; }
    QTreeView& view() { return *widget_->view(); }
    int rows() const { return vonnet::ShownRowCount(grid_); }

  private:
    vonnet::PUPropertyGridCtrl grid_;  // declared first: the window and widget go before it
    std::unique_ptr<QWidget> window_;
    vonnet::gui::PropertyGridWidget* widget_ = nullptr;
    bool built_ = false;
};

void BM_RefreshAndPaint(benchmark::State& state) {
    ShownList list(static_cast<std::size_t>(state.range(0)));
    if (!list.ready()) {
        state.SkipWithError("the list could not be built and shown");
        return;
    }
    for (auto _ : state) {
        list.widget().Refresh();
        list.view().viewport()->repaint();
    }
    state.counters["rows"] = list.rows();
    state.SetComplexityN(state.range(0));
}

void BM_ScrollToTheEndAndPaint(benchmark::State& state) {
    ShownList list(static_cast<std::size_t>(state.range(0)));
    if (!list.ready()) {
        state.SkipWithError("the list could not be built and shown");
        return;
    }
    list.widget().Refresh();
    for (auto _ : state) {
        state.PauseTiming();
        list.view().scrollToTop();
        list.view().viewport()->repaint();
        state.ResumeTiming();
        list.view().scrollToBottom();
        list.view().viewport()->repaint();
    }
    state.counters["rows"] = list.rows();
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_RefreshAndPaint)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oAuto);
BENCHMARK(BM_ScrollToTheEndAndPaint)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oAuto);

// The offscreen platform says at every window shown that it cannot pass size hints on,
// which would bury the figures.
void DropSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtWarningMsg && text.contains(QStringLiteral("propagateSizeHints"))) {
        return;
    }
    qt_message_output(type, context, text);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qInstallMessageHandler(DropSizeHintNotes);
    QApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
