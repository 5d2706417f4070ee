// The copy operation's questions and messages on a terminal: the wait as a line and a dot a
// second, the confirmation as a y/N prompt, messages on standard output and failures on
// standard error.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "core/app/CopyFlow.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet::cli {

// True for the answers that mean yes: "y" or "yes" in any case, with blanks (and a
// carriage return) around them ignored. Everything else, the empty line included, is no.
bool IsYesAnswer(std::string_view line);

struct TerminalCopyOptions {
    // --yes: the confirmation is printed but not asked.
    bool assumeYes = false;
    // A dot for every second of waiting (when standard output is a terminal).
    bool showProgress = false;
    // Set by the Ctrl-C handler: ends the wait and answers the question with no. May be
    // null.
    const std::atomic<bool>* interrupted = nullptr;
    // Called once the user has said yes, right before the copy starts.
    std::function<void()> onConfirmed;
};

class TerminalCopyUi final : public CopyUi {
  public:
    TerminalCopyUi(CommLibrary& library, Clock& clock, std::istream& in, std::ostream& out,
                   std::ostream& err, TerminalCopyOptions options = {});

    // There are no controls on a terminal; their states are kept so that the operation
    // gets back what it set.
    bool IsEnabled(CopyControl control) override;
    void SetEnabled(CopyControl control, bool enabled) override;
    // The application name.
    std::string Caption() override;
    // A unit connected already is taken at once, without a word; otherwise the wait's
    // instruction is printed and the units are looked for once a second until one comes
    // or Ctrl-C is pressed.
    std::uint32_t WaitForUnit(const std::string& caption) override;
    // Prints the text; then, unless --yes, asks "[y/N]" and reads one line.
    bool Confirm(const std::string& text, const std::string& caption) override;
    // Plain messages on standard output, warnings and failures on standard error.
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;

  private:
    bool Interrupted() const;

    CommLibrary& library_;
    Clock& clock_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    TerminalCopyOptions options_;
    std::array<bool, 4> enabled_{true, true, true, true};
};

}  // namespace vonnet::cli
