// The wait window's one-second timer.
#include "gui/wait/WaitTicks.h"

#include <QTimer>

#include "core/wait/WaitForBaseUnit.h"

namespace vonnet::gui {

TimerWaitTicks::TimerWaitTicks(QObject* parent) : WaitTicks(parent), timer_(new QTimer(this)) {
    // A coarse timer may fire up to 5 % early; polls are to be a second apart.
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(static_cast<int>(kWaitTickMs));
    connect(timer_, &QTimer::timeout, this, &WaitTicks::ticked);
}

void TimerWaitTicks::start() {
    timer_->start();
}

void TimerWaitTicks::stop() {
    timer_->stop();
}

}  // namespace vonnet::gui
