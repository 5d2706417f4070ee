/*
 * Takes a channel number, typed or stepped with the arrows, hands its text to the procedure when
 * the start button is pressed, and keeps a record of the write. The procedure touches no widget
 * itself: it reads and sets the controls, waits for a unit and shows messages through Ui, which
 * maps its control names onto this dialog's widgets. Ui and the procedure are made before those
 * widgets, so neither may ask for a control until the constructor has set the pointers.
 */
#include "gui/dialogs/DlgChangeRemoteFreq.h"

#include "core/app/RadioRecords.h"
#include "gui/common/KeepRecord.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/radio/RemoteChannelProcedure.h"
#include "gui/common/QtText.h"
#include "gui/common/UpDownControl.h"
#include "gui/common/WindowMessages.h"
#include "gui/dialogs/DialogUnits.h"

namespace vonnet::gui {

namespace {

constexpr int kWidthDlu = 200;
constexpr int kHeightDlu = 82;
// Room for two digits in the channel box.
constexpr int kChannelWidthDlu = 24;

// Two digits reach 99 at most, so the length limit holds typed numbers to the same range as the
// arrows; the limit and the maximum must change together.
constexpr int kChannelMaxLength = 2;
constexpr int kChannelMinimum = 0;
constexpr int kChannelMaximum = 99;

}  // namespace

// The procedure's questions and messages answered by this window.
class DlgChangeRemoteFreq::Ui final : public RemoteChannelUi {
  public:
    Ui(DlgChangeRemoteFreq& dialog, const GuiContext& context)
        : dialog_(dialog), messages_(&dialog, context) {}

    bool IsEnabled(RemoteChannelControl control) override {
        // The control's own state: a dialog disabled around it must not be taken for it.
        return Control(control)->isEnabledTo(&dialog_);
    }
    void SetEnabled(RemoteChannelControl control, bool enabled) override {
        Control(control)->setEnabled(enabled);
    }
    // The wait window runs its own event loop, and the procedure's call stays on the stack until
    // that window closes.
    std::uint32_t WaitForUnit(const std::string& caption) override {
        return messages_.WaitForUnit(caption);
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        // The procedure asks nothing; were it to, the box would be as plain as its others.
        return messages_.Confirm(text, caption, kStyleYesNo);
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        messages_.ShowMessage(text, caption, style);
    }

  private:
    // The close button's case leaves the switch for the last return, so a value outside the
    // enumeration also gets a widget and not an undefined result.
    QWidget* Control(RemoteChannelControl control) const {
        switch (control) {
            case RemoteChannelControl::ChannelEdit:
                return dialog_.channel_;
            case RemoteChannelControl::ChannelSpin:
                return dialog_.spin_;
            case RemoteChannelControl::StartButton:
                return dialog_.start_;
            case RemoteChannelControl::CloseButton:
                break;
        }
        return dialog_.close_;
    }

    DlgChangeRemoteFreq& dialog_;
    WindowMessages messages_;
};

// Members are initialised in the order the class declares them: ui_ has to come before procedure_,
// which is given *ui_. They are destroyed in reverse, so the procedure goes before the Ui it was
// given.
DlgChangeRemoteFreq::DlgChangeRemoteFreq(const GuiContext& context, QWidget* parent)
    : QDialog(parent),
      context_(context),
      ui_(std::make_unique<Ui>(*this, context)),
      procedure_(std::make_unique<RemoteChannelProcedure>(*ui_, context.library, context.clock)) {
    setWindowTitle(ToQt(LoadResString(ids::kRemoteChannelCaption)));

    instruction_ = new QLabel(ToQt(LoadResString(ids::kRemoteChannelInstruction)), this);
    instruction_->setWordWrap(true);
    channelLabel_ = new QLabel(ToQt(LoadResString(ids::kNewChannelLabel)), this);

    // The program puts no text into the box: left empty, it is channel 0.
    channel_ = new QLineEdit(this);
    channel_->setMaxLength(kChannelMaxLength);
    // The pattern also matches no digits at all, which lets the user leave or make the box empty.
    channel_->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), channel_));
    // Only the width is used. With a base width of 7 pixels, 24 units give (24 * 7 + 2) / 4 = 42
    // pixels.
    channel_->setFixedWidth(DialogUnitsToPixels(font(), kChannelWidthDlu, 0).width());
    spin_ = new UpDownControl(UpDownControl::Placement::BesideBox, this);
    spin_->SetBuddy(*channel_);
    spin_->SetRange(kChannelMinimum, kChannelMaximum);
    spin_->setFixedHeight(channel_->sizeHint().height());

    start_ = new QPushButton(ToQt(LoadResString(ids::kRemoteChannelStartText)), this);
    close_ = new QPushButton(ToQt(LoadResString(ids::kRemoteChannelCloseText)), this);
    // Enter in the channel box starts nothing; only the button does.
    start_->setAutoDefault(false);
    close_->setAutoDefault(false);

    // The up-down control sits against the box it is attached to.
    auto* channelRow = new QHBoxLayout;
    channelRow->setSpacing(0);
    channelRow->addWidget(channelLabel_);
    // Four units are one average character width, so the gap grows with the font.
    channelRow->addSpacing(DialogUnitsToPixels(font(), 4, 0).width());
    channelRow->addWidget(channel_);
    channelRow->addWidget(spin_);
    channelRow->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(start_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(instruction_);
    layout->addLayout(channelRow);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The arrows are left out of the order, as they never take the focus.
    setTabOrder(channel_, start_);
    setTabOrder(start_, close_);
    channel_->setFocus();
    resize(DialogUnitsToPixels(font(), kWidthDlu, kHeightDlu));

    connect(start_, &QPushButton::clicked, this, [this] { OnStart(); });
    connect(close_, &QPushButton::clicked, this, [this] { reject(); });
}

// Defined here because unique_ptr needs the complete types of Ui and RemoteChannelProcedure to
// delete them, and the header only declares both.
DlgChangeRemoteFreq::~DlgChangeRemoteFreq() = default;

// The start time is taken before the procedure runs and the end time after it returns, so the
// record's span includes the time spent waiting for the unit.
void DlgChangeRemoteFreq::OnStart() {
    const RecordTime start = RecordTimeNow();
    procedure_->Start(FromQt(channel_->text()));
    // No record means nothing to keep, and KeepRecord is not called.
    if (const auto record = RemoteChannelRecord(procedure_->lastWrite(), RecordProgram::Window,
                                                start, RecordTimeNow())) {
        KeepRecord(context_, this, *record);
    }
}

// When this returns without closing, the dialog is still visible, and QDialog then ignores the
// close event that led here.
void DlgChangeRemoteFreq::reject() {
    if (close_->isEnabledTo(this)) {
        QDialog::reject();
    }
}

}  // namespace vonnet::gui
