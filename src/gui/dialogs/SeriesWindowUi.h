// The series copy's answers in the series window. The series runs on a worker thread; every
// call it makes here is carried to the window's thread: the notices, the units and the
// progress of their writing posted to the window's SeriesView, the questions and the copy's
// messages as boxes through the prompter, waited for. The writing itself stays on the worker.
#pragma once

#include <cstdint>
#include <string>

#include "core/app/CopySeries.h"
#include "gui/common/GuiThreadLink.h"
#include "gui/common/WindowMessages.h"

namespace vonnet::gui {

// What the series window shows of a running series; called on the window's thread only.
class SeriesView {
  public:
    virtual ~SeriesView() = default;
    virtual void ShowNotice(const std::string& text) = 0;
    virtual void ShowUnitStarted(std::uint32_t serial) = 0;
    virtual void ShowProgress(const CopyProgress& progress) = 0;
    virtual void ShowRow(const SeriesRow& row) = 0;
};

class SeriesWindowUi final : public SeriesUi {
  public:
    // Made on the window's thread: messages and view are used only there, through link.
    // caption: the window's title, for the boxes.
    SeriesWindowUi(GuiThreadLink& link, SeriesView& view, WindowMessages messages,
                   std::string caption);

    // The window has none of the main window's four controls: nothing to disable.
    bool IsEnabled(CopyControl control) override;
    void SetEnabled(CopyControl control, bool enabled) override;
    std::string Caption() override;
    // Never asked: the series finds its units itself.
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;  // kConfirmStyle
    // kConfirmStyle, with No as the default button when the caution is shown.
    bool ConfirmCopy(const std::string& text, const std::string& caption,
                     bool noByDefault) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;
    // Runs the sequence right here, on the series' worker, its reports posted to the view.
    void RunCopySequence(const CopySequence& sequence) override;
    bool ConfirmSeries(const std::string& text, const std::string& caption) override;
    void SeriesNotice(const std::string& text) override;
    void UnitStarted(std::uint32_t serial) override;
    void RowAdded(const SeriesRow& row) override;

  private:
    // A Yes/No box on the window's thread; No when the window has gone.
    bool Ask(const std::string& text, const std::string& caption, unsigned style);

    GuiThreadLink& link_;
    SeriesView& view_;
    WindowMessages messages_;
    std::string caption_;
};

}  // namespace vonnet::gui
