#include "cli/Cli.h"

#include <memory>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "cli/BaseChannelCommand.h"
#include "cli/CliText.h"
#include "cli/Command.h"
#include "cli/CommandLineErrors.h"
#include "cli/CopyCommand.h"
#include "cli/EncodeCommand.h"
#include "cli/HelpFormatter.h"
#include "cli/InspectCommand.h"
#include "cli/LogCommand.h"
#include "cli/PlanCommand.h"
#include "cli/RemoteChannelCommand.h"
#include "cli/ShowCommand.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/Terminal.h"

#ifndef VONNET_VERSION
// Used when the build defines no version. A definition from the build has to be a string, since
// VersionText joins it to other text.
#define VONNET_VERSION "0"
#endif

namespace vonnet::cli {

namespace {

constexpr char kProgram[] = "vonnet-cli";

// The overview's notes: its help, where its files are, its exit statuses.
std::string Notes() {
    return Text(ids::kCliOverviewHelp) + "\n\n" + Text(ids::kCliOverviewFiles) + "\n\n" +
           Text(ids::kCliOverviewStatus);
}

// The command of that name directly under the parent; null when it has none.
const CLI::App* FindCommand(const CLI::App& parent, const std::string& name) {
    const auto found =
        parent.get_subcommands([&name](const CLI::App* sub) { return sub->get_name() == name; });
    return found.empty() ? nullptr : found.front();
}

// Every command is listed under "Commands", at every level.
void NameGroups(CLI::App& parent, const std::string& heading) {
    for (CLI::App* command : parent.get_subcommands([](CLI::App*) { return true; })) {
        command->group(heading);
        NameGroups(*command, heading);
    }
}

// The program's command line: the commands, each with what runs it once parsed.
class Program {
  public:
    Program() : app_("", kProgram) {
        app_.formatter(std::make_shared<HelpFormatter>());
        app_.set_help_flag("-h,--help", Text(ids::kCliHelpFlag));
        app_.set_version_flag("--version", VersionText(), Text(ids::kCliVersionFlag));
        app_.require_subcommand(0, 1);
        SetUsage(app_, {"COMMAND [ARGS]", "--help | --version"});

        Add(AddInspectCommand(app_));
        Add(AddShowCommand(app_));
        Add(AddEncodeCommand(app_));
        Add(AddCopyCommand(app_));
        Add(AddPlanCommand(app_));
        Add(AddBaseChannelCommand(app_));
        Add(AddRemoteChannelCommand(app_));
        Add(AddLogCommand(app_));

        help_ = app_.add_subcommand("help", Text(ids::kCliHelpCommand));
        SetUsage(*help_, {"[COMMAND [SUBCOMMAND]]"});
        help_->add_option("COMMAND", helpTopic_, Text(ids::kCliHelpTopic));
        version_ = app_.add_subcommand("version", Text(ids::kCliVersionCommand));
        SetUsage(*version_, {""});
        NameGroups(app_, Text(ids::kCliCommandsHeading));
        // Only now: a command takes the footer its parent has when it is added.
        app_.footer(Notes());
    }

    int Run(std::span<const std::string> args, const CommandIo& io) {
        if (args.empty()) {
            io.err << HelpOf(app_);
            return kExitUsage;
        }
        // CLI11 would call an unknown word only an unexpected argument.
        if (!args.front().starts_with("-") && FindCommand(app_, args.front()) == nullptr) {
            io.err << kProgram << ": " << Text(ids::kCliUnknownCommand, {args.front()}) << "\n\n"
                   << HelpOf(app_);
            return kExitUsage;
        }
        // CLI11 takes the arguments last first.
        std::vector<std::string> reversed(args.rbegin(), args.rend());
        try {
            app_.parse(reversed);
        } catch (const CLI::CallForHelp&) {
            io.out << HelpOf(SelectedCommand(app_));
            return kExitOk;
        } catch (const CLI::CallForAllHelp&) {
            io.out << HelpOf(SelectedCommand(app_));
            return kExitOk;
        } catch (const CLI::CallForVersion&) {
            io.out << VersionText() << "\n";
            return kExitOk;
        } catch (const CLI::RequiredError& error) {
            // A mistyped option leaves a requirement unmet; the mistake is what to name.
            const std::vector<std::string> unexpected = app_.remaining(true);
            return WrongCommandLine(unexpected.empty() ? CommandLineErrorText(error)
                                                       : UnexpectedArgumentsText(unexpected),
                                    io);
        } catch (const CLI::ParseError& error) {
            return WrongCommandLine(CommandLineErrorText(error), io);
        }
        if (help_->parsed()) {
            return Help(io);
        }
        if (version_->parsed()) {
            io.out << VersionText() << "\n";
            return kExitOk;
        }
        for (const auto& [command, run] : commands_) {
            if (command->parsed()) {
                return run(io);
            }
        }
        io.err << HelpOf(app_);
        return kExitUsage;
    }

  private:
    // What is wrong, and the usage of the command it is wrong for.
    int WrongCommandLine(const std::string& what, const CommandIo& io) const {
        const CLI::App& command = SelectedCommand(app_);
        io.err << CommandPath(command) << ": " << what << "\n"
               << UsageOf(command) << Text(ids::kCliRunHelpHint, {CommandPath(command)}) << "\n";
        return kExitUsage;
    }

    void Add(AddedCommand command) { commands_.push_back(std::move(command)); }

    // help [COMMAND [SUBCOMMAND]]: the overview, or the help of the command named.
    int Help(const CommandIo& io) {
        const CLI::App* topic = &app_;
        for (const std::string& name : helpTopic_) {
            const CLI::App* sub = FindCommand(*topic, name);
            if (sub == nullptr) {
                io.err << CommandPath(*topic) << ": " << Text(ids::kCliNoSuchCommand, {name})
                       << "\n"
                       << UsageOf(*help_);
                return kExitUsage;
            }
            topic = sub;
        }
        io.out << HelpOf(*topic);
        return kExitOk;
    }

    CLI::App app_;
    std::vector<AddedCommand> commands_;
    CLI::App* help_ = nullptr;
    CLI::App* version_ = nullptr;
    std::vector<std::string> helpTopic_;
};

}  // namespace

int RunCli(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    return RunCli(args, ReadProgramEnvironment(), out, err);
}

int RunCli(std::span<const std::string> args, const ProgramEnvironment& environment,
           std::ostream& out, std::ostream& err, std::istream& in) {
    const CommandIo io{
        .environment = environment,
        .out = out,
        .err = err,
        .in = in,
        .outIsTerminal =
            &out == &std::cout && platform::IsTerminal(platform::StandardStream::Output),
        .errIsTerminal =
            &err == &std::cerr && platform::IsTerminal(platform::StandardStream::Error),
    };
    Program program;
    return program.Run(args, io);
}

std::string VersionText() {
    // From the built-in table, so that a language module cannot change what is reported.
    return std::string("vonnet-cli ") + VONNET_VERSION + " (" + LoadBuiltInString(ids::kAppName) +
           " " + LoadBuiltInString(ids::kVersion) + ")";
}

}  // namespace vonnet::cli
