// The questions and messages of the copy and the radio commands on a terminal: the wait as
// a line and a dot a second, the confirmation as a y/N prompt, the copy's progress as one
// line, results on standard output and everything else on standard error.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/protocol/Clock.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet::cli {

// True for the answers that mean yes: "y" or "yes" in any case, with blanks (and a
// carriage return) around them ignored. Everything else, the empty line included, is no.
bool IsYesAnswer(std::string_view line);

struct TerminalCopyOptions {
    // --yes: the confirmation is shown but not asked.
    bool assumeYes = false;
    // Standard error is a terminal: a dot for every second of waiting, and the copy's
    // progress line.
    bool showProgress = false;
    // --quiet: no notices (the wait's instruction, a confirmation taken as yes, what was
    // not done) and no progress; questions, results and failures stay.
    bool quiet = false;
    // --timeout: a wait for a unit gives up after this long; without it, it lasts until a
    // unit comes or Ctrl-C.
    std::optional<std::uint32_t> waitLimitMs;
    // Set by Ctrl-C: ends the wait and answers the question with no. May be null.
    const std::atomic<bool>* interrupted = nullptr;
    // Ctrl-C sets the flag above (platform::InterruptGuard) while a wait or a question
    // runs; while the copy writes, the first Ctrl-C (or SIGTERM, SIGHUP) is a notice that
    // the copy finishes and the second stops it (platform::WritingGuard), since a unit left
    // half written is worse than a few seconds more.
    bool guardInterrupts = false;
    // --serial: the wait takes this unit alone; 0: any supported unit.
    std::uint32_t wanted = 0;
    // Without --serial: a wait that finds several supported units connected ends without
    // one (severalUnits() lists them), since the unit to write must not be a guess.
    bool refuseSeveral = false;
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
    // instruction is shown and the units are looked for once a second until one comes,
    // Ctrl-C is pressed or the time limit is reached.
    std::uint32_t WaitForUnit(const std::string& caption) override;
    // Shows the text; then, unless --yes, asks "[y/N]" and reads one line.
    bool Confirm(const std::string& text, const std::string& caption) override;
    // Plain messages (results) on standard output, warnings and failures on standard error.
    void ShowMessage(const std::string& text, const std::string& caption,
                     MessageStyle style) override;
    // The copy's steps, with the progress line while they run when it is shown.
    void RunCopySequence(const CopySequence& sequence) override;

    // A notice on standard error, unless --quiet.
    void Notice(const std::string& text);
    // Whether the last wait gave up at the time limit.
    bool timedOut() const { return timedOut_; }
    // The supported units the last wait found connected when it refused to choose; empty
    // when it did not.
    const std::vector<std::uint32_t>& severalUnits() const { return severalUnits_; }

  private:
    bool Interrupted() const;
    // The unit a wait ended with, unless several are connected and that is refused.
    std::uint32_t Chosen(std::uint32_t serial);

    CommLibrary& library_;
    Clock& clock_;
    std::istream& in_;
    std::ostream& out_;
    std::ostream& err_;
    TerminalCopyOptions options_;
    std::array<bool, 4> enabled_{true, true, true, true};
    std::uint32_t unit_ = 0;
    bool timedOut_ = false;
    std::vector<std::uint32_t> severalUnits_;
};

}  // namespace vonnet::cli
