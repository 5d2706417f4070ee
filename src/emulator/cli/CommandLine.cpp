#include "emulator/cli/CommandLine.h"

#include <algorithm>

#include "emulator/cli/EmuCli.h"
#include "emulator/posix/SocketPath.h"

namespace vonnet::emu::cli {

CommandLine::CommandLine(std::span<const std::string> args) : rest_(args.begin(), args.end()) {}

bool CommandLine::TakeOption(std::string_view name, std::optional<std::string>& value) {
    const std::string flag = "--" + std::string(name);
    const std::string prefix = flag + "=";
    for (std::size_t i = 0; i < rest_.size();) {
        std::optional<std::string> found;
        std::size_t taken = 1;
        if (rest_[i] == flag) {
            if (i + 1 >= rest_.size()) {
                error_ = flag + " needs a value";
                return false;
            }
            found = rest_[i + 1];
            taken = 2;
        } else if (rest_[i].starts_with(prefix)) {
            found = rest_[i].substr(prefix.size());
        }
        if (!found) {
            ++i;
            continue;
        }
        if (value) {
            error_ = flag + " is given twice";
            return false;
        }
        value = std::move(found);
        rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i),
                    rest_.begin() + static_cast<std::ptrdiff_t>(i + taken));
    }
    return true;
}

bool CommandLine::TakeFlag(std::string_view name) {
    const std::string flag = "--" + std::string(name);
    const auto end = std::remove(rest_.begin(), rest_.end(), flag);
    const bool found = end != rest_.end();
    rest_.erase(end, rest_.end());
    return found;
}

bool CommandLine::TakeSocket(std::string& path) {
    std::optional<std::string> socket;
    if (!TakeOption("socket", socket)) {
        return false;
    }
    if (socket && socket->empty()) {
        error_ = "--socket needs a path";
        return false;
    }
    path = socket ? *socket : posix::ConfiguredSocketPath();
    return true;
}

bool CommandLine::NoOptionsLeft() {
    for (const std::string& arg : rest_) {
        if (arg.size() > 1 && arg[0] == '-') {
            error_ = "unknown option '" + arg + "'";
            return false;
        }
    }
    return true;
}

std::optional<std::uint32_t> ParseSerial(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    if (text.empty() || text.size() > 8) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            return std::nullopt;
        }
        value = (value << 4) | digit;
    }
    if (value == 0) {
        return std::nullopt;
    }
    return value;
}

int Report(const ControlOutcome& outcome, std::ostream& err) {
    if (outcome.ok()) {
        return kExitOk;
    }
    err << "vonnet-emu: " << outcome.error << '\n';
    return outcome.status == wire::OutcomeStatus::kUsage ? kExitUsage : kExitFailed;
}

int UsageError(std::string_view command, std::string_view message, std::ostream& err) {
    err << "vonnet-emu " << command << ": " << message << "\n"
        << "Try 'vonnet-emu --help'.\n";
    return kExitUsage;
}

bool WantsHelp(std::span<const std::string> args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace vonnet::emu::cli
