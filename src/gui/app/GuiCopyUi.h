// The copy operation's answers in the main window: the four controls, the wait window, the
// confirmation, the messages, and the sequence run on a worker thread behind the progress
// window so that the window keeps repainting.
#pragma once

#include <map>

#include "core/app/CopyFlow.h"
#include "gui/common/WindowMessages.h"

class QWidget;

namespace vonnet::gui {

class GuiCopyUi final : public CopyUi {
  public:
    // controls: the main window's path box, browse and load buttons and Start. A control
    // missing from the map reads as disabled and ignores SetEnabled.
    GuiCopyUi(QWidget* window, const GuiContext& context, std::map<CopyControl, QWidget*> controls);

    bool IsEnabled(CopyControl control) override;
    void SetEnabled(CopyControl control, bool enabled) override;
    std::string Caption() override;  // the window's title
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;  // kConfirmStyle
    // kConfirmStyle, with No as the default button when the caution is shown.
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;
    // Runs the sequence on a worker thread while CopyProgressDialog is shown modal, then
    // raises here what the sequence raised.
    void RunCopySequence(const CopySequence& sequence) override;

  private:
    QWidget* ControlOf(CopyControl control) const;  // null for a control not in the map

    WindowMessages messages_;
    std::map<CopyControl, QWidget*> controls_;
};

}  // namespace vonnet::gui
