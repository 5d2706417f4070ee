#include "gui/wait/WaitUnitDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/wait/WaitForBaseUnit.h"
#include "core/wait/WaitUnit_Poller.h"
#include "core/wait/WaitUnit_Worker.h"
#include "gui/common/QtText.h"
#include "gui/wait/WaitTicks.h"

namespace vonnet::gui {

namespace {

// Template 412 is 182 × 70 dialog units; at the template's 8-point font a unit is about
// 1.5 pixels wide, so the text column keeps the template's width.
constexpr int kMessageWidth = 252;

}  // namespace

WaitUnitDialog::WaitUnitDialog(CommLibrary& library, const std::string& caption, QWidget* parent)
    : WaitUnitDialog(library, caption, std::make_unique<TimerWaitTicks>(), parent) {}

WaitUnitDialog::WaitUnitDialog(CommLibrary& library, const std::string& caption,
                               std::unique_ptr<WaitTicks> ticks, QWidget* parent)
    : QDialog(parent), poller_(std::make_unique<WaitUnit_Poller>()) {
    poller_->AddStrategy(MakeBaseUnitStrategy(library));
    // The worker thread may only post: the OK is handled on the dialog's own thread, and the
    // destructor waits for the worker before the dialog goes.
    worker_ = std::make_unique<WaitUnit_Worker>(*poller_, [this] {
        QMetaObject::invokeMethod(this, &WaitUnitDialog::OnFound, Qt::QueuedConnection);
    });

    setWindowTitle(ToQt(caption));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    // The template's own message, shown until the run-time one replaces it.
    message_ = new QLabel(ToQt(LoadResString(ids::kWaitInitialMessage)), this);
    message_->setWordWrap(true);
    message_->setMinimumWidth(kMessageWidth);
    if (const std::string text = BaseUnitWaitMessage(); !text.empty()) {
        message_->setText(ToQt(text));
    }

    busy_ = new QProgressBar(this);
    busy_->setRange(0, 0);  // no known end: the toolkit's busy indicator
    busy_->setTextVisible(false);

    cancel_ = new QPushButton(ToQt(LoadResString(ids::kWaitCancelText)), this);
    // Enter must not end the wait: only Cancel, Escape and a unit found do.
    cancel_->setAutoDefault(false);
    cancel_->setDefault(false);
    connect(cancel_, &QPushButton::clicked, this, &WaitUnitDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message_);
    layout->addWidget(busy_);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ticks_ = ticks.release();
    ticks_->setParent(this);
    connect(ticks_, &WaitTicks::ticked, this, &WaitUnitDialog::OnTick);
}

WaitUnitDialog::~WaitUnitDialog() {
    ticks_->stop();
    // No poll may outlive the dialog: a poll still running ends here, and its OK, if any,
    // dies with the dialog's posted events.
    worker_.reset();
}

int WaitUnitDialog::exec() {
    serial_ = 0;
    ended_ = false;
    cancel_->setEnabled(true);

    // The first look, before any window shows: a unit already connected needs none.
    poller_->BeginWait();
    bool found = false;
    try {
        found = poller_->PollOnce();
    } catch (...) {
        // A strategy that fails counts as a look without a unit, as in every later poll.
    }
    if (found) {
        serial_ = poller_->result();
        ended_ = true;
        setResult(QDialog::Accepted);
        return QDialog::Accepted;
    }

    // The first poll of the window starts at once; the ticks start the later ones.
    worker_->Start();
    ticks_->start();
    const int result = QDialog::exec();
    ticks_->stop();
    worker_->Join();
    serial_ = result == QDialog::Accepted && worker_->found() ? worker_->result() : 0;
    return result;
}

bool WaitUnitDialog::polling() const noexcept {
    return worker_->running();
}

void WaitUnitDialog::reject() {
    if (ended_) {
        return;
    }
    cancel_->setEnabled(false);
    // Takes effect at the first tick with no poll running.
    worker_->Cancel();
}

void WaitUnitDialog::OnTick() {
    switch (worker_->OnTick()) {
        case WaitTick::Found:
            // The worker's OK may still be on its way; whichever comes first ends the run.
            End(QDialog::Accepted);
            break;
        case WaitTick::Cancelled:
            End(QDialog::Rejected);
            break;
        case WaitTick::Busy:
        case WaitTick::Started:
            break;
    }
}

void WaitUnitDialog::OnFound() {
    End(QDialog::Accepted);
}

void WaitUnitDialog::End(int result) {
    if (ended_) {
        return;
    }
    ended_ = true;
    ticks_->stop();
    QDialog::done(result);
}

}  // namespace vonnet::gui
