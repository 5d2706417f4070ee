// DlgChangeRemoteFreq (dialog template 132): give the remote unit in optical contact with a
// base unit a new frequency channel.
#pragma once

#include <QDialog>
#include <memory>

#include "gui/common/GuiContext.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vonnet {
class RemoteChannelProcedure;
}

namespace vonnet::gui {

class UpDownControl;

class DlgChangeRemoteFreq : public QDialog {
    Q_OBJECT

  public:
    explicit DlgChangeRemoteFreq(const GuiContext& context, QWidget* parent = nullptr);
    ~DlgChangeRemoteFreq() override;

    // "開始": Start with the channel box's text.
    void OnStart();

    QLineEdit* channelEdit() const noexcept { return channel_; }   // 1006
    UpDownControl* channelSpin() const noexcept { return spin_; }  // 1007
    QPushButton* startButton() const noexcept { return start_; }   // 1008
    QPushButton* closeButton() const noexcept { return close_; }   // 2
    QLabel* instructionLabel() const noexcept { return instruction_; }
    QLabel* channelLabel() const noexcept { return channelLabel_; }

    // "閉じる", Escape and the window's close box; nothing while "閉じる" is disabled.
    void reject() override;

  private:
    class Ui;
    const GuiContext context_;  // a copy: it names the log the writes are kept in
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<RemoteChannelProcedure> procedure_;
    QLabel* instruction_ = nullptr;
    QLabel* channelLabel_ = nullptr;
    QLineEdit* channel_ = nullptr;
    UpDownControl* spin_ = nullptr;
    QPushButton* start_ = nullptr;
    QPushButton* close_ = nullptr;
};

}  // namespace vonnet::gui
