#include "gui/app/GuiCopyUi.h"

#include <QMetaObject>
#include <QWidget>
#include <exception>
#include <thread>
#include <utility>

#include "gui/app/CopyProgressDialog.h"
#include "gui/common/QtText.h"

namespace vonnet::gui {

GuiCopyUi::GuiCopyUi(QWidget* window, const GuiContext& context,
                     std::map<CopyControl, QWidget*> controls)
    : messages_(window, context), controls_(std::move(controls)) {}

QWidget* GuiCopyUi::ControlOf(CopyControl control) const {
    const auto found = controls_.find(control);
    return found != controls_.end() ? found->second : nullptr;
}

bool GuiCopyUi::IsEnabled(CopyControl control) {
    QWidget* widget = ControlOf(control);
    // The control's own state, not the one it takes from a disabled parent: putting back
    // what was read must not leave a control disabled once its parent is enabled again.
    return widget != nullptr && !widget->testAttribute(Qt::WA_ForceDisabled);
}

void GuiCopyUi::SetEnabled(CopyControl control, bool enabled) {
    if (QWidget* widget = ControlOf(control)) {
        widget->setEnabled(enabled);
    }
}

std::string GuiCopyUi::Caption() {
    QWidget* window = messages_.window();
    return window != nullptr ? FromQt(window->windowTitle()) : std::string();
}

std::uint32_t GuiCopyUi::WaitForUnit(const std::string& caption) {
    return messages_.WaitForUnit(caption);
}

bool GuiCopyUi::Confirm(const std::string& text, const std::string& caption) {
    return messages_.Confirm(text, caption, kConfirmStyle);
}

bool GuiCopyUi::ConfirmCopy(const std::string& text, const std::string& caption, bool noByDefault) {
    return messages_.Confirm(text, caption, noByDefault ? kConfirmNoDefaultStyle : kConfirmStyle);
}

void GuiCopyUi::ShowMessage(const std::string& text, const std::string& caption,
                            MessageStyle style) {
    messages_.ShowMessage(text, caption, style);
}

void GuiCopyUi::RunCopySequence(const CopySequence& sequence) {
    CopyProgressDialog dialog(Caption(), messages_.window());
    std::exception_ptr failure;

    // Reports and the end travel to the dialog's thread as queued calls; the worker never
    // touches a widget. Calls still queued when the dialog goes are dropped with it.
    const CopyProgressReport report = [&dialog](const CopyProgress& progress) {
        QMetaObject::invokeMethod(
            &dialog, [&dialog, progress] { dialog.Show(progress); }, Qt::QueuedConnection);
    };
    {
        // Declared after the dialog, so joined before it goes, whatever happens here.
        std::jthread worker([&] {
            try {
                sequence(report);
            } catch (...) {
                failure = std::current_exception();
            }
            QMetaObject::invokeMethod(
                &dialog, [&dialog] { dialog.accept(); }, Qt::QueuedConnection);
        });
        // The window can only be ended by the worker's accept. Should the loop be left for
        // another reason (the application quitting), the join still waits for the copy:
        // nothing written can be undone and the link must be closed by its own sequence.
        dialog.exec();
    }
    if (failure) {
        std::rethrow_exception(failure);
    }
}

}  // namespace vonnet::gui
