#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"

#include "core/app/RadioRecords.h"
#include "gui/common/KeepRecord.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/radio/BaseChannelController.h"
#include "gui/common/QtText.h"
#include "gui/common/WindowMessages.h"
#include "gui/dialogs/DialogUnits.h"
#include "gui/grid/PropertyGridWidget.h"

namespace vonnet::gui {

namespace {

// The template's size in dialog units; the grid takes what the buttons leave.
constexpr int kWidthDlu = 250;
constexpr int kHeightDlu = 200;

}  // namespace

// The controller's questions and messages answered by this window.
class DlgChangeBaseFreqAndBand::Ui final : public BaseChannelUi {
  public:
    Ui(DlgChangeBaseFreqAndBand& dialog, const GuiContext& context)
        : dialog_(dialog), messages_(&dialog, context) {}

    bool IsEnabled(BaseChannelControl control) override {
        // The button's own state: a dialog disabled around it must not be taken for it.
        return Button(control)->isEnabledTo(&dialog_);
    }
    void SetEnabled(BaseChannelControl control, bool enabled) override {
        Button(control)->setEnabled(enabled);
    }
    std::uint32_t WaitForUnit(const std::string& caption) override {
        return messages_.WaitForUnit(caption);
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        return messages_.Confirm(text, caption, kQuestionStyle);
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        // The box runs an event loop that repaints the grid, and a successful write has
        // rebuilt the rows just before its "成功": the list must not show rows that are gone.
        dialog_.grid_->Refresh();
        messages_.ShowMessage(text, caption, style);
    }

  private:
    QPushButton* Button(BaseChannelControl control) const {
        switch (control) {
            case BaseChannelControl::ReadButton:
                return dialog_.read_;
            case BaseChannelControl::WriteButton:
                return dialog_.write_;
            case BaseChannelControl::CloseButton:
                break;
        }
        return dialog_.close_;
    }

    DlgChangeBaseFreqAndBand& dialog_;
    WindowMessages messages_;
};

DlgChangeBaseFreqAndBand::DlgChangeBaseFreqAndBand(const GuiContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      ui_(std::make_unique<Ui>(*this, context)),
      controller_(std::make_unique<BaseChannelController>(*ui_, context.library, context.clock)) {
    setWindowTitle(ToQt(LoadResString(ids::kBaseChannelCaption)));
    QFont meiryo = font();
    meiryo.setFamilies({QStringLiteral("Meiryo UI")});
    setFont(meiryo);

    read_ = new QPushButton(ToQt(LoadResString(ids::kBaseChannelReadText)), this);
    write_ = new QPushButton(ToQt(LoadResString(ids::kBaseChannelWriteText)), this);
    close_ = new QPushButton(ToQt(LoadResString(ids::kBaseChannelCloseText)), this);
    // Enter typed into the grid's edit box commits the value; it must not press a button too.
    for (QPushButton* button : {read_, write_, close_}) {
        button->setAutoDefault(false);
    }
    grid_ = new PropertyGridWidget(controller_->grid(), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(read_);
    buttons->addWidget(write_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);

    // The template's order: the buttons, then the grid that sits over the last control.
    setTabOrder(read_, write_);
    setTabOrder(write_, close_);
    setTabOrder(close_, grid_);
    read_->setFocus();
    resize(DialogUnitsToPixels(font(), kWidthDlu, kHeightDlu));

    connect(read_, &QPushButton::clicked, this, [this] { OnRead(); });
    connect(write_, &QPushButton::clicked, this, [this] { OnWrite(); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
}

DlgChangeBaseFreqAndBand::~DlgChangeBaseFreqAndBand() {
    // The list shows the controller's rows: it goes before them, not with the other children.
    delete grid_;
    grid_ = nullptr;
}

void DlgChangeBaseFreqAndBand::OnRead() {
    if (controller_->OnRead() == ReadOutcome::Read) {
        grid_->Refresh();
    }
}

void DlgChangeBaseFreqAndBand::OnWrite() {
    const RecordTime start = RecordTimeNow();
    const WriteOutcome outcome = controller_->OnWrite();
    if (const auto& write = controller_->lastWrite()) {
        KeepRecord(context_, this,
                   BaseChannelRecord(*write, RecordProgram::Window, start, RecordTimeNow()));
    }
    if (outcome == WriteOutcome::Written) {
        grid_->Refresh();
    }
}

void DlgChangeBaseFreqAndBand::reject() {
    if (close_->isEnabledTo(this)) {
        QDialog::reject();
    }
}

}  // namespace vonnet::gui
