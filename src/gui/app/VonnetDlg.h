// CVonnetDlg (dialog template 102, menu 131): the main window. Choose and load a settings
// history, see its settings in the list, copy them into a base unit, open the radio dialogs.
#pragma once

#include <QDialog>
#include <memory>

#include "common/GuiContext.h"
#include "grid/PUPropertyGridCtrl.h"
#include "history/SettingsHistory.h"

class QLineEdit;
class QMenuBar;
class QPushButton;

namespace vonnet::gui {

class PropertyGridWidget;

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

    QLineEdit* pathBox() const noexcept { return path_; }
    QPushButton* browseButton() const noexcept { return browse_; }
    QPushButton* loadButton() const noexcept { return load_; }
    QPushButton* startButton() const noexcept { return start_; }
    PropertyGridWidget* settingsList() const noexcept { return list_; }
    const SettingsHistory& history() const noexcept { return history_; }
    const PUPropertyGridCtrl& grid() const noexcept { return grid_; }

  private:
    GuiContext context_;
    SettingsHistory history_;
    PUPropertyGridCtrl grid_;
    QLineEdit* path_ = nullptr;
    QPushButton* browse_ = nullptr;
    QPushButton* load_ = nullptr;
    QPushButton* start_ = nullptr;
    PropertyGridWidget* list_ = nullptr;
};

}  // namespace vonnet::gui
