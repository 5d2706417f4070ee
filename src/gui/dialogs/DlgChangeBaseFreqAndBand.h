// DlgChangeBaseFreqAndBand (dialog template 134): read a base unit's registration groups,
// change their frequency channel and BAND in the grid, write them back.
#pragma once

#include <QDialog>
#include <memory>

#include "gui/common/GuiContext.h"

class QPushButton;

namespace vonnet {
class BaseChannelController;
}

namespace vonnet::gui {

class PropertyGridWidget;

class DlgChangeBaseFreqAndBand : public QDialog {
    Q_OBJECT

  public:
    explicit DlgChangeBaseFreqAndBand(const GuiContext& context, QWidget* parent = nullptr);
    ~DlgChangeBaseFreqAndBand() override;

    void OnRead();   // "読み込み"
    void OnWrite();  // "書き込み"

    QPushButton* readButton() const noexcept { return read_; }
    QPushButton* writeButton() const noexcept { return write_; }
    QPushButton* closeButton() const noexcept { return close_; }
    PropertyGridWidget* grid() const noexcept { return grid_; }
    BaseChannelController& controller() noexcept { return *controller_; }

    // "閉じる", Escape and the window's close box; nothing while "閉じる" is disabled.
    void reject() override;

  private:
    class Ui;
    const GuiContext context_;  // a copy: it names the log the writes are kept in
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<BaseChannelController> controller_;
    QPushButton* read_ = nullptr;
    QPushButton* write_ = nullptr;
    QPushButton* close_ = nullptr;
    PropertyGridWidget* grid_ = nullptr;
};

}  // namespace vonnet::gui
