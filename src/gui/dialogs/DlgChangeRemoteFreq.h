// DlgChangeRemoteFreq (dialog template 132): give the remote unit in optical contact with a
// base unit a new frequency channel.
#pragma once

#include <QDialog>
#include <memory>

#include "common/GuiContext.h"

namespace vonnet {
class RemoteChannelProcedure;
}

namespace vonnet::gui {

class DlgChangeRemoteFreq : public QDialog {
    Q_OBJECT

  public:
    explicit DlgChangeRemoteFreq(const GuiContext& context, QWidget* parent = nullptr);
    ~DlgChangeRemoteFreq() override;

    // "開始": Start with the channel box's text.
    void OnStart();

  private:
    class Ui;
    std::unique_ptr<Ui> ui_;
    std::unique_ptr<RemoteChannelProcedure> procedure_;
};

}  // namespace vonnet::gui
