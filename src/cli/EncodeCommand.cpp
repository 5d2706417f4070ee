#include "cli/EncodeCommand.h"

#include <memory>

#include "cli/Cli.h"
#include "cli/HelpFormatter.h"
#include "core/app/HistoryLoading.h"
#include "core/history/DecoderSettings.h"
#include "core/history/PlainXml.h"
#include "core/history/SettingsHistory.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/FileStatus.h"
#include "decoder/HistoryContainer.h"

namespace vonnet::cli {

namespace {

using platform::FileKind;
using platform::WriteOutcome;

// Why the output was not written, for standard error; empty when it was.
std::string RefusalText(const platform::WriteResult& result, const std::string& input,
                        const std::string& output) {
    switch (result.outcome) {
        case WriteOutcome::Written:
            return {};
        case WriteOutcome::TargetExists:
            return output + " exists (--force replaces it)";
        case WriteOutcome::TargetIsLink:
            return output + " is a symbolic link; nothing is written through one";
        case WriteOutcome::TargetNotRegular:
            return output + " is not a regular file";
        case WriteOutcome::TargetKeptApart:
            return output + " is the same file as " + input;
        case WriteOutcome::Failed:
            break;
    }
    return "cannot write " + output + ": " + platform::ErrorText(result.error);
}

// The input is looked at before anything opens it, so that a FIFO or a device never
// blocks or is read; empty when it is a regular file (or nothing, which loading reports).
std::string InputRefusal(const platform::FileStatus& input, const std::string& path) {
    switch (input.kind) {
        case FileKind::Missing:
        case FileKind::Regular:
            return {};
        case FileKind::Unknown:
            return "cannot read " + path + ": " + platform::ErrorText(input.error);
        case FileKind::Folder:
        case FileKind::SymbolicLink:  // not seen: links are followed
        case FileKind::Other:
            break;
    }
    return path + " is not a regular file";
}

}  // namespace

namespace {

// Standard output as OUT.
constexpr char kStandardOutput[] = "-";

struct EncodeArguments {
    std::string input;
    std::string output;
    bool force = false;
};

int RunEncode(const EncodeArguments& args, const CommandIo& io) {
    const std::string& input = args.input;
    const std::string& output = args.output;
    const bool toStandardOutput = output == kStandardOutput;
    std::ostream& err = io.err;
    if (input == kStandardOutput) {
        err << "vonnet-cli encode: IN must name a file; - stands for standard output, as OUT\n";
        return kExitUsage;
    }
    // The enciphered form is binary, which a terminal would show as noise.
    if (toStandardOutput && io.outIsTerminal) {
        err << "vonnet-cli encode: standard output is a terminal; the enciphered form is "
               "binary, so redirect it to a file or a pipe\n";
        return kExitFailed;
    }
    platform::AtomicWriteOptions options;
    options.replace = args.force;

    const platform::FileStatus inputStatus = platform::StatusOf(input, platform::Links::Follow);
    if (const std::string refusal = InputRefusal(inputStatus, input); !refusal.empty()) {
        err << "vonnet-cli: " << refusal << "\n";
        return kExitFailed;
    }
    options.keepApart = inputStatus;
    // Refused before the input is even loaded: the answer does not depend on it.
    if (!toStandardOutput) {
        if (const std::string refusal =
                RefusalText(platform::CheckWriteTarget(output, options), input, output);
            !refusal.empty()) {
            err << "vonnet-cli: " << refusal << "\n";
            return kExitFailed;
        }
    }

    // Only what loads as a history is enciphered, by the same loader and limits as inspect.
    SettingsHistory history;
    if (const auto failure = LoadHistoryForUser(history, input)) {
        err << *failure << "\n";
        return kExitFailed;
    }
    if (!IsPlainXml(input)) {
        err << "vonnet-cli: " << input << " is not a plain XML history\n";
        return kExitFailed;
    }
    const platform::FileContent content =
        platform::ReadRegularFile(input, container::kMaxXmlLength);
    if (content.error != 0) {
        err << "vonnet-cli: cannot read " << input << ": " << platform::ErrorText(content.error)
            << "\n";
        return kExitFailed;
    }
    // The bytes enciphered must be those of the file that loaded.
    if (!content.status.SameFileAs(inputStatus)) {
        err << "vonnet-cli: " << input << " was replaced while it was read\n";
        return kExitFailed;
    }
    const Bytes enciphered = container::Encode(content.bytes, DecoderSettings{}.applicationId);
    if (enciphered.empty()) {
        err << "vonnet-cli: " << input << " is too large to encipher\n";
        return kExitFailed;
    }
    if (toStandardOutput) {
        // Whether it was all written is checked at the program's end, as for every output.
        io.out.write(reinterpret_cast<const char*>(enciphered.data()),
                     static_cast<std::streamsize>(enciphered.size()));
        io.out.flush();
        return kExitOk;
    }
    if (const std::string refusal =
            RefusalText(platform::WriteFileAtomically(output, enciphered, options), input, output);
        !refusal.empty()) {
        err << "vonnet-cli: " << refusal << "\n";
        return kExitFailed;
    }
    io.out << output << "\n";
    return kExitOk;
}

}  // namespace

AddedCommand AddEncodeCommand(CLI::App& program) {
    auto args = std::make_shared<EncodeArguments>();
    CLI::App* command = program.add_subcommand(
        "encode",
        "write the plain history IN in the enciphered form to OUT (- for standard\n"
        "output); an existing OUT is replaced only with --force (never the input\n"
        "itself, a symbolic link or anything but a regular file)");
    SetUsage(*command, {"IN OUT [--force]"});
    command->add_option("IN", args->input, "the plain XML history to encipher")->required();
    command
        ->add_option("OUT", args->output,
                     "the file to write, through a new file that takes its name only\n"
                     "once it is complete; - writes to standard output (not a terminal)")
        ->required();
    command->add_flag("--force", args->force, "replace an existing OUT");
    command->footer(
        "Without - the name of the file written is printed on standard output.\n"
        "Exit status: 0 written, 1 not written (the message says why), 2 wrong command line.");
    return {command, [args](const CommandIo& io) { return RunEncode(*args, io); }};
}

}  // namespace vonnet::cli
