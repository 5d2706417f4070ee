/*
 * Keeps one terminal line in step with a running copy. The constructor lists the command names of
 * each step, Text finds the step of a request in that list, and Show draws the result over the
 * previous line. The position only moves forward, so an object serves one copy.
 */
#include "cli/CopyProgressLine.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/protocol/CmdBase.h"

namespace vonnet::cli {

namespace {

// Back to the start of the line, and the rest of the line erased after the text.
constexpr char kLineStart[] = "\r";
constexpr char kEraseToEnd[] = "\x1b[K";

}  // namespace

CopyProgressLine::CopyProgressLine(CopySteps steps, std::ostream& out) : out_(out) {
    for (const CopyStep& step : steps) {
        std::vector<std::string> commands;
        if (step.makeProbe != nullptr) {
            if (const auto probe = step.makeProbe()) {
                commands.push_back(probe->GetName());
            }
        }
        commands.emplace_back(step.command);
        stepCommands_.push_back(std::move(commands));
    }
}

CopyProgressLine::~CopyProgressLine() {
    if (drawn_) {
        out_ << kLineStart << kEraseToEnd << std::flush;
    }
}

std::string CopyProgressLine::Text(const CopyProgress& progress) {
    // Searching from the current step keeps a command name that an earlier step also uses from
    // moving the count back. If no step matches, step_ stays: at 1 of three steps the text still
    // says [2/3].
    for (std::size_t i = step_; i < stepCommands_.size(); ++i) {
        const auto& commands = stepCommands_[i];
        if (std::find(commands.begin(), commands.end(), progress.command) != commands.end()) {
            step_ = i;
            break;
        }
    }
    std::string text;
    if (!stepCommands_.empty()) {
        text = "[" + std::to_string(step_ + 1) + "/" + std::to_string(stepCommands_.size()) + "] ";
    }
    text +=
        FormatText(LoadResString(ids::kSendingCommandFormat), {std::string_view(progress.command)});
    if (progress.total > 0) {
        // Caps the count at the total: 1500 sent of 1400 shows as 1400.
        const std::size_t sent = std::min(progress.sent, progress.total);
        text += "  " + FormatText(LoadResString(ids::kBytesSentFormat),
                                  {static_cast<std::int64_t>(sent),
                                   static_cast<std::int64_t>(progress.total)});
    }
    return text;
}

void CopyProgressLine::Show(const CopyProgress& progress) {
    out_ << kLineStart << Text(progress) << kEraseToEnd << std::flush;
    drawn_ = true;
}

}  // namespace vonnet::cli
