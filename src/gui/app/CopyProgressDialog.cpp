#include "gui/app/CopyProgressDialog.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "gui/common/QtText.h"

namespace vonnet::gui {

namespace {

constexpr int kBarSteps = 1000;  // the table write's bar, in steps of a thousandth
constexpr int kTextWidth = 300;

}  // namespace

CopyProgressDialog::CopyProgressDialog(const std::string& caption, QWidget* parent)
    : QDialog(parent),
      sendingFormat_(LoadResString(ids::kSendingCommandFormat)),
      bytesFormat_(LoadResString(ids::kBytesSentFormat)) {
    setWindowTitle(ToQt(caption));
    // Nothing to close it with: the copy ends it.
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint | Qt::WindowTitleHint) &
                   ~(Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint));

    heading_ = new QLabel(ToQt(LoadResString(ids::kCopyHeading)), this);
    command_ = new QLabel(this);
    command_->setMinimumWidth(kTextWidth);
    bar_ = new QProgressBar(this);
    bar_->setTextVisible(false);
    bar_->setRange(0, 0);
    bytes_ = new QLabel(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading_);
    layout->addWidget(command_);
    layout->addWidget(bar_);
    layout->addWidget(bytes_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void CopyProgressDialog::Show(const CopyProgress& progress) {
    command_->setText(ToQt(FormatText(sendingFormat_, {std::string_view(progress.command)})));
    if (progress.total == 0) {
        bytes_->clear();
        bar_->setRange(0, 0);
        return;
    }
    // A report that overshoots its total counts as complete, which keeps the value within the
    // bar's range.
    const std::size_t sent = std::min(progress.sent, progress.total);
    bytes_->setText(ToQt(FormatText(bytesFormat_, {static_cast<std::int64_t>(sent),
                                                   static_cast<std::int64_t>(progress.total)})));
    bar_->setRange(0, kBarSteps);
    // Dividing as doubles first keeps the fraction: 512 of 2048 gives 0.25 and so step 250, where
    // whole numbers would give 0.
    bar_->setValue(static_cast<int>(static_cast<double>(sent) /
                                    static_cast<double>(progress.total) * kBarSteps));
}

QString CopyProgressDialog::commandText() const {
    return command_->text();
}

QString CopyProgressDialog::bytesText() const {
    return bytes_->text();
}

QString CopyProgressDialog::headingText() const {
    return heading_->text();
}

void CopyProgressDialog::reject() {
    // Escape: nothing written can be undone, so there is nothing to cancel.
}

// accept() hides the dialog without a close event, so ignoring them here does not hold up the
// normal end.
void CopyProgressDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}

}  // namespace vonnet::gui
