/*
 * Writes one settings history to unit after unit on a worker thread and shows each unit as a table
 * row. Start clears the last run, fills the options and launches the thread; the worker reports
 * through ui_ and link_, and its last post calls Finish, which joins it and gives the buttons
 * back. Both threads share stop_: the window sets it, and the series is handed its address.
 * SaveReport needs the summary of an ended series, which Start clears and only Finish sets.
 */
#include "gui/dialogs/SeriesDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>
#include <exception>
#include <filesystem>
#include <span>
#include <string_view>
#include <utility>

#include "core/app/CopyLog.h"
#include "core/app/SeriesReport.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/DialogUnits.h"

namespace vonnet::gui {

namespace {

constexpr int kWidthDlu = 360;
constexpr int kHeightDlu = 240;
constexpr int kMaxCount = 9999;

// The enumeration's values are the table's column numbers, so they must keep the order of the
// headings set in the constructor.
int Column(SeriesColumn column) {
    return static_cast<int>(column);
}

// One decimal in fixed notation, with a point whatever the system's language: 75 becomes "75.0".
std::string SecondsText(double seconds) {
    return FromQt(QString::number(seconds, 'f', 1));
}

}  // namespace

// Failed leaves the switch for the last return, so a value outside the enumeration reads as failed
// too.
std::string SeriesResultText(SeriesResult result) {
    switch (result) {
        case SeriesResult::Verified:
            return LoadResString(ids::kSeriesStateVerified);
        case SeriesResult::Mismatch:
            return LoadResString(ids::kSeriesStateMismatch);
        case SeriesResult::Failed:
            break;
        case SeriesResult::Skipped:
            return LoadResString(ids::kSeriesStateSkipped);
    }
    return LoadResString(ids::kSeriesStateFailed);
}

SeriesDialog::SeriesDialog(const GuiContext& context, const SettingsHistory& history,
                           std::string historyPath, QWidget* parent)
    : QDialog(parent), context_(context), history_(history), historyPath_(std::move(historyPath)) {
    setWindowTitle(ToQt(LoadResString(ids::kSeriesWindowCaption)));
    setModal(true);

    historyLabel_ = new QLabel(ToQt(FormatText(LoadResString(ids::kCopyHistoryFileLine),
                                               {std::string_view(historyPath_)})),
                               this);
    historyLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);

    countLabel_ = new QLabel(ToQt(LoadResString(ids::kSeriesCountLabel)), this);
    count_ = new QSpinBox(this);
    count_->setRange(0, kMaxCount);
    // 0 is no count at all: the series goes on until it is stopped.
    count_->setSpecialValueText(ToQt(LoadResString(ids::kSeriesNoLimit)));
    countLabel_->setBuddy(count_);
    start_ = new QPushButton(ToQt(LoadResString(ids::kSeriesStartText)), this);
    start_->setDefault(true);
    connect(start_, &QPushButton::clicked, this, &SeriesDialog::StartOrStop);

    table_ = new QTableWidget(0, kSeriesColumns, this);
    table_->setHorizontalHeaderLabels({ToQt(LoadResString(ids::kSeriesSerialHeading)),
                                       ToQt(LoadResString(ids::kSeriesModelHeading)),
                                       ToQt(LoadResString(ids::kSeriesOutcomeHeading)),
                                       ToQt(LoadResString(ids::kSeriesCommandHeading)),
                                       ToQt(LoadResString(ids::kSeriesSecondsHeading))});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    // The state changes as a unit is written: it takes the room the others leave it.
    QHeaderView* header = table_->horizontalHeader();
    for (int column = 0; column < kSeriesColumns; ++column) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    // Must follow the loop, which would set this column back to the width of its contents.
    header->setSectionResizeMode(Column(SeriesColumn::State), QHeaderView::Stretch);

    totals_ = new QLabel(this);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    // An empty list shows four zeros, so the line has its text before the first run.
    ShowTotals({});

    save_ = new QPushButton(ToQt(LoadResString(ids::kSeriesSaveText)), this);
    save_->setEnabled(false);
    connect(save_, &QPushButton::clicked, this, &SeriesDialog::SaveReport);
    close_ = new QPushButton(ToQt(LoadResString(ids::kSeriesCloseText)), this);
    // Keeps this button from becoming the default one when it takes the focus; Start is the
    // default.
    close_->setAutoDefault(false);
    connect(close_, &QPushButton::clicked, this, &SeriesDialog::reject);

    auto* countRow = new QHBoxLayout;
    countRow->addWidget(countLabel_);
    countRow->addWidget(count_);
    countRow->addStretch();
    countRow->addWidget(start_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(historyLabel_);
    layout->addLayout(countRow);
    layout->addWidget(table_, 1);
    layout->addWidget(totals_);
    layout->addWidget(status_);
    layout->addLayout(buttons);

    resize(DialogUnitsToPixels(font(), kWidthDlu, kHeightDlu));
}

SeriesDialog::~SeriesDialog() {
    // Nothing posted from here on reaches the window, and nothing the worker asks waits
    // for it: the join below cannot meet a worker waiting on this thread.
    link_.Close();
    stop_ = true;
    // Destroying a joinable std::thread ends the program, so a running worker is joined here. One
    // never started, or already joined by Finish, is not joinable.
    if (worker_.joinable()) {
        worker_.join();
    }
}

void SeriesDialog::StartOrStop() {
    if (running()) {
        Stop();
    } else {
        Start();
    }
}

// Call only when no worker is left unjoined: assigning to a joinable std::thread ends the program.
// StartOrStop comes here only when nothing is running, and Finish joins before it offers Start
// again.
void SeriesDialog::Start() {
    table_->setRowCount(0);
    rows_.clear();
    unitRow_.reset();
    summary_.reset();
    ShowTotals({});
    status_->clear();
    // Cleared before the thread exists; a flag left from the last Stop would otherwise end the new
    // series at once.
    stop_ = false;
    closeWhenEnded_ = false;
    // 0 in the box becomes no count, 25 becomes 25. The value is kept in a member because
    // SaveReport needs the count this series was started with, whatever the box says by then.
    seriesCount_ = count_->value() == 0
                       ? std::nullopt
                       : std::optional<std::size_t>(static_cast<std::size_t>(count_->value()));

    SeriesOptions options;
    options.historyPath = historyPath_;
    options.program = RecordProgram::Window;
    options.count = seriesCount_;
    // The series holds the address of this member, so the dialog must outlive the worker; the
    // destructor's join sees to that.
    options.stop = &stop_;
    // Without a log path, keep stays unset. The lambda carries its own copy of the path and so
    // needs nothing from the dialog while the worker runs.
    if (!context_.copyLogPath.empty()) {
        options.keep = [path = context_.copyLogPath](const CopyRecord& record) {
            return AppendCopyLog(path, record);
        };
    }
    SeriesView& view = *this;
    // Made anew for each run. The worker uses it through a reference, so it must not be replaced
    // before the worker is joined.
    ui_ = std::make_unique<SeriesWindowUi>(link_, view, WindowMessages(this, context_),
                                           FromQt(windowTitle()));
    ShowRunning(true);
    // The lambda is mutable so that it can move the options on into the series.
    worker_ = std::thread([this, options = std::move(options)]() mutable {
        std::optional<SeriesSummary> summary;
        std::string failure;
        // Nothing may leave the thread by exception: what would is shown instead.
        try {
            CopySeries series(*ui_, context_.library, context_.clock, std::move(options));
            summary = series.Run(history_);
        } catch (const std::exception& raised) {
            failure = raised.what();
        }
        // The posted call owns its summary and failure text, because the worker's locals may be
        // gone when it runs.
        link_.Post([this, summary = std::move(summary), failure]() mutable {
            Finish(std::move(summary), failure);
        });
    });
}

void SeriesDialog::Stop() {
    // The wait for the next unit ends at its next look; a unit being written is written to
    // its end first (nothing written can be undone, and a unit half written is worse).
    stop_ = true;
    // One press is enough; ShowRunning enables the button again when the series has ended.
    start_->setEnabled(false);
}

// Called with a failure text and no summary after an exception, otherwise with the series'
// summary. Joining here is what lets the next Start assign worker_.
void SeriesDialog::Finish(std::optional<SeriesSummary> summary, const std::string& failure) {
    // The worker posted this as its last act.
    worker_.join();
    unitRow_.reset();
    ShowRunning(false);
    if (!failure.empty()) {
        context_.prompter.MessageBox(this, failure, context_.applicationName,
                                     kStyleIconExclamation);
    }
    // A declined series counts as none: summary_ stays empty, as Start left it, and there is
    // nothing to save.
    if (summary && summary->end != SeriesEnd::Declined) {
        // The rows are counted before the next line moves the summary away.
        ShowTotals(summary->rows);
        summary_ = std::move(summary);
        status_->setText(ToQt(LoadResString(ids::kSeriesEnded)));
    } else {
        status_->clear();
    }
    save_->setEnabled(summary_.has_value());
    emit seriesEnded();
    // A close asked for between two units is carried out now that the worker is joined and the
    // listeners have been told.
    if (closeWhenEnded_) {
        QDialog::reject();
    }
}

// Switches the save button off in both states, so Finish must call this before it decides whether
// there is a report to save.
void SeriesDialog::ShowRunning(bool running) {
    start_->setText(ToQt(LoadResString(running ? ids::kSeriesStopText : ids::kSeriesStartText)));
    start_->setEnabled(true);
    count_->setEnabled(!running);
    save_->setEnabled(false);
}

// Borrows a SeriesSummary for its Count, so the running totals and the final ones are counted
// alike. Two verified units and one skipped give 2, 0, 0, 1.
void SeriesDialog::ShowTotals(const std::vector<SeriesRow>& rows) {
    SeriesSummary counted;
    counted.rows = rows;
    totals_->setText(
        ToQt(FormatText(LoadResString(ids::kSeriesTotals),
                        {static_cast<std::int64_t>(counted.Count(SeriesResult::Verified)),
                         static_cast<std::int64_t>(counted.Count(SeriesResult::Mismatch)),
                         static_cast<std::int64_t>(counted.Count(SeriesResult::Failed)),
                         static_cast<std::int64_t>(counted.Count(SeriesResult::Skipped))})));
}

// Makes the cell's item on first use and later changes only its text, so an alignment or tool tip
// already set stays.
void SeriesDialog::SetCell(int index, SeriesColumn column, const std::string& text) {
    QTableWidgetItem* item = table_->item(index, Column(column));
    if (item == nullptr) {
        item = new QTableWidgetItem(ToQt(text));
        if (column == SeriesColumn::Seconds) {
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        table_->setItem(index, Column(column), item);
    } else {
        item->setText(ToQt(text));
    }
}

void SeriesDialog::FillRow(int index, const SeriesRow& row) {
    SetCell(index, SeriesColumn::Serial, FormatSerial(row.serial));
    SetCell(index, SeriesColumn::Model, row.model);
    SetCell(index, SeriesColumn::State, SeriesResultText(row.result));
    SetCell(index, SeriesColumn::FailedCommand, row.failedCommand);
    // A skipped unit gets an empty cell, not a time of 0.0.
    SetCell(index, SeriesColumn::Seconds,
            row.result == SeriesResult::Skipped ? std::string() : SecondsText(row.seconds));
    // What was shown for a failed unit stays at hand after its box has gone.
    table_->item(index, Column(SeriesColumn::State))->setToolTip(ToQt(row.message));
}

void SeriesDialog::ShowNotice(const std::string& text) {
    status_->setText(ToQt(text));
    emit noticeShown(ToQt(text));
}

// Opens a row for the unit and remembers it in unitRow_: with three rows present, that is index 3.
// Until ShowRow resets it, progress goes to that row and the window refuses to close.
void SeriesDialog::ShowUnitStarted(std::uint32_t serial) {
    const int index = table_->rowCount();
    table_->insertRow(index);
    SetCell(index, SeriesColumn::Serial, FormatSerial(serial));
    SetCell(index, SeriesColumn::Model, ModelNameBySerial(serial));
    SetCell(index, SeriesColumn::State, LoadResString(ids::kSeriesStateWaiting));
    unitRow_ = index;
    table_->scrollToItem(table_->item(index, 0));
}

// Progress that comes while no unit has an open row is dropped.
void SeriesDialog::ShowProgress(const CopyProgress& progress) {
    if (unitRow_) {
        SetCell(*unitRow_, SeriesColumn::State,
                FormatText(LoadResString(ids::kSeriesStateWriting),
                           {std::string_view(progress.command)}));
    }
}

void SeriesDialog::ShowRow(const SeriesRow& row) {
    // A unit plugged again and skipped was never started: it comes as a row of its own.
    int index = 0;
    if (unitRow_) {
        index = *unitRow_;
    } else {
        index = table_->rowCount();
        table_->insertRow(index);
    }
    // The unit is done: from here reject may stop the series, and later progress cannot overwrite
    // this result.
    unitRow_.reset();
    FillRow(index, row);
    table_->scrollToItem(table_->item(index, 0));
    // rows_ holds only units with a result, so the totals leave out the one still being written.
    rows_.push_back(row);
    ShowTotals(rows_);
}

// Closing depends on the moment. With no series running, the window closes at once; while a unit
// has an open row, it stays and says why; between units, the series is stopped and Finish closes
// the window.
void SeriesDialog::reject() {
    if (!running()) {
        QDialog::reject();
        return;
    }
    if (unitRow_) {
        status_->setText(ToQt(LoadResString(ids::kSeriesCloseRefused)));
        return;
    }
    closeWhenEnded_ = true;
    Stop();
}

void SeriesDialog::SaveReport() {
    if (!summary_) {
        return;
    }
    // The file dialog opens in the folder of the settings history.
    const std::filesystem::path folder = std::filesystem::path(historyPath_).parent_path();
    const SaveFileRequest request{"", folder.string(), kSeriesReportFilter, "csv"};
    const std::optional<std::string> chosen = context_.prompter.SaveFileName(this, request);
    // No name and an empty name both mean that nothing is written; the summary stays, so the user
    // can try again.
    if (!chosen || chosen->empty()) {
        return;
    }
    const std::string report =
        SeriesReportFor(*chosen, *summary_, history_, historyPath_, seriesCount_);
    // A returned text is the reason the write failed; success shows nothing.
    if (const std::optional<std::string> failure =
            WriteSeriesReport(*chosen, report, historyPath_)) {
        context_.prompter.MessageBox(this, *failure, context_.applicationName,
                                     kStyleIconExclamation);
    }
}

}  // namespace vonnet::gui
