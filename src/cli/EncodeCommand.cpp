#include "cli/EncodeCommand.h"

#include "cli/Cli.h"
#include "core/app/HistoryLoading.h"
#include "core/history/DecoderSettings.h"
#include "core/history/PlainXml.h"
#include "core/history/SettingsHistory.h"
#include "core/platform/AtomicFile.h"
#include "core/platform/FileStatus.h"
#include "decoder/HistoryContainer.h"

namespace vonnet::cli {

namespace {

constexpr const char* kUsage = "Usage: vonnet-cli encode IN OUT [--force]\n";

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

int RunEncode(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
    std::vector<std::string> names;
    platform::AtomicWriteOptions options;
    for (const std::string& arg : args) {
        if (arg == "--force") {
            options.replace = true;
        } else if (arg.starts_with("--")) {
            err << kUsage;
            return kExitUsage;
        } else {
            names.push_back(arg);
        }
    }
    if (names.size() != 2) {
        err << kUsage;
        return kExitUsage;
    }
    const std::string& input = names[0];
    const std::string& output = names[1];

    const platform::FileStatus inputStatus = platform::StatusOf(input, platform::Links::Follow);
    if (const std::string refusal = InputRefusal(inputStatus, input); !refusal.empty()) {
        err << "vonnet-cli: " << refusal << "\n";
        return kExitFailed;
    }
    options.keepApart = inputStatus;
    // Refused before the input is even loaded: the answer does not depend on it.
    if (const std::string refusal =
            RefusalText(platform::CheckWriteTarget(output, options), input, output);
        !refusal.empty()) {
        err << "vonnet-cli: " << refusal << "\n";
        return kExitFailed;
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
    if (const std::string refusal =
            RefusalText(platform::WriteFileAtomically(output, enciphered, options), input, output);
        !refusal.empty()) {
        err << "vonnet-cli: " << refusal << "\n";
        return kExitFailed;
    }
    out << output << "\n";
    return kExitOk;
}

}  // namespace vonnet::cli
