// What the two radio commands share on a terminal: loading the USB communication library
// named on the command line, Ctrl-C as a request to stop a wait or a question, and the
// dialogs' questions and messages answered the way the copy command answers its own.
#pragma once

#include <atomic>
#include <cstdint>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "cli/TerminalCopyUi.h"
#include "core/app/ProgramEnvironment.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"
#include "core/radio/BaseChannelController.h"
#include "core/radio/RemoteChannelProcedure.h"

namespace vonnet::cli {

// The library named by --comm-library (a relative path taken from the current folder), or
// the one the environment read at start configures, traced as it says. None, after a
// message on err naming the path and the command, when it cannot be located or loaded.
std::unique_ptr<CommLibrary> LoadRadioLibrary(std::string_view command,
                                              const std::optional<std::string>& option,
                                              const ProgramEnvironment& environment,
                                              std::ostream& err);

// "--comm-library PATH" or "--comm-library=PATH" at args[i] (i moves past the value): true
// when it was that option. An empty or missing PATH leaves option empty-valued or unset,
// which the caller refuses.
bool TakeCommLibraryOption(std::span<const std::string> args, std::size_t& i,
                           std::optional<std::string>& option, bool& missingValue);

// The wait, the question and the messages of a radio command on a terminal: the copy
// command's terminal answers, with Ctrl-C cancelling a wait or answering a question with no
// while either runs (and ending the program as usual at any other time).
class RadioTerminal {
  public:
    // A dot a second while waiting when out is standard output on a terminal.
    RadioTerminal(CommLibrary& library, Clock& clock, std::istream& in, std::ostream& out,
                  std::ostream& err, bool assumeYes);

    std::uint32_t WaitForUnit(const std::string& caption);
    bool Confirm(const std::string& text, const std::string& caption);
    void ShowMessage(const std::string& text, const std::string& caption, MessageStyle style);

    // Whether Ctrl-C cut a wait or a question short.
    bool interrupted() const;

  private:
    TerminalCopyUi terminal_;
};

// The dialogs' controls are kept as states only: a terminal has nothing to disable.
class TerminalBaseChannelUi final : public BaseChannelUi {
  public:
    explicit TerminalBaseChannelUi(RadioTerminal& terminal) : terminal_(terminal) {}

    bool IsEnabled(BaseChannelControl control) override;
    void SetEnabled(BaseChannelControl control, bool enabled) override;
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;

  private:
    RadioTerminal& terminal_;
    std::map<BaseChannelControl, bool> enabled_;
};

class TerminalRemoteChannelUi final : public RemoteChannelUi {
  public:
    explicit TerminalRemoteChannelUi(RadioTerminal& terminal) : terminal_(terminal) {}

    bool IsEnabled(RemoteChannelControl control) override;
    void SetEnabled(RemoteChannelControl control, bool enabled) override;
    std::uint32_t WaitForUnit(const std::string& caption) override;
    bool Confirm(const std::string& text, const std::string& caption) override;
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;

  private:
    RadioTerminal& terminal_;
    std::map<RemoteChannelControl, bool> enabled_;
};

}  // namespace vonnet::cli
