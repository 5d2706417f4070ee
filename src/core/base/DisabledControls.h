// Disabling a dialog's controls while one of its handlers works, and giving each back the
// enabled state it had before, whatever way the handler ends.
#pragma once

#include <array>
#include <cstddef>

namespace vonnet {

// Ui offers IsEnabled(Control) and SetEnabled(Control, bool).
template <typename Ui, typename Control, std::size_t N>
class DisabledControls {
  public:
    DisabledControls(Ui& ui, const std::array<Control, N>& controls)
        : ui_(ui), controls_(controls) {
        for (std::size_t i = 0; i < N; ++i) {
            enabled_[i] = ui_.IsEnabled(controls_[i]);
        }
        for (const Control control : controls_) {
            ui_.SetEnabled(control, false);
        }
    }
    ~DisabledControls() {
        for (std::size_t i = N; i-- > 0;) {
            try {
                ui_.SetEnabled(controls_[i], enabled_[i]);
            } catch (...) {
                // A control that cannot be restored must not keep the others disabled.
            }
        }
    }
    DisabledControls(const DisabledControls&) = delete;
    DisabledControls& operator=(const DisabledControls&) = delete;

  private:
    Ui& ui_;
    std::array<Control, N> controls_;
    std::array<bool, N> enabled_{};
};

}  // namespace vonnet
