// What the main window's tests share: the samples, the boxes as comparable texts, the
// settings list's rows as the user sees them, and a watcher that acts on a modal window
// once it shows (with a deadline that ends it by force, so no test can hang).
#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QStringList>
#include <QTimer>
#include <QTreeView>
#include <functional>
#include <string>

#include "gui/app/VonnetDlg.h"
#include "gui/common/QtText.h"
#include "gui/grid/PropertyGridWidget.h"
#include "tests/gui/support/ScriptedPrompter.h"

namespace vonnet::gui::test {

inline std::string Sample(const std::string& name) {
    return std::string(VONNET_SAMPLES_DIR) + "/" + name;
}

// Every box shown, as "text|caption|style", for comparisons that print what differs.
inline QStringList BoxTexts(const ScriptedPrompter& prompter) {
    QStringList boxes;
    for (const ShownBox& box : prompter.boxes) {
        boxes << ToQt(box.text) + '|' + ToQt(box.caption) + '|' + QString::number(box.style);
    }
    return boxes;
}

inline QString BoxText(const std::string& text, const std::string& caption, unsigned style) {
    return ToQt(text) + '|' + ToQt(caption) + '|' + QString::number(style);
}

// The labels of the grid's top-level rows.
inline QStringList GridLabels(const CVonnetDlg& window) {
    QStringList labels;
    for (const auto& row : window.grid().rows()) {
        labels << ToQt(row->label());
    }
    return labels;
}

// The labels the settings list shows at its top level.
inline QStringList ListedLabels(const CVonnetDlg& window) {
    QStringList labels;
    const auto* view = window.settingsList()->findChild<QTreeView*>();
    if (view == nullptr || view->model() == nullptr) {
        return {QStringLiteral("<no tree view in the settings list>")};
    }
    const QAbstractItemModel& model = *view->model();
    for (int row = 0; row < model.rowCount(); ++row) {
        labels << model.data(model.index(row, 0)).toString();
    }
    return labels;
}

// Calls act on the first visible top-level window of type T. A window still open at the
// deadline after that (or that never came) is closed with done(Rejected) once it shows.
template <typename T>
class ModalWatcher {
  public:
    ModalWatcher(std::function<void(T&)> act, int deadlineMs = 20000)
        : act_(std::move(act)), deadlineMs_(deadlineMs) {
        clock_.start();
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
        timer_.start();
    }

    bool shown() const noexcept { return shown_; }
    bool forced() const noexcept { return forced_; }
    const QString& title() const noexcept { return title_; }

  private:
    void Look() {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* window = qobject_cast<T*>(widget);
            if (window == nullptr || !window->isVisible()) {
                continue;
            }
            if (!shown_) {
                shown_ = true;
                title_ = window->windowTitle();
                act_(*window);
            } else if (clock_.elapsed() > deadlineMs_ && !forced_) {
                forced_ = true;
                window->done(QDialog::Rejected);
            }
        }
    }

    std::function<void(T&)> act_;
    int deadlineMs_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool shown_ = false;
    bool forced_ = false;
    QString title_;
};

}  // namespace vonnet::gui::test
