// The MessageUi answers every window shares: the wait window for a unit, the Yes/No
// question and the message boxes, all modal over the window and through its prompter.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/MessageUi.h"
#include "gui/common/GuiContext.h"

class QWidget;

namespace vonnet::gui {

class WindowMessages {
  public:
    WindowMessages(QWidget* window, const GuiContext& context);

    // WaitUnit_Dlg modal over the window: the serial number of the unit found, 0 when the
    // user cancelled.
    std::uint32_t WaitForUnit(const std::string& caption);
    // A Yes/No box of the given style (kConfirmStyle, kQuestionStyle): true only for Yes.
    bool Confirm(const std::string& text, const std::string& caption, unsigned style);
    void ShowMessage(const std::string& text, const std::string& caption, MessageStyle style);

    QWidget* window() const noexcept { return window_; }
    const GuiContext& context() const noexcept { return context_; }

  private:
    QWidget* window_;
    GuiContext context_;
};

}  // namespace vonnet::gui
