// CopyLogDialog: the copy log in the window, every recorded write to a unit newest first in a
// read-only list (the columns of `vonnet-cli log`), opened from the 操作 menu.
#pragma once

#include <QDialog>
#include <string>

class QLabel;
class QPushButton;
class QTableWidget;

namespace vonnet::gui {

class CopyLogDialog : public QDialog {
    Q_OBJECT

  public:
    // Reads the log at logPath (core/app/CopyLog.h) once, as it is when the window opens.
    explicit CopyLogDialog(const std::string& logPath, QWidget* parent = nullptr);

    QTableWidget* table() const noexcept { return table_; }
    QPushButton* closeButton() const noexcept { return close_; }
    // What the list cannot show: the lines passed over, an empty or refused log; hidden
    // when there is nothing to say.
    QLabel* noteLabel() const noexcept { return note_; }

  private:
    void Fill(const std::string& logPath);

    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vonnet::gui
