/*
 * Carries what a series asks and reports on its worker over to the window's thread, in one of two
 * ways. Questions and messages go through link_.Call, which holds the worker until the box is
 * closed. Notices, units, progress and rows go through link_.Post and the worker carries on, so
 * those closures hold copies of their data. The remaining overrides answer on the spot without
 * touching the window.
 */
#include "gui/dialogs/SeriesWindowUi.h"

#include <utility>

#include "gui/common/Prompter.h"

namespace vonnet::gui {

SeriesWindowUi::SeriesWindowUi(GuiThreadLink& link, SeriesView& view, WindowMessages messages,
                               std::string caption)
    : link_(link), view_(view), messages_(std::move(messages)), caption_(std::move(caption)) {}

bool SeriesWindowUi::IsEnabled(CopyControl /*control*/) {
    return false;
}

void SeriesWindowUi::SetEnabled(CopyControl /*control*/, bool /*enabled*/) {}

std::string SeriesWindowUi::Caption() {
    return caption_;
}

std::uint32_t SeriesWindowUi::WaitForUnit(const std::string& /*caption*/) {
    return 0;
}

bool SeriesWindowUi::Ask(const std::string& text, const std::string& caption, unsigned style) {
    // The closure owns copies of the texts and of messages_, and mutable lets Confirm run on that
    // copy. The trailing false is the answer when the box cannot be shown.
    return link_.Call<bool>([messages = messages_, text, caption,
                             style]() mutable { return messages.Confirm(text, caption, style); },
                            false);
}

bool SeriesWindowUi::Confirm(const std::string& text, const std::string& caption) {
    return Ask(text, caption, kConfirmStyle);
}

bool SeriesWindowUi::ConfirmCopy(const std::string& text, const std::string& caption,
                                 bool noByDefault) {
    return Ask(text, caption, noByDefault ? kConfirmNoDefaultStyle : kConfirmStyle);
}

bool SeriesWindowUi::ConfirmSeries(const std::string& text, const std::string& caption) {
    return Ask(text, caption, kConfirmStyle);
}

void SeriesWindowUi::ShowMessage(const std::string& text, const std::string& caption,
                                 MessageStyle style) {
    // Waited for: the next unit is not taken while a failure is still on the screen.
    link_.Call([messages = messages_, text, caption, style]() mutable {
        messages.ShowMessage(text, caption, style);
    });
}

void SeriesWindowUi::RunCopySequence(const CopySequence& sequence) {
    sequence([this](const CopyProgress& progress) {
        // progress is copied because the caller's object may be gone or changed by the time the
        // view reads it. The view is held by reference, so it has to outlive the posted calls.
        link_.Post([&view = view_, progress] { view.ShowProgress(progress); });
    });
}

void SeriesWindowUi::SeriesNotice(const std::string& text) {
    link_.Post([&view = view_, text] { view.ShowNotice(text); });
}

void SeriesWindowUi::UnitStarted(std::uint32_t serial) {
    link_.Post([&view = view_, serial] { view.ShowUnitStarted(serial); });
}

void SeriesWindowUi::RowAdded(const SeriesRow& row) {
    link_.Post([&view = view_, row] { view.ShowRow(row); });
}

}  // namespace vonnet::gui
