/*
 * Puts a caller's questions to the user in modal boxes over one window and turns each reply into a
 * plain value: a serial number, a yes or no, or nothing.
 */
#include "gui/common/WindowMessages.h"

#include "gui/wait/WaitUnitDialog.h"

namespace vonnet::gui {

WindowMessages::WindowMessages(QWidget* window, const GuiContext& context)
    : window_(window), context_(context) {}

std::uint32_t WindowMessages::WaitForUnit(const std::string& caption) {
    WaitUnitDialog dialog(context_.library, caption, window_);
    return dialog.exec() == QDialog::Accepted ? dialog.serial() : 0;
}

// Any reply other than kIdYes counts as a refusal.
bool WindowMessages::Confirm(const std::string& text, const std::string& caption, unsigned style) {
    return context_.prompter.MessageBox(window_, text, caption, style) == kIdYes;
}

void WindowMessages::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageStyle style) {
    context_.prompter.MessageBox(window_, text, caption, static_cast<unsigned>(style));
}

}  // namespace vonnet::gui
