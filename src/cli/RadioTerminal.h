// The radio dialogs' questions and messages on a terminal, answered the way the copy
// command answers its own (TerminalCopyUi): the wait, the y/N question, results on standard
// output and everything else on standard error.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "cli/TerminalCopyUi.h"
#include "core/radio/BaseChannelController.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::cli {

// The dialogs' controls are kept as states only: a terminal has nothing to disable.
class TerminalBaseChannelUi final : public BaseChannelUi {
  public:
    explicit TerminalBaseChannelUi(TerminalCopyUi& terminal) : terminal_(terminal) {}

    bool IsEnabled(BaseChannelControl control) override;
    void SetEnabled(BaseChannelControl control, bool enabled) override;
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;

  private:
    TerminalCopyUi& terminal_;
    std::map<BaseChannelControl, bool> enabled_;
};

// Every box of the remote unit's dialog is plain; on a terminal only its success is a
// result (standard output): a failed attempt and "no base unit" go to standard error.
class TerminalRemoteChannelUi final : public RemoteChannelUi {
  public:
    explicit TerminalRemoteChannelUi(TerminalCopyUi& terminal) : terminal_(terminal) {}

    bool IsEnabled(RemoteChannelControl control) override;
    void SetEnabled(RemoteChannelControl control, bool enabled) override;
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;

  private:
    TerminalCopyUi& terminal_;
    std::map<RemoteChannelControl, bool> enabled_;
};

}  // namespace vonnet::cli
