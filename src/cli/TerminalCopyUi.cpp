#include "cli/TerminalCopyUi.h"

#include <cctype>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/wait/WaitForBaseUnit.h"

namespace vonnet::cli {

namespace {

std::size_t IndexOf(CopyControl control) {
    return static_cast<std::size_t>(control);
}

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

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
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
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

std::uint32_t TerminalCopyUi::WaitForUnit(const std::string& /*caption*/) {
    auto strategy = MakeBaseUnitStrategy(library_);
    // As the wait window is not shown for a unit that is there already, a connected unit
    // is taken without the instruction.
    std::uint32_t serial = 0;
    if (strategy->Check(serial)) {
        return serial;
    }
    out_ << BaseUnitWaitMessage() << " (Ctrl-C: cancel)\n" << std::flush;
    bool dots = false;
    WaitHooks hooks;
    hooks.cancel = options_.interrupted;
    if (options_.showProgress) {
        hooks.onTick = [this, &dots] {
            out_ << '.' << std::flush;
            dots = true;
        };
    }
    WaitUnit_Poller poller;
    poller.AddStrategy(strategy);
    serial = WaitBlocking(poller, clock_, hooks);
    if (dots) {
        out_ << '\n' << std::flush;
    }
    return serial;
}

bool TerminalCopyUi::Confirm(const std::string& text, const std::string& /*caption*/) {
    out_ << text << "\n";
    bool yes = options_.assumeYes;
    if (!yes) {
        out_ << "[y/N] " << std::flush;
        std::string line;
        // End of input, or a read cut short by Ctrl-C, is no.
        if (std::getline(in_, line) && !Interrupted()) {
            yes = IsYesAnswer(line);
        } else {
            out_ << "\n";
        }
    }
    out_ << std::flush;
    if (yes && options_.onConfirmed) {
        options_.onConfirmed();
    }
    return yes;
}

void TerminalCopyUi::ShowMessage(const std::string& text, const std::string& /*caption*/,
                                 MessageStyle style) {
    std::ostream& stream = style == MessageStyle::Plain ? out_ : err_;
    stream << text << "\n" << std::flush;
}

}  // namespace vonnet::cli
