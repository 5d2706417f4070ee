// What the radio dialogs' tests share: the context over the emulator and the scripted
// prompter, and a watcher that cancels the wait window once it shows, with a deadline.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/protocol/Clock.h"
#include "gui/common/GuiContext.h"
#include "gui/common/QtText.h"
#include "gui/wait/WaitUnitDialog.h"
#include "tests/emulator/EmulatorLink.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

// Every box shown, as "text|caption|style", for comparisons that print what differs.
inline QStringList Boxes(const ScriptedPrompter& prompter) {
    QStringList boxes;
    for (const ShownBox& box : prompter.boxes) {
        boxes << ToQt(box.text) + '|' + ToQt(box.caption) + '|' + QString::number(box.style);
    }
    return boxes;
}

inline GuiContext MakeContext(ScriptedPrompter& prompter, vonnet::test::EmulatorLink& emulator) {
    return GuiContext{prompter, emulator.library(), SystemClock(), std::string(), "Vonnet"};
}

// Presses Cancel in the first wait window that shows. A wait that has not ended by the
// deadline is ended by force, so that a cancel that does not work fails the test instead of
// hanging it.
class WaitCanceller {
  public:
    explicit WaitCanceller(int deadlineMs) : deadlineMs_(deadlineMs) {
        clock_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    // Called once the wait window shows, before Cancel is pressed.
    std::function<void()> onShown;

    bool shown() const noexcept { return shown_; }
    bool forced() const noexcept { return forced_; }
    const std::string& title() const noexcept { return title_; }

  private:
    void Look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* wait = qobject_cast<WaitUnitDialog*>(widget);
            if (wait == nullptr || !wait->isVisible()) {
                continue;
            }
            if (!shown_) {
                shown_ = true;
                title_ = FromQt(wait->windowTitle());
                if (onShown) {
                    onShown();
                }
                wait->cancelButton()->click();
            } else if (clock_.elapsed() > deadlineMs_ && !forced_) {
                forced_ = true;
                wait->done(QDialog::Rejected);
            }
        }
    }

    int deadlineMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool shown_ = false;
    bool forced_ = false;
    std::string title_;
};

}  // namespace vonnet::gui::test
