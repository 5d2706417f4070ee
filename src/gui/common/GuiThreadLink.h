// Calls from a worker thread onto a window's thread: posted ones the worker does not wait
// for, and blocking ones it waits for. A window that goes away while its worker still runs
// closes the link first: a blocking call then returns its fallback at once, so that the
// window's wait for the worker never meets the worker's wait for the window.
#pragma once

#include <QMetaObject>
#include <QObject>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace vonnet::gui {

class GuiThreadLink {
  public:
    // Calls run on receiver's thread, in the order they were made, and are dropped with it.
    explicit GuiThreadLink(QObject* receiver);
    ~GuiThreadLink();  // closes the link
    GuiThreadLink(const GuiThreadLink&) = delete;
    GuiThreadLink& operator=(const GuiThreadLink&) = delete;

    // Any thread: runs call later on the receiver's thread, unless the link is closed then.
    void Post(std::function<void()> call);

    // A thread other than the receiver's: runs call there and returns its result once it
    // has returned; fallback, without running it, when the link is or gets closed first.
    template <typename Result>
    Result Call(std::function<Result()> call, Result fallback);
    void Call(std::function<void()> call);

    // The receiver's thread: every blocking call waiting now or made later returns.
    void Close();

  private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable answered;
        bool closed = false;
        bool IsClosed() {
            const std::lock_guard lock(mutex);
            return closed;
        }
    };

    QObject* receiver_;
    std::shared_ptr<Shared> shared_;
};

template <typename Result>
Result GuiThreadLink::Call(std::function<Result()> call, Result fallback) {
    auto answer = std::make_shared<std::optional<Result>>();
    if (shared_->IsClosed()) {
        return fallback;
    }
    // The call holds the shared state, not the link: it may run after the link is gone
    // only to find it closed.
    QMetaObject::invokeMethod(
        receiver_,
        [shared = shared_, answer, call = std::move(call)] {
            if (shared->IsClosed()) {
                return;
            }
            Result result = call();
            const std::lock_guard lock(shared->mutex);
            *answer = std::move(result);
            shared->answered.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(shared_->mutex);
    shared_->answered.wait(lock, [&] { return answer->has_value() || shared_->closed; });
    return answer->has_value() ? std::move(**answer) : std::move(fallback);
}

}  // namespace vonnet::gui
