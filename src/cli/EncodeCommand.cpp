#include "cli/EncodeCommand.h"

#include <memory>

#include "cli/Cli.h"
#include "cli/CliText.h"
#include "cli/HelpFormatter.h"
#include "core/app/HistoryLoading.h"
#include "core/base/StringIds.h"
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
            return Text(ids::kCliFileExists, {output});
        case WriteOutcome::TargetIsLink:
            return Text(ids::kCliFileIsLink, {output});
        case WriteOutcome::TargetNotRegular:
            return Text(ids::kCliNotARegularFile, {output});
        case WriteOutcome::TargetKeptApart:
            return Text(ids::kCliSameFileAs, {output, input});
        case WriteOutcome::Failed:
            break;
    }
    return Text(ids::kCliCannotWriteFile, {output, platform::ErrorText(result.error)});
}

// The input is looked at before anything opens it, so that a FIFO or a device never
// blocks or is read; empty when it is a regular file (or nothing, which loading reports).
std::string InputRefusal(const platform::FileStatus& input, const std::string& path) {
    switch (input.kind) {
        case FileKind::Missing:
        case FileKind::Regular:
            return {};
        case FileKind::Unknown:
            return Text(ids::kCliCannotReadFile, {path, platform::ErrorText(input.error)});
        case FileKind::Folder:
        case FileKind::SymbolicLink:  // not seen: links are followed
        case FileKind::Other:
            break;
    }
    return Text(ids::kCliNotARegularFile, {path});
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
        err << "vonnet-cli encode: " << Text(ids::kCliEncodeInputIsDash) << "\n";
        return kExitUsage;
    }
    // The enciphered form is binary, which a terminal would show as noise.
    if (toStandardOutput && io.outIsTerminal) {
        err << "vonnet-cli encode: " << Text(ids::kCliEncodeToTerminal) << "\n";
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
        err << "vonnet-cli: " << Text(ids::kCliNotPlainXml, {input}) << "\n";
        return kExitFailed;
    }
    const platform::FileContent content =
        platform::ReadRegularFile(input, container::kMaxXmlLength);
    if (content.error != 0) {
        err << "vonnet-cli: "
            << Text(ids::kCliCannotReadFile, {input, platform::ErrorText(content.error)}) << "\n";
        return kExitFailed;
    }
    // The bytes enciphered must be those of the file that loaded.
    if (!content.status.SameFileAs(inputStatus)) {
        err << "vonnet-cli: " << Text(ids::kCliReplacedWhileRead, {input}) << "\n";
        return kExitFailed;
    }
    const Bytes enciphered = container::Encode(content.bytes, DecoderSettings{}.applicationId);
    if (enciphered.empty()) {
        err << "vonnet-cli: " << Text(ids::kCliTooLargeToEncipher, {input}) << "\n";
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
    CLI::App* command = program.add_subcommand("encode", Text(ids::kCliEncodeSummary));
    SetUsage(*command, {"IN OUT [--force]"});
    command->add_option("IN", args->input, Text(ids::kCliEncodeInput))->required();
    command->add_option("OUT", args->output, Text(ids::kCliEncodeOutput))->required();
    command->add_flag("--force", args->force, Text(ids::kCliEncodeForce));
    command->footer(Text(ids::kCliEncodeNotes));
    return {command, [args](const CommandIo& io) { return RunEncode(*args, io); }};
}

}  // namespace vonnet::cli
