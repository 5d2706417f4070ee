// WaitUnit_Dlg (dialog template 412): asks for a base unit to be connected and polls for
// one off the user-interface thread until it is found or the user cancels.
#pragma once

#include <QDialog>
#include <cstdint>
#include <memory>
#include <string>

#include "core/protocol/CommLibrary.h"

class QLabel;
class QProgressBar;
class QPushButton;

namespace vonnet {
class WaitUnit_Poller;
class WaitUnit_Worker;
}  // namespace vonnet

namespace vonnet::gui {

class WaitTicks;

class WaitUnitDialog : public QDialog {
    Q_OBJECT

  public:
    // Waits for a unit of the program's base-unit strategy on the library; caption is the
    // window's title.
    WaitUnitDialog(CommLibrary& library, const std::string& caption, QWidget* parent = nullptr);
    // Paced by ticks instead of the one-second timer.
    WaitUnitDialog(CommLibrary& library, const std::string& caption,
                   std::unique_ptr<WaitTicks> ticks, QWidget* parent = nullptr);
    ~WaitUnitDialog() override;

    // The dialog's run: Accepted with serial() the unit found, Rejected when cancelled.
    int exec() override;
    std::uint32_t serial() const noexcept { return serial_; }

    QPushButton* cancelButton() const noexcept { return cancel_; }
    QLabel* messageLabel() const noexcept { return message_; }
    WaitTicks& ticks() const noexcept { return *ticks_; }
    // A poll of the window runs now: a tick would start none.
    bool polling() const noexcept;

  protected:
    void reject() override;  // Cancel and the Escape key: the cancel rule, not an instant close

  private:
    void OnTick();
    // The worker's news that a unit was found, delivered on the dialog's own thread.
    void OnFound();
    void End(int result);

    std::unique_ptr<WaitUnit_Poller> poller_;
    std::unique_ptr<WaitUnit_Worker> worker_;
    QLabel* message_ = nullptr;
    QProgressBar* busy_ = nullptr;
    QPushButton* cancel_ = nullptr;
    WaitTicks* ticks_ = nullptr;  // a child of the dialog
    std::uint32_t serial_ = 0;
    bool ended_ = false;  // the run has ended: a late OK from the worker changes nothing
};

}  // namespace vonnet::gui
