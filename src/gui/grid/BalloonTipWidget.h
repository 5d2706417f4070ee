// The balloon tip an edit box shows to explain a correction made while typing: icon, title
// and text in a small tool-tip window under the box, which never takes the focus.
#pragma once

#include <QFrame>
#include <QTimer>

#include "core/grid/PropertyRows.h"

class QLabel;

namespace vonnet::gui {

class BalloonTipWidget : public QFrame {
    Q_OBJECT

  public:
    // How long a tip stays up when nothing else closes it.
    static constexpr int kTimeoutMs = 10000;

    explicit BalloonTipWidget(QWidget* parent = nullptr);

    // Shows the tip just under the anchor (the edit box), replacing any tip shown.
    void ShowAt(const QWidget& anchor, const BalloonTip& tip);
    void Dismiss();

    // What the tip shows: its title, text and icon (0 none, 1 information, 2 warning, 3 error).
    QString title() const;
    QString text() const;
    int icon() const noexcept { return icon_; }

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QLabel* iconLabel_ = nullptr;
    QLabel* titleLabel_ = nullptr;
    QLabel* textLabel_ = nullptr;
    int icon_ = 0;
    QTimer timeout_;
};

}  // namespace vonnet::gui
