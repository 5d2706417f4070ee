// CVonnetDlg (dialog template 102, menu 131): the main window. Choose and load a settings
// history, see its settings in the list, copy them into a base unit, open the radio dialogs.
#pragma once

#include <QDialog>
#include <QIcon>
#include <memory>
#include <string>

#include "core/grid/PUPropertyGridCtrl.h"
#include "core/history/SettingsHistory.h"
#include "gui/common/GuiContext.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenuBar;
class QPushButton;

namespace vonnet::gui {

class PropertyGridWidget;

// The file dialog's single filter.
inline constexpr const char* kHistoryFilter = "*.dat (*.dat)";

// The program icon (resource 128) in the sizes the program carries.
QIcon ProgramIcon();

// The folder the file dialog opens in for the path box's text: the text with its last
// component cut off until it names an existing folder; empty (the toolkit's choice) when
// nothing of it does.
std::string InitialHistoryFolder(const std::string& pathBoxText);

class CVonnetDlg : public QDialog {
    Q_OBJECT

  public:
    explicit CVonnetDlg(const GuiContext& context, QWidget* parent = nullptr);
    ~CVonnetDlg() override;

    // The handlers of the window's buttons and menu, callable from tests.
    void BrowseHistory();        // 1005
    void LoadHistoryFromEdit();  // 1006
    void StartCopy();            // 1000
    void OpenHelp();
    void OpenBaseChannelDialog();    // DlgChangeBaseFreqAndBand
    void OpenRemoteChannelDialog();  // DlgChangeRemoteFreq
    void OpenCopyLogDialog();        // CopyLogDialog
    // SeriesDialog over the loaded history; without one, the copy's own warning (2225).
    void OpenSeriesDialog();

    QLineEdit* pathBox() const noexcept { return path_; }
    QPushButton* browseButton() const noexcept { return browse_; }
    QPushButton* loadButton() const noexcept { return load_; }
    QPushButton* startButton() const noexcept { return start_; }
    PropertyGridWidget* settingsList() const noexcept { return list_; }
    const SettingsHistory& history() const noexcept { return history_; }
    const PUPropertyGridCtrl& grid() const noexcept { return grid_; }

    QPushButton* closeButton() const noexcept { return close_; }        // 2, hidden
    QPushButton* helpButton() const noexcept { return help_; }          // 3
    QPushButton* placeholder() const noexcept { return placeholder_; }  // 1003, under the list
    QLabel* chooseHistoryLabel() const noexcept { return chooseLabel_; }
    QLabel* writeLabel() const noexcept { return writeLabel_; }
    QLabel* settingsListLabel() const noexcept { return listLabel_; }
    QMenuBar* menuBar() const noexcept { return menuBar_; }
    QAction* exitAction() const noexcept { return exit_; }
    QAction* remoteChannelAction() const noexcept { return remoteChannel_; }  // 32773
    QAction* baseChannelAction() const noexcept { return baseChannel_; }      // 32777
    QAction* copyLogAction() const noexcept { return copyLog_; }
    QAction* seriesAction() const noexcept { return series_; }
    QAction* helpAction() const noexcept { return helpAction_; }

  private:
    void BuildMenu();
    void BuildControls();
    // Fills the list from the loaded history; the rows a failed build left are shown too,
    // and then its message.
    void ShowHistory();
    void Warn(const std::string& text);

    GuiContext context_;
    SettingsHistory history_;
    std::string historyPath_;  // the file history_ was loaded from
    PUPropertyGridCtrl grid_;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* start_ = nullptr;
    PropertyGridWidget* list_ = nullptr;
    QPushButton* close_ = nullptr;
    QPushButton* help_ = nullptr;
    QPushButton* placeholder_ = nullptr;
    QLabel* chooseLabel_ = nullptr;
    QLabel* writeLabel_ = nullptr;
    QLabel* listLabel_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QAction* exit_ = nullptr;
    QAction* remoteChannel_ = nullptr;
    QAction* baseChannel_ = nullptr;
    QAction* copyLog_ = nullptr;
    QAction* series_ = nullptr;
    QAction* helpAction_ = nullptr;
};

}  // namespace vonnet::gui
