#include "core/app/CopyLog.h"

#include <limits>
#include <utility>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/platform/AppendFile.h"
#include "core/platform/FileLines.h"
#include "core/platform/FileStatus.h"

namespace vonnet {

namespace {

constexpr char kLogFolderName[] = "vonnet";
constexpr char kLogFileName[] = "log.jsonl";
constexpr int kMaxNesting = 64;

std::string Text(int id, std::initializer_list<FormatArg> args) {
    return FormatText(LoadResString(id), args);
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::optional<std::string> FolderWarning(const platform::FolderResult& folder) {
    switch (folder.outcome) {
        case platform::FolderOutcome::Ready:
            return std::nullopt;
        case platform::FolderOutcome::NotAFolder:
            return Text(ids::kLogFolderNotFolder, {folder.path});
        case platform::FolderOutcome::IsLink:
            return Text(ids::kLogPathIsLink, {folder.path});
        case platform::FolderOutcome::Failed:
            break;
    }
    return Text(ids::kLogFolderFailed, {folder.path, platform::ErrorText(folder.error)});
}

std::optional<std::string> AppendWarning(const std::string& path,
                                         const platform::AppendResult& append, std::size_t size) {
    switch (append.outcome) {
        case platform::AppendOutcome::Appended:
            return std::nullopt;
        case platform::AppendOutcome::IsLink:
            return Text(ids::kLogPathIsLink, {path});
        case platform::AppendOutcome::NotRegular:
            return Text(ids::kLogFileNotRegular, {path});
        case platform::AppendOutcome::Short:
            return Text(ids::kLogFileShort, {path, static_cast<std::int64_t>(append.written),
                                             static_cast<std::int64_t>(size)});
        case platform::AppendOutcome::Failed:
            break;
    }
    return Text(ids::kLogFileFailed, {path, platform::ErrorText(append.error)});
}

// How deep arrays and objects nest, strings passed over: the parser is not asked to build
// a value deeper than any record, however long the line.
bool NestedWithin(std::string_view line, int limit) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) {
                return false;
            }
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

const OrderedJson* Member(const OrderedJson& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

std::string StringMember(const OrderedJson& object, const char* key) {
    const OrderedJson* value = Member(object, key);
    return value != nullptr && value->is_string() ? value->get<std::string>() : std::string();
}

// Eight hexadecimal digits, as the record writes a serial (either case).
std::optional<std::uint32_t> SerialOf(const std::string& text) {
    if (text.size() != 8) {
        return std::nullopt;
    }
    std::uint32_t serial = 0;
    for (const char c : text) {
        std::uint32_t digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        serial = serial * 16 + digit;
    }
    return serial;
}

}  // namespace

std::string CopyLogPath(const ProgramEnvironment& environment) {
    const auto withoutEndSlashes = [](std::string folder) {
        while (folder.size() > 1 && folder.back() == '/') {
            folder.pop_back();
        }
        return folder == "/" ? std::string() : folder;
    };
    std::string state;
    // The XDG rules: a relative XDG_STATE_HOME is invalid and is to be ignored.
    if (environment.stateHome.starts_with('/')) {
        state = withoutEndSlashes(environment.stateHome);
    } else if (!environment.language.home.empty()) {
        state = withoutEndSlashes(environment.language.home) + "/.local/state";
    } else {
        return {};
    }
    return state + "/" + kLogFolderName + "/" + kLogFileName;
}

std::optional<std::string> AppendCopyLog(const std::string& path, const CopyRecord& record) {
    if (path.empty()) {
        return LoadResString(ids::kLogNoPlace);
    }
    if (auto warning = FolderWarning(platform::MakePrivateFolder(FolderOf(path)))) {
        return warning;
    }
    const std::string line = DumpJsonText(CopyRecordJson(record)) + "\n";
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(line.data());
    return AppendWarning(path, platform::AppendWhole(path, {bytes, line.size()}), line.size());
}

std::optional<LoggedCopy> ParseCopyLogLine(std::string_view line) {
    if (line.size() > kMaxCopyLogLineBytes || !NestedWithin(line, kMaxNesting)) {
        return std::nullopt;
    }
    // No exceptions: a line that is no JSON (or not valid UTF-8) is discarded.
    const OrderedJson value = OrderedJson::parse(line, nullptr, false);
    if (!value.is_object()) {
        return std::nullopt;
    }
    LoggedCopy copy;
    copy.line = std::string(line);
    copy.start = ParseRecordTime(StringMember(value, "start"));
    copy.kind = StringMember(value, "kind");
    copy.outcome = StringMember(value, "outcome");
    copy.reason = StringMember(value, "reason");
    if (const OrderedJson* unit = Member(value, "unit")) {
        copy.unitSerial = SerialOf(StringMember(*unit, "serial"));
        copy.unitModel = StringMember(*unit, "model");
    }
    if (const OrderedJson* history = Member(value, "history")) {
        copy.historyPath = StringMember(*history, "path");
    }
    if (const OrderedJson* failure = Member(value, "failure")) {
        // A code is a signed 32-bit number; one beyond 64 bits signed is none of ours.
        const OrderedJson* code = Member(*failure, "code");
        if (code != nullptr && code->is_number_integer() &&
            (!code->is_number_unsigned() ||
             code->get<std::uint64_t>() <=
                 static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))) {
            copy.failureCode = code->get<std::int64_t>();
        }
    }
    return copy;
}

CopyLogReading ReadCopyLog(const std::string& path, const std::function<void(LoggedCopy&&)>& each) {
    CopyLogReading reading;
    const platform::LinesResult lines = platform::ReadFileLines(
        path, kMaxCopyLogLineBytes, [&](std::string_view line, bool tooLong) {
            std::optional<LoggedCopy> copy = tooLong ? std::nullopt : ParseCopyLogLine(line);
            if (!copy) {
                ++reading.unreadable;
                return;
            }
            ++reading.records;
            each(std::move(*copy));
        });
    switch (lines.outcome) {
        case platform::LinesOutcome::Read:
            break;
        case platform::LinesOutcome::Missing:
            reading.status = CopyLogReading::Status::Missing;
            break;
        case platform::LinesOutcome::IsLink:
            reading.status = CopyLogReading::Status::Refused;
            reading.problem = Text(ids::kLogIsLink, {path});
            break;
        case platform::LinesOutcome::NotRegular:
            reading.status = CopyLogReading::Status::Refused;
            reading.problem = Text(ids::kLogNotRegular, {path});
            break;
        case platform::LinesOutcome::Failed:
            reading.status = CopyLogReading::Status::Refused;
            reading.problem = Text(ids::kLogReadFailed, {path, platform::ErrorText(lines.error)});
            break;
    }
    return reading;
}

}  // namespace vonnet
