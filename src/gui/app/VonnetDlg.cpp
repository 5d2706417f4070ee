#include "gui/app/VonnetDlg.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSize>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>
#include <utility>

#include "core/app/CopyFlow.h"
#include "core/app/CopyLog.h"
#include "core/app/HistoryLoading.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/grid/SettingsLayouts.h"
#include "gui/app/GuiCopyUi.h"
#include "gui/app/HelpFile.h"
#include "gui/common/QtText.h"
#include "gui/dialogs/CopyLogDialog.h"
#include "gui/dialogs/DialogUnits.h"
#include "gui/dialogs/DlgChangeBaseFreqAndBand.h"
#include "gui/dialogs/DlgChangeRemoteFreq.h"
#include "gui/dialogs/SeriesDialog.h"
#include "gui/grid/PropertyGridWidget.h"

// The icon is compiled into the static library; a resource there is registered only when
// the program asks for it, and that has to happen outside every namespace.
static void InitProgramResources() {
    Q_INIT_RESOURCE(vonnet);
}

namespace vonnet::gui {

namespace {

// The window as laid out in dialog units: 467 x 319, the left column's controls at x 7,
// the settings list at x 190, y 21, 270 x 290.
constexpr int kWindowWidth = 467;
constexpr int kWindowHeight = 319;
constexpr int kMargin = 7;

// Dialog units of the window's font, the unit the window's arrangement is given in.
class DialogUnits {
  public:
    explicit DialogUnits(QFont font) : font_(std::move(font)) {}
    int X(int units) const { return DialogUnitsToPixels(font_, units, 0).width(); }
    int Y(int units) const { return DialogUnitsToPixels(font_, 0, units).height(); }
    QSize Size(int width, int height) const { return DialogUnitsToPixels(font_, width, height); }

  private:
    QFont font_;
};

// The left column keeps the template's width; a longer text of a language module wraps
// there rather than being cut, while a text that fits keeps the template's single line.
void WrapWhenWiderThan(QLabel& label, int width) {
    label.setWordWrap(label.sizeHint().width() > width);
}

QPushButton* MakeButton(int textId, QWidget* parent, const DialogUnits& units, int width,
                        int height) {
    auto* button = new QPushButton(ToQt(LoadResString(textId)), parent);
    button->setFixedSize(units.Size(width, height));
    return button;
}

}  // namespace

QIcon ProgramIcon() {
    InitProgramResources();
    QIcon icon;
    for (const int size : {48, 128, 256}) {
        icon.addFile(QStringLiteral(":/icons/vonnet-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

std::string InitialHistoryFolder(const std::string& pathBoxText) {
    std::string folder = pathBoxText;
    std::error_code error;
    while (!folder.empty() && !std::filesystem::is_directory(folder, error)) {
        const std::size_t separator = folder.find_last_of('/');
        folder.resize(separator == std::string::npos ? 0 : separator);
    }
    return folder;
}

CVonnetDlg::CVonnetDlg(const GuiContext& context, QWidget* parent)
    : QDialog(parent), context_(context) {
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setWindowIcon(ProgramIcon());
    QFont font(QStringLiteral("Meiryo"), 9);
    setFont(font);
    BuildControls();
    BuildMenu();
    setWindowTitle(ToQt(LoadResString(ids::kAppName) + " " + LoadResString(ids::kVersion)));
}

CVonnetDlg::~CVonnetDlg() {
    // The list shows rows of grid_, which goes before the window's children would.
    delete list_;
    list_ = nullptr;
}

void CVonnetDlg::BuildControls() {
    const DialogUnits units(font());
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(units.X(kMargin), units.Y(kMargin), units.X(kMargin),
                              units.Y(kMargin));
    // From the left column's right edge (x 183) to the list's label (x 190).
    outer->setSpacing(units.X(7));

    auto* left = new QVBoxLayout;
    left->setSpacing(0);
    left->setContentsMargins(0, 0, 0, 0);
    chooseLabel_ = new QLabel(ToQt(LoadResString(ids::kChooseHistoryLabel)), this);
    WrapWhenWiderThan(*chooseLabel_, units.X(183 - kMargin));
    left->addWidget(chooseLabel_);
    left->addSpacing(std::max(0, units.Y(21 - 7) - chooseLabel_->sizeHint().height()));

    auto* pathRow = new QHBoxLayout;
    pathRow->setSpacing(units.X(2));
    path_ = new QLineEdit(this);
    path_->setReadOnly(true);
    path_->setFixedSize(units.Size(153, 14));
    pathRow->addWidget(path_);
    browse_ = MakeButton(ids::kBrowseText, this, units, 21, 14);
    pathRow->addWidget(browse_);
    pathRow->addStretch();
    left->addLayout(pathRow);
    left->addSpacing(units.Y(47 - 35));

    writeLabel_ = new QLabel(ToQt(LoadResString(ids::kWriteLabel)), this);
    WrapWhenWiderThan(*writeLabel_, units.X(183 - kMargin));
    left->addWidget(writeLabel_);
    left->addSpacing(std::max(0, units.Y(57 - 47) - writeLabel_->sizeHint().height()));
    start_ = MakeButton(ids::kStartText, this, units, 152, 28);
    left->addWidget(start_);

    // Kept for the arrangement and for Start, which disables it while it works.
    load_ = MakeButton(ids::kLoadText, this, units, 150, 28);
    load_->hide();
    close_ = MakeButton(ids::kCloseText, this, units, 50, 28);
    close_->hide();
    left->addStretch();
    left->addWidget(load_);
    left->addWidget(close_);
    help_ = MakeButton(ids::kHelpText, this, units, 152, 28);
    left->addWidget(help_);

    auto* leftColumn = new QWidget(this);
    leftColumn->setLayout(left);
    leftColumn->setFixedWidth(units.X(183 - kMargin));
    outer->addWidget(leftColumn);

    auto* right = new QGridLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setVerticalSpacing(0);
    listLabel_ = new QLabel(ToQt(LoadResString(ids::kSettingsListLabel)), this);
    right->addWidget(listLabel_, 0, 0);
    right->setRowMinimumHeight(1, std::max(0, units.Y(21 - 7) - listLabel_->sizeHint().height()));
    placeholder_ = new QPushButton(ToQt(LoadResString(ids::kPlaceholderText)), this);
    placeholder_->setEnabled(false);
    placeholder_->setFocusPolicy(Qt::NoFocus);
    // The window opens at the template's size; it may be made smaller than that.
    placeholder_->setMinimumSize(units.Size(120, 100));
    placeholder_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(placeholder_, 2, 0);
    // The list lies exactly over the placeholder and grows with the window.
    list_ = new PropertyGridWidget(grid_, this);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    right->addWidget(list_, 2, 0);
    right->setRowStretch(2, 1);
    list_->raise();
    outer->addLayout(right, 1);

    // The order a user tabs through, as the window lists its controls.
    setTabOrder(path_, browse_);
    setTabOrder(browse_, start_);
    setTabOrder(start_, help_);
    setTabOrder(help_, list_);

    connect(browse_, &QPushButton::clicked, this, &CVonnetDlg::BrowseHistory);
    connect(load_, &QPushButton::clicked, this, &CVonnetDlg::LoadHistoryFromEdit);
    connect(start_, &QPushButton::clicked, this, &CVonnetDlg::StartCopy);
    connect(close_, &QPushButton::clicked, this, &CVonnetDlg::reject);
    connect(help_, &QPushButton::clicked, this, &CVonnetDlg::OpenHelp);

    resize(units.Size(kWindowWidth, kWindowHeight));
}

void CVonnetDlg::BuildMenu() {
    menuBar_ = new QMenuBar(this);
    QMenu* file = menuBar_->addMenu(ToQt(LoadResString(ids::kFileMenu)));
    exit_ = file->addAction(ToQt(LoadResString(ids::kExitMenuItem)));
    // Command 2: the window closes as by Cancel.
    connect(exit_, &QAction::triggered, this, &CVonnetDlg::reject);

    QMenu* operation = menuBar_->addMenu(ToQt(LoadResString(ids::kOperationMenu)));
    remoteChannel_ = operation->addAction(ToQt(LoadResString(ids::kRemoteChannelMenuItem)));
    connect(remoteChannel_, &QAction::triggered, this, &CVonnetDlg::OpenRemoteChannelDialog);
    baseChannel_ = operation->addAction(ToQt(LoadResString(ids::kBaseChannelMenuItem)));
    connect(baseChannel_, &QAction::triggered, this, &CVonnetDlg::OpenBaseChannelDialog);
    copyLog_ = operation->addAction(ToQt(LoadResString(ids::kLogMenuItem)));
    connect(copyLog_, &QAction::triggered, this, &CVonnetDlg::OpenCopyLogDialog);
    series_ = operation->addAction(ToQt(LoadResString(ids::kSeriesMenuItem)));
    connect(series_, &QAction::triggered, this, &CVonnetDlg::OpenSeriesDialog);

    QMenu* help = menuBar_->addMenu(ToQt(LoadResString(ids::kHelpMenu)));
    helpAction_ = help->addAction(ToQt(LoadResString(ids::kShowHelpMenuItem)));
    helpAction_->setShortcut(QKeySequence::HelpContents);
    // The key works while the menu is closed, from anywhere in the window.
    addAction(helpAction_);
    connect(helpAction_, &QAction::triggered, this, &CVonnetDlg::OpenHelp);

    layout()->setMenuBar(menuBar_);
}

void CVonnetDlg::BrowseHistory() {
    const OpenFileRequest request{"", InitialHistoryFolder(FromQt(path_->text())), kHistoryFilter};
    const std::optional<std::string> chosen = context_.prompter.OpenFileName(this, request);
    if (!chosen || chosen->empty()) {
        return;
    }
    path_->setText(ToQt(*chosen));
    LoadHistoryFromEdit();
}

void CVonnetDlg::LoadHistoryFromEdit() {
    const std::string path = FromQt(path_->text());
    if (const std::optional<std::string> failure = LoadHistoryForUser(history_, path)) {
        Warn(*failure);
        return;
    }
    historyPath_ = path;
    ShowHistory();
    // Shown over the list, which already holds what was read before the error.
    if (const std::optional<std::string> note = PartialReadNote(history_)) {
        Warn(*note);
    }
}

void CVonnetDlg::ShowHistory() {
    const GridBuildResult built = BuildSettingsGrid(grid_, history_);
    // The rows before a failure stay, and the list must not go on showing rows the build
    // has already destroyed while the message is up.
    list_->Refresh();
    if (built.outcome == GridBuildOutcome::Failed) {
        Warn(built.message);
    }
}

void CVonnetDlg::StartCopy() {
    GuiCopyUi ui(this, context_,
                 std::map<CopyControl, QWidget*>{{CopyControl::PathBox, path_},
                                                 {CopyControl::Browse, browse_},
                                                 {CopyControl::LoadButton, load_},
                                                 {CopyControl::Start, start_}});
    CopyOptions options;
    options.historyPath = historyPath_;
    options.program = RecordProgram::Window;
    if (!context_.copyLogPath.empty()) {
        options.keep = [path = context_.copyLogPath](const CopyRecord& record) {
            return AppendCopyLog(path, record);
        };
    }
    CopyFlow(ui, context_.library, context_.clock, std::move(options)).StartCopy(history_);
}

void CVonnetDlg::OpenHelp() {
    OpenHelpFile(context_.prompter, this, context_.helpPath, context_.applicationName);
}

void CVonnetDlg::OpenBaseChannelDialog() {
    DlgChangeBaseFreqAndBand dialog(context_, this);
    dialog.exec();
}

void CVonnetDlg::OpenRemoteChannelDialog() {
    DlgChangeRemoteFreq dialog(context_, this);
    dialog.exec();
}

void CVonnetDlg::OpenCopyLogDialog() {
    CopyLogDialog dialog(context_.copyLogPath, this);
    dialog.exec();
}

void CVonnetDlg::OpenSeriesDialog() {
    // The same test and words as Start's.
    if (history_.GetHistorySerial() == 0) {
        Warn(LoadResString(ids::kChooseHistoryPrompt));
        return;
    }
    SeriesDialog dialog(context_, history_, historyPath_, this);
    dialog.exec();
}

void CVonnetDlg::Warn(const std::string& text) {
    context_.prompter.MessageBox(this, text, context_.applicationName, kStyleIconExclamation);
}

}  // namespace vonnet::gui
