#include "gui/common/GuiThreadLink.h"

namespace vonnet::gui {

GuiThreadLink::GuiThreadLink(QObject* receiver)
    : receiver_(receiver), shared_(std::make_shared<Shared>()) {}

GuiThreadLink::~GuiThreadLink() {
    Close();
}

void GuiThreadLink::Post(std::function<void()> call) {
    QMetaObject::invokeMethod(
        receiver_,
        [shared = shared_, call = std::move(call)] {
            if (!shared->IsClosed()) {
                call();
            }
        },
        Qt::QueuedConnection);
}

void GuiThreadLink::Call(std::function<void()> call) {
    Call<bool>(
        [call = std::move(call)] {
            call();
            return true;
        },
        false);
}

void GuiThreadLink::Close() {
    {
        const std::lock_guard lock(shared_->mutex);
        shared_->closed = true;
    }
    shared_->answered.notify_all();
}

}  // namespace vonnet::gui
