// A shown, active window holding one PropertyGridWidget over a grid of the test's own, and
// the ways a user reaches it: clicks on a value, typed text, keys to the focused control.
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWidget>

#include <memory>
#include <vector>

#include "core/grid/PUPropertyGridCtrl.h"
#include "gui/grid/PropertyGridWidget.h"

namespace vonnet::gui::test {

struct GridHarness {
    GridHarness() : window(std::make_unique<QWidget>()) {
        widget = new PropertyGridWidget(grid, window.get());
        other = new QLineEdit(window.get());  // somewhere else for the focus to go
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(widget);
        layout->addWidget(other);
        window->resize(480, 520);
    }
    // Shows the window and waits until it is active, so that focus and keys behave.
    bool Show() {
        window->show();
        return QTest::qWaitForWindowActive(window.get());
    }

    void ClickValue(const PUPGPBase& row) {
        QTest::mouseClick(widget->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          widget->ValueRect(row).center());
    }
    void ClickLabel(const PUPGPBase& row) {
        const QRect cell = widget->view()->visualRect(widget->IndexOf(row, 0));
        QTest::mouseClick(widget->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          cell.center());
    }

    // A key to whatever has the focus, as the keyboard would send it.
    static void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target != nullptr);
        QTest::keyClick(target, key, modifiers);
    }

    // Text typed character by character into the target (any characters, Japanese too).
    static void Type(QWidget* target, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(target, &release);
        }
    }

    PUPropertyGridCtrl grid;  // declared first: the window and widget go before the rows
    std::unique_ptr<QWidget> window;
    PropertyGridWidget* widget = nullptr;
    QLineEdit* other = nullptr;
};

// The rows the list shows, top to bottom, as far as they are unfolded.
inline std::vector<const PUPGPBase*> ListedRows(const PropertyGridWidget& widget) {
    std::vector<const PUPGPBase*> rows;
    const QTreeView* view = widget.view();
    for (QModelIndex at = view->model()->index(0, 0); at.isValid(); at = view->indexBelow(at)) {
        rows.push_back(widget.RowOf(at));
    }
    return rows;
}

}  // namespace vonnet::gui::test
