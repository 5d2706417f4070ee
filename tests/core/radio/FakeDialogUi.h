// The radio dialogs' questions and messages answered in advance, with a record of what was
// asked and shown and of the controls' states at each of those moments.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "core/radio/BaseChannelController.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::dialogtest {

struct Shown {
    std::string text;
    std::string caption;
    MessageStyle style = MessageStyle::Plain;
};

// Control is BaseChannelControl or RemoteChannelControl; Base the matching UI.
template <typename Base, typename Control>
class FakeDialogUi : public Base {
  public:
    bool IsEnabled(Control control) override { return enabled[control]; }
    void SetEnabled(Control control, bool on) override {
        enabled[control] = on;
        controlLog.push_back({static_cast<int>(control), on});
    }
    std::uint32_t WaitForUnit(const std::string& caption) override {
        CheckDisabled();
        waitCaptions.push_back(caption);
        if (units.empty()) {
            return 0;
        }
        const std::uint32_t serial = units.front();
        units.pop_front();
        return serial;
    }
    bool Confirm(const std::string& text, const std::string& caption) override {
        CheckDisabled();
        questions.push_back({text, caption, MessageStyle::Plain});
        return answerYes;
    }
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override {
        CheckDisabled();
        messages.push_back({text, caption, style});
    }

    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const Shown& shown : messages) {
            texts.push_back(shown.text);
        }
        return texts;
    }

    // What the waits answer in turn; 0 (cancelled) once used up.
    std::deque<std::uint32_t> units;
    bool answerYes = true;

    std::map<Control, bool> enabled;
    std::vector<std::pair<int, bool>> controlLog;
    std::vector<std::string> waitCaptions;
    std::vector<Shown> questions;
    std::vector<Shown> messages;
    // Controls found enabled while the user was asked or shown something.
    int enabledDuringModal = 0;

  private:
    void CheckDisabled() {
        for (const auto& [control, on] : enabled) {
            enabledDuringModal += on ? 1 : 0;
        }
    }
};

using FakeBaseChannelUi = FakeDialogUi<BaseChannelUi, BaseChannelControl>;
using FakeRemoteChannelUi = FakeDialogUi<RemoteChannelUi, RemoteChannelControl>;

}  // namespace vonnet::dialogtest
