// The ticks that pace the wait window's polls: a one-second timer in the program; the
// window's tests give ticks of their own, one at a time, to check the rhythm tick by tick.
#pragma once

#include <QObject>

class QTimer;

namespace vonnet::gui {

class WaitTicks : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;

    // Ticks come only between start and stop.
    virtual void start() = 0;
    virtual void stop() = 0;

  signals:
    void ticked();
};

// A tick every kWaitTickMs.
class TimerWaitTicks final : public WaitTicks {
    Q_OBJECT

  public:
    explicit TimerWaitTicks(QObject* parent = nullptr);

    void start() override;
    void stop() override;

    const QTimer& timer() const noexcept { return *timer_; }

  private:
    QTimer* timer_ = nullptr;
};

}  // namespace vonnet::gui
