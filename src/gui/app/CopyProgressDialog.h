// The modal window a copy runs behind: the command being sent and, for the settings-area
// write, the bytes sent of the total. It cannot be cancelled: nothing written is undone.
#pragma once

#include <QDialog>
#include <string>

#include "core/app/CopyFlow.h"

class QLabel;
class QProgressBar;

namespace vonnet::gui {

class CopyProgressDialog : public QDialog {
    Q_OBJECT

  public:
    explicit CopyProgressDialog(const std::string& caption, QWidget* parent = nullptr);

    // Shows a report; the user-interface thread only (the copy posts its reports here).
    // Before the first report the window shows only its heading.
    void Show(const CopyProgress& progress);

    QString commandText() const;  // what the window says it is doing
    QString bytesText() const;    // "n / total バイト" for the table write, else empty
    QString headingText() const;

  protected:
    void reject() override;  // no Escape, no close button: the copy runs to its end
    void closeEvent(QCloseEvent* event) override;

  private:
    // Read with the window's other texts when it is built.
    std::string sendingFormat_;
    std::string bytesFormat_;
    QLabel* heading_ = nullptr;
    QLabel* command_ = nullptr;
    QLabel* bytes_ = nullptr;
    QProgressBar* bar_ = nullptr;
};

}  // namespace vonnet::gui
