#include "emulator/cli/CommandLine.h"

#include "emulator/cli/EmuCli.h"
#include "emulator/posix/SocketPath.h"

namespace vonnet::emu::cli {

CLI::App& AddCommand(CLI::App& program, const std::string& name, const std::string& description) {
    CLI::App& command = *program.add_subcommand(name, description);
    command.set_help_flag("-h,--help", "this command's usage");
    return command;
}

void AddSocketOption(CLI::App& command, std::string& socket) {
    AddValueOption(command, "--socket", socket,
                   "the daemon's socket (default: $VONNET_EMULATOR_SOCKET, else\n"
                   "$XDG_RUNTIME_DIR/vonnet-emu/socket)")
        ->type_name("PATH")
        ->check(CLI::Validator(
            [](const std::string& path) -> std::string {
                if (path.empty()) {
                    throw UsageProblem("--socket needs a path");
                }
                return {};
            },
            ""));
}

std::string SocketPath(const std::string& given) {
    return given.empty() ? posix::ConfiguredSocketPath() : given;
}

CLI::Validator NotAnOptionOf(const CLI::App& command, const std::string& name) {
    return CLI::Validator(
        [&command, name](const std::string& value) -> std::string {
            if (value.starts_with('-') && command.get_option_no_throw(value) != nullptr) {
                throw UsageProblem(name + " needs a value");
            }
            return {};
        },
        "");
}

CLI::Validator SerialCheck(std::string hint) {
    return CLI::Validator(
        [hint = std::move(hint)](const std::string& text) -> std::string {
            if (!ParseSerial(text)) {
                throw UsageProblem("'" + text + "' is not a serial number" + hint);
            }
            return {};
        },
        "");
}

std::optional<std::uint32_t> ParseSerial(std::string_view text) {
    if (text.starts_with("0x") || text.starts_with("0X")) {
        text.remove_prefix(2);
    }
    // Eight digits fill exactly 32 bits, so the shifts below lose nothing. A bare "0x" is empty by
    // now and is refused here.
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
        // "1F" gives 1, then (1 << 4) | 15 = 31.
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
        << "Try 'vonnet-emu " << command << " --help'.\n";
    return kExitUsage;
}

}  // namespace vonnet::emu::cli
