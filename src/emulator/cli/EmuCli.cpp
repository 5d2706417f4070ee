#include "emulator/cli/EmuCli.h"

#include <memory>
#include <vector>

#include "emulator/cli/Commands.h"
#include "emulator/cli/HelpFormat.h"
#include "emulator/cli/UsageErrors.h"

#ifndef VONNET_VERSION
// Used only when the build defines no version of its own.
#define VONNET_VERSION "0"
#endif

namespace vonnet::emu::cli {

namespace {

// The parser of the whole program: its commands, help and version.
struct Program {
    CLI::App parser{"", "vonnet-emu"};
    std::vector<Command> commands;
    CLI::App* help = nullptr;
    std::string helpTopic;
    CLI::App* version = nullptr;
    bool versionFlag = false;

    explicit Program(Streams io) {
        // The commands take the formatter and the help flag from here.
        parser.formatter(std::make_shared<HelpFormatter>());
        parser.set_help_flag("-h,--help", "this usage");
        parser.add_flag("--version", versionFlag, "the program's version");
        // One command a line: after it, a command's name is an argument like any other.
        parser.require_subcommand(0, 1);
        for (const auto add :
             {AddServe, AddPlug, AddUnplug, AddList, AddDump, AddFault, AddTrace, AddStop}) {
            commands.push_back(add(parser, io));
        }
        help = parser.add_subcommand("help",
                                     "The overview of the program, or the usage of "
                                     "COMMAND.");
        help->set_help_flag("-h,--help", "this overview");
        help->add_option("COMMAND", helpTopic, "a command of vonnet-emu");
        version = parser.add_subcommand("version", "The program's version.");
        version->set_help_flag("-h,--help", "this command's usage");
    }

    // The command whose part of the line was being read, or the program itself.
    const CLI::App& Chosen() const {
        const auto chosen = parser.get_subcommands();
        return chosen.empty() ? parser : *chosen.front();
    }

    // The parser checks values before it looks for --help: a command line with both is
    // answered with the usage all the same.
    bool AskedForHelp() const {
        const CLI::Option* flag = Chosen().get_help_ptr();
        return flag != nullptr && flag->count() > 0;
    }

    int PrintHelp(std::ostream& out) const {
        const CLI::App& chosen = Chosen();
        out << (&chosen == &parser || &chosen == help ? Overview() : parser.help());
        return kExitOk;
    }

    std::string MissingText(const CLI::App& command) const {
        for (const Command& each : commands) {
            if (each.parser == &command) {
                return each.missing;
            }
        }
        return {};
    }

    int Help(std::ostream& out, std::ostream& err) const {
        if (helpTopic.empty() || helpTopic == "help") {
            out << Overview();
            return kExitOk;
        }
        for (const Command& each : commands) {
            if (each.parser->get_name() == helpTopic) {
                out << each.parser->help("vonnet-emu");
                return kExitOk;
            }
        }
        if (helpTopic == "version") {
            out << version->help("vonnet-emu");
            return kExitOk;
        }
        return ReportUsage(*help, "unknown command '" + helpTopic + "'", err);
    }

    static int ReportUsage(const CLI::App& failed, const std::string& message, std::ostream& err) {
        if (failed.get_parent() != nullptr) {
            return UsageError(failed.get_name(), message, err);
        }
        err << "vonnet-emu: " << message << '\n';
        // A first try with a wrong command is answered with the overview of the right ones.
        if (message.starts_with("unknown command")) {
            err << '\n' << Overview();
        } else {
            err << "Try 'vonnet-emu --help'.\n";
        }
        return kExitUsage;
    }
};

}  // namespace

int RunEmu(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << Overview();
        return kExitUsage;
    }
    Program program(Streams{out, err});
    try {
        // The parser takes the words last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        program.parser.parse(reversed);
    } catch (const CLI::CallForHelp&) {
        return program.PrintHelp(out);
    } catch (const UsageProblem& problem) {
        if (program.AskedForHelp()) {
            return program.PrintHelp(out);
        }
        return Program::ReportUsage(program.Chosen(), problem.what(), err);
    } catch (const CLI::ParseError& error) {
        if (program.AskedForHelp()) {
            return program.PrintHelp(out);
        }
        const CLI::App& failed = program.Chosen();
        return Program::ReportUsage(failed,
                                    UsageMessage(failed, error, program.MissingText(failed)), err);
    }
    if (program.versionFlag || program.version->parsed()) {
        out << "vonnet-emu " << VONNET_VERSION << '\n';
        return kExitOk;
    }
    if (program.help->parsed()) {
        return program.Help(out, err);
    }
    for (const Command& command : program.commands) {
        if (command.parser->parsed()) {
            return command.run();
        }
    }
    err << Overview();
    return kExitUsage;
}

}  // namespace vonnet::emu::cli
