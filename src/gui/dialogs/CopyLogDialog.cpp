/*
 * Builds a read-only table with a note below it, then reads the log once and turns its records
 * into rows. The constructor does the whole job and its order matters: Fill writes to the table
 * and the note, so both must exist by then, and the columns are measured only after it. What the
 * rows cannot tell goes into the note.
 */
#include "gui/dialogs/CopyLogDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <vector>

#include "core/app/CopyLog.h"
#include "core/app/CopyLogTable.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/DialogUnits.h"

namespace vonnet::gui {

namespace {

constexpr int kWidthDlu = 420;
constexpr int kHeightDlu = 220;

}  // namespace

CopyLogDialog::CopyLogDialog(const std::string& logPath, QWidget* parent) : QDialog(parent) {
    setWindowTitle(ToQt(LoadResString(ids::kLogDialogCaption)));
    setModal(true);

    table_ = new QTableWidget(this);
    // The columns must exist before their titles are set: setHorizontalHeaderLabels labels only
    // the columns the table already has.
    table_->setColumnCount(static_cast<int>(kCopyLogColumns));
    QStringList titles;
    for (const std::string& title : CopyLogColumnTitles()) {
        titles << ToQt(title);
    }
    table_->setHorizontalHeaderLabels(titles);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->verticalHeader()->setVisible(false);
    table_->horizontalHeader()->setStretchLastSection(true);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    close_ = new QPushButton(ToQt(LoadResString(ids::kLogDialogClose)), this);
    close_->setDefault(true);
    connect(close_, &QPushButton::clicked, this, &QDialog::accept);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_);
    layout->addWidget(note_);
    layout->addLayout(buttons);

    Fill(logPath);
    // Measured after Fill, so that the cells' texts count and not the titles alone.
    table_->resizeColumnsToContents();
    resize(DialogUnitsToPixels(font(), kWidthDlu, kHeightDlu));
}

void CopyLogDialog::Fill(const std::string& logPath) {
    std::vector<CopyLogRow> rows;
    const CopyLogReading reading =
        ReadCopyLog(logPath, [&rows](LoggedCopy&& copy) { rows.push_back(CopyLogRowOf(copy)); });
    // setItem drops a cell whose row lies outside the table, so the rows are made first.
    table_->setRowCount(static_cast<int>(rows.size()));
    // The log keeps the writes in the order they ended: the newest is its last line.
    int row = 0;
    // With three records read, row 0 shows rows[2] and row 2 shows rows[0].
    for (auto it = rows.rbegin(); it != rows.rend(); ++it, ++row) {
        int column = 0;
        for (const std::string& text : CopyLogCells(*it)) {
            table_->setItem(row, column++, new QTableWidgetItem(ToQt(text)));
        }
    }
    QStringList notes;
    // A refused log gives its own problem text. The empty notice needs both counts at 0: a log of
    // 0 records and 3 unreadable lines is not called empty.
    if (reading.status == CopyLogReading::Status::Refused) {
        notes << ToQt(reading.problem);
    } else if (reading.records == 0 && reading.unreadable == 0) {
        notes << ToQt(LoadResString(ids::kLogDialogEmpty));
    }
    if (const auto unreadable = UnreadableLinesNotice(reading.unreadable)) {
        notes << ToQt(*unreadable);
    }
    note_->setText(notes.join('\n'));
    note_->setVisible(!notes.isEmpty());
}

}  // namespace vonnet::gui
