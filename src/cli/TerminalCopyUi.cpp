#include "cli/TerminalCopyUi.h"

#include <algorithm>
#include <cctype>

#include "cli/CopyProgressLine.h"
#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/Terminal.h"
#include "core/recovery/RecoverSettings.h"
#include "core/wait/WaitForBaseUnit.h"

namespace vonnet::cli {

namespace {

std::size_t IndexOf(CopyControl control) {
    return static_cast<std::size_t>(control);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The clock of one wait: no sleep goes past the time limit, and after every sleep the wait
// is told to stop once the limit is reached or Ctrl-C was pressed. The wait looks at its
// cancel flag right after each sleep, so it ends at the limit without another look.
class WaitClock final : public Clock {
  public:
    WaitClock(Clock& inner, std::optional<std::uint32_t> limitMs,
              const std::atomic<bool>* interrupted)
        : inner_(inner), start_(inner.TickCount()), limitMs_(limitMs), interrupted_(interrupted) {}

    std::uint32_t TickCount() override { return inner_.TickCount(); }
    std::int64_t UtcNow() override { return inner_.UtcNow(); }

    void Sleep(std::uint32_t milliseconds) override {
        if (limitMs_) {
            milliseconds = std::min(milliseconds, *limitMs_ - std::min(Elapsed(), *limitMs_));
        }
        inner_.Sleep(milliseconds);
        expired_ = expired_ || (limitMs_ && Elapsed() >= *limitMs_);
        stop_.store(expired_ || (interrupted_ != nullptr && interrupted_->load()));
    }

    const std::atomic<bool>* stop() const { return &stop_; }
    bool expired() const { return expired_; }

  private:
    // Unsigned, so that the distance survives the tick count wrapping.
    std::uint32_t Elapsed() { return inner_.TickCount() - start_; }

    Clock& inner_;
    const std::uint32_t start_;
    const std::optional<std::uint32_t> limitMs_;
    const std::atomic<bool>* interrupted_;
    std::atomic<bool> stop_{false};
    bool expired_ = false;
};

}  // namespace

bool IsYesAnswer(std::string_view line) {
    while (!line.empty() && IsBlank(line.front())) {
        line.remove_prefix(1);
    }
    while (!line.empty() && IsBlank(line.back())) {
        line.remove_suffix(1);
    }
    std::string lower;
    for (const char c : line) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 0x7F can become, so the byte goes through unsigned char first.
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // The whole trimmed line must match: " Yes\r" becomes "yes" and passes, "yes please" does not.
    return lower == "y" || lower == "yes";
}

TerminalCopyUi::TerminalCopyUi(CommLibrary& library, Clock& clock, std::istream& in,
                               std::ostream& out, std::ostream& err, TerminalCopyOptions options)
    : library_(library),
      clock_(clock),
      in_(in),
      out_(out),
      err_(err),
      options_(std::move(options)) {}

bool TerminalCopyUi::IsEnabled(CopyControl control) {
    const std::size_t i = IndexOf(control);
    // A value beyond the four kept states reads as disabled, and SetEnabled ignores it, so neither
    // indexes past the array.
    return i < enabled_.size() && enabled_[i];
}

void TerminalCopyUi::SetEnabled(CopyControl control, bool enabled) {
    const std::size_t i = IndexOf(control);
    if (i < enabled_.size()) {
        enabled_[i] = enabled;
    }
}

std::string TerminalCopyUi::Caption() {
    return LoadResString(ids::kAppName);
}

bool TerminalCopyUi::Interrupted() const {
    return options_.interrupted != nullptr && options_.interrupted->load();
}

void TerminalCopyUi::Notice(const std::string& text) {
    if (!options_.quiet) {
        err_ << text << "\n" << std::flush;
    }
}

std::uint32_t TerminalCopyUi::WaitForUnit(const std::string& /*caption*/) {
    std::optional<platform::InterruptGuard> guard;
    if (options_.guardInterrupts) {
        guard.emplace();
    }
    timedOut_ = false;
    severalUnits_.clear();
    auto strategy = MakeBaseUnitStrategy(library_);
    strategy->wanted = options_.wanted;
    // As the wait window is not shown for a unit that is there already, a connected unit
    // is taken without the instruction.
    std::uint32_t serial = 0;
    if (strategy->Check(serial)) {
        return Chosen(serial);
    }
    const std::string instruction =
        options_.wanted != 0
            ? FormatText(LoadResString(ids::kWantedUnitWait), {std::int64_t{options_.wanted}})
            : BaseUnitWaitMessage();
    Notice(FormatText(LoadResString(ids::kWaitCancelHint), {std::string_view(instruction)}));
    WaitClock clock(clock_, options_.waitLimitMs, options_.interrupted);
    bool dots = false;
    WaitHooks hooks;
    hooks.cancel = clock.stop();
    if (options_.showProgress && !options_.quiet) {
        hooks.onTick = [this, &dots] {
            err_ << '.' << std::flush;
            dots = true;
        };
    }
    WaitUnit_Poller poller;
    poller.AddStrategy(strategy);
    serial = WaitBlocking(poller, clock, hooks);
    if (dots) {
        err_ << '\n' << std::flush;
    }
    timedOut_ = serial == 0 && clock.expired() && !Interrupted();
    return Chosen(serial);
}

std::uint32_t TerminalCopyUi::Chosen(std::uint32_t serial) {
    unit_ = serial;
    if (serial == 0 || !options_.refuseSeveral) {
        return serial;
    }
    std::vector<std::uint32_t> connected = ConnectedBaseUnits(library_);
    if (connected.size() > 1) {
        severalUnits_ = std::move(connected);
        unit_ = 0;
    }
    return unit_;
}

bool TerminalCopyUi::Confirm(const std::string& text, const std::string& /*caption*/) {
    if (options_.assumeYes) {
        Notice(text);
        return true;
    }
    std::optional<platform::InterruptGuard> guard;
    if (options_.guardInterrupts) {
        guard.emplace();
    }
    err_ << text << "\n[y/N] " << std::flush;
    std::string line;
    // End of input, or a read cut short by Ctrl-C, is no.
    if (std::getline(in_, line) && !Interrupted()) {
        return IsYesAnswer(line);
    }
    err_ << "\n" << std::flush;
    return false;
}

void TerminalCopyUi::ShowMessage(const std::string& text, const std::string& /*caption*/,
                                 MessageStyle style) {
    std::ostream& stream = style == MessageStyle::Plain ? out_ : err_;
    stream << text << "\n" << std::flush;
}

void TerminalCopyUi::RunCopySequence(const CopySequence& sequence) {
    // Also under --quiet: it answers the user's own Ctrl-C.
    std::optional<platform::WritingGuard> guard;
    if (options_.guardInterrupts) {
        guard.emplace("\n" + LoadResString(ids::kWritingNotice) + "\n");
    }
    if (!options_.showProgress || options_.quiet) {
        sequence(CopyProgressReport{});
        return;
    }
    // Cleared also when a step fails, before its message is shown.
    CopyProgressLine line(CopySequenceFor(unit_), err_);
    sequence([&line](const CopyProgress& progress) { line.Show(progress); });
}

}  // namespace vonnet::cli
