// SeriesDialog: the series copy in a window, opened from the main window's 操作 menu. The
// history loaded there goes into one base unit after another (core/app/CopySeries.h) on a
// worker thread; each unit is a row of a live table, the totals under it, and the table can
// be saved as the series' report.
#pragma once

#include <QDialog>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "core/app/CopySeries.h"
#include "core/history/SettingsHistory.h"
#include "gui/common/GuiContext.h"
#include "gui/common/GuiThreadLink.h"
#include "gui/dialogs/SeriesWindowUi.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace vonnet::gui {

// The table's columns, in order.
enum class SeriesColumn { Serial, Model, State, FailedCommand, Seconds };
inline constexpr int kSeriesColumns = 5;

// The state column's word for a unit that is done, in the language of the string table.
std::string SeriesResultText(SeriesResult result);

// The report's filter in the save dialog; a name with neither suffix is saved as CSV.
inline constexpr const char* kSeriesReportFilter = "CSV (*.csv);;JSON (*.json)";

class SeriesDialog : public QDialog, private SeriesView {
    Q_OBJECT

  public:
    // history stays the main window's, unchanged while this window is open over it;
    // historyPath is the file it was read from.
    SeriesDialog(const GuiContext& context, const SettingsHistory& history, std::string historyPath,
                 QWidget* parent = nullptr);
    // Should the window go while a series runs (the application quitting), the series is
    // stopped, its questions answered No, and a unit being written is written to its end.
    ~SeriesDialog() override;

    // The handlers of the window's buttons, callable from tests.
    void StartOrStop();  // Start, or Stop while a series runs
    void SaveReport();   // writes the last series' table where the save dialog says

    bool running() const noexcept { return worker_.joinable(); }
    // The last series that was not declined; none before the first.
    const std::optional<SeriesSummary>& summary() const noexcept { return summary_; }

    QLabel* historyLabel() const noexcept { return historyLabel_; }
    QLabel* countLabel() const noexcept { return countLabel_; }
    QSpinBox* countBox() const noexcept { return count_; }
    QPushButton* startButton() const noexcept { return start_; }
    QTableWidget* table() const noexcept { return table_; }
    QLabel* totalsLabel() const noexcept { return totals_; }
    QLabel* statusLabel() const noexcept { return status_; }
    QPushButton* saveButton() const noexcept { return save_; }
    QPushButton* closeButton() const noexcept { return close_; }

  signals:
    // A notice of the series (the wait, unplug this unit, a unit skipped) now on the
    // status line.
    void noticeShown(const QString& text);
    // The series has ended, declined or not; the window shows its end.
    void seriesEnded();

  protected:
    // Escape, the Close button and the title bar's close. While a unit is written the
    // window stays; between units the series is stopped and the window closes once it ends.
    void reject() override;

  private:
    void Start();
    void Stop();
    void Finish(std::optional<SeriesSummary> summary, const std::string& failure);
    void ShowRunning(bool running);
    void ShowTotals(const std::vector<SeriesRow>& rows);
    void FillRow(int index, const SeriesRow& row);
    void SetCell(int index, SeriesColumn column, const std::string& text);

    void ShowNotice(const std::string& text) override;
    void ShowUnitStarted(std::uint32_t serial) override;
    void ShowProgress(const CopyProgress& progress) override;
    void ShowRow(const SeriesRow& row) override;

    GuiContext context_;
    const SettingsHistory& history_;
    std::string historyPath_;
    QLabel* historyLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QSpinBox* count_ = nullptr;
    QPushButton* start_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* save_ = nullptr;
    QPushButton* close_ = nullptr;

    GuiThreadLink link_{this};
    std::unique_ptr<SeriesWindowUi> ui_;
    std::atomic<bool> stop_{false};
    std::optional<std::size_t> seriesCount_;  // the count of the series started last
    std::optional<int> unitRow_;              // the row of the unit being handled
    std::vector<SeriesRow> rows_;             // the rows done of the series running
    std::optional<SeriesSummary> summary_;
    bool closeWhenEnded_ = false;
    std::thread worker_;  // joinable from Start until the series' end is shown
};

}  // namespace vonnet::gui
