#include "cli/RadioTerminal.h"

namespace vonnet::cli {

namespace {

// A control that was never set counts as enabled. find leaves the map alone, where operator[]
// would add an entry with the value false.
template <typename Control>
bool EnabledIn(const std::map<Control, bool>& states, Control control) {
    const auto found = states.find(control);
    return found == states.end() || found->second;
}

}  // namespace

bool TerminalBaseChannelUi::IsEnabled(BaseChannelControl control) {
    return EnabledIn(enabled_, control);
}

void TerminalBaseChannelUi::SetEnabled(BaseChannelControl control, bool enabled) {
    enabled_[control] = enabled;
}

std::uint32_t TerminalBaseChannelUi::WaitForUnit(const std::string& caption) {
    return terminal_.WaitForUnit(caption);
}

bool TerminalBaseChannelUi::Confirm(const std::string& text, const std::string& caption) {
    return terminal_.Confirm(text, caption);
}

void TerminalBaseChannelUi::ShowMessage(const std::string& text, const std::string& caption,
                                        MessageStyle style) {
    terminal_.ShowMessage(text, caption, style);
}

bool TerminalRemoteChannelUi::IsEnabled(RemoteChannelControl control) {
    return EnabledIn(enabled_, control);
}

void TerminalRemoteChannelUi::SetEnabled(RemoteChannelControl control, bool enabled) {
    enabled_[control] = enabled;
}

std::uint32_t TerminalRemoteChannelUi::WaitForUnit(const std::string& caption) {
    return terminal_.WaitForUnit(caption);
}

bool TerminalRemoteChannelUi::Confirm(const std::string& text, const std::string& caption) {
    return terminal_.Confirm(text, caption);
}

void TerminalRemoteChannelUi::ShowMessage(const std::string& text, const std::string& caption,
                                          MessageStyle /*style*/) {
    terminal_.ShowMessage(text, caption,
                          text == kRemoteChangedText ? MessageStyle::Plain : MessageStyle::Warning);
}

}  // namespace vonnet::cli
