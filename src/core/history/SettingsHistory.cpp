#include "core/history/SettingsHistory.h"

#include <algorithm>
#include <cerrno>
#include <limits>
#include <optional>
#include <utility>

#include "core/base/ExceptionVNT.h"
#include "core/base/ProgramPaths.h"
#include "core/history/ContainerHeader.h"
#include "core/history/HistoryCodes.h"
#include "core/history/HistoryDecoder.h"
#include "core/history/HistoryFile.h"
#include "core/history/HistoryLimits.h"
#include "core/history/LoadFailure.h"
#include "core/history/PlainXml.h"
#include "core/history/XmlLiteHelper.h"
#include "core/platform/MemoryFile.h"
#include "core/platform/ProgramFile.h"
#include "core/registration/Registration.h"
#include "core/text/Base64.h"
#include "core/text/Sha256.h"

namespace vonnet {

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int HexDigitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Takes blanks, one optional sign and then digits, stopping at the first other character: " -12x"
// gives -12, and a text without digits gives 0.
std::int32_t ReadDecimal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsSpace(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    // Accumulated as a magnitude with room for INT32_MIN's, and held there once past it.
    constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        // Holding the magnitude at 2147483648 in each step keeps the next multiplication well
        // inside 64 bits, however many digits follow.
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    // The positive side reaches one less than the negative: "2147483648" gives 2147483647, while
    // "-2147483648" keeps its exact value.
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

// The serial is read as the text with "0x" in front in base 16, so only a text that starts
// with a hexadecimal digit has a value.
std::uint32_t ReadSerial(std::string_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        // The first character that is not a hexadecimal digit ends the number: "1A2G" gives 0x1A2,
        // or 418. A text that itself begins with "0x" stops at the x and gives 0.
        if (digit < 0) {
            break;
        }
        // Held at 0xFFFFFFFF, so a serial longer than eight significant digits neither wraps round
        // nor overflows the 64-bit product.
        value = std::min(kMax, value * 16 + static_cast<std::uint64_t>(digit));
    }
    return static_cast<std::uint32_t>(value);
}

std::string_view AsChars(ByteView bytes) {
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

[[noreturn]] void Refuse(std::int32_t code, LoadProblem problem, int systemError = 0) {
    throw HistoryLoadError(code, "", problem, systemError);
}

// Require for loading: its failures too are HistoryLoadError, with no more to say.
void Expect(bool condition, std::int32_t code) {
    if (!condition) {
        Refuse(code, LoadProblem::None);
    }
}

std::uint32_t SerialOf(const XmlNode& tree) {
    const XmlNode* uinf = tree.FindChild("UINF");
    const XmlNode* serial = uinf != nullptr ? uinf->FindChild("SER") : nullptr;
    return serial != nullptr ? ReadSerial(serial->text()) : 0;
}

RegInfoHeader ReadRegistration(const XmlNode& tree) {
    const XmlNode* setf = tree.FindChild("SETF");
    Require(setf != nullptr, "", history_codes::kNoRegistrationData);
    const XmlNode* data = setf->FindChild("DATA");
    Require(data != nullptr, "", history_codes::kNoRegistrationData);
    const Bytes bytes = DecodeBase64(data->text());
    Require(!bytes.empty(), "", history_codes::kNoRegistrationData);
    RegInfoHeader registration;
    ParseRegistration(bytes, registration);
    return registration;
}

}  // namespace

SettingsHistory::SettingsHistory()
    : SettingsHistory(
          DefaultDecoderSettings(SplitProgramPath(platform::ProgramFilePath()).directory)) {}

SettingsHistory::SettingsHistory(DecoderSettings decoder) : decoder_(std::move(decoder)) {}

XmlReadEnd SettingsHistory::ReadXml(ByteView file, XmlNode& tree) const {
    XmlLiteHelper reader;
    if (IsPlainXml(file)) {
        Expect(reader.ReadBytes(AsChars(file), tree) == 0, history_codes::kPlainNotRead);
        return reader.readEnd();
    }
    const Bytes plain = Decipher(file);
    Expect(reader.ReadBytes(AsChars(plain), tree) == 0, history_codes::kDecodedNotRead);
    return reader.readEnd();
}

Bytes SettingsHistory::Decipher(ByteView file) const {
    using history_limits::kMaxPlainBytes;
    if (const auto declared = container_header::DeclaredPlainLength(file);
        declared && *declared > kMaxPlainBytes) {
        Refuse(history_codes::kDecoderFailed, LoadProblem::PlainTooLarge);
    }
    // The library reads the very bytes that were checked, and writes the plain form, every
    // password of the history in the clear, where nothing of it outlives the process.
    std::optional<platform::MemoryFile> source = platform::MemoryFile::Create("vonnet-history");
    std::optional<platform::MemoryFile> decoded = platform::MemoryFile::Create("vonnet-plain");
    Expect(source && decoded && source->Write(file) == 0, history_codes::kNoTemporaryFile);
    const std::optional<std::int32_t> result =
        RunHistoryDecoder(decoder_, source->path(), decoded->path());
    Expect(result.has_value() && DecoderSucceeded(*result), history_codes::kDecoderFailed);
    platform::FileContent plain = decoded->Read(kMaxPlainBytes);
    if (plain.error == EFBIG) {
        Refuse(history_codes::kDecodedNotRead, LoadProblem::PlainTooLarge);
    }
    Expect(plain.error == 0, history_codes::kDecodedNotRead);
    return std::move(plain.bytes);
}

void SettingsHistory::Load(const std::string& path) {
    const HistoryFileBytes file = ReadHistoryFile(path);
    if (file.problem != LoadProblem::None) {
        Refuse(history_codes::kPlainNotRead, file.problem, file.systemError);
    }
    LoadBytes(file.bytes);
    fileSha256_ = Sha256Hex(file.bytes);
}

void SettingsHistory::LoadBytes(ByteView file) {
    if (file.size() > history_limits::kMaxFileBytes) {
        Refuse(history_codes::kPlainNotRead, LoadProblem::TooLarge);
    }
    XmlNode tree;
    const XmlReadEnd end = ReadXml(file, tree);
    SectionsRead read = SectionsReadFrom(tree, end);
    read.serial = SerialOf(tree);
    RegInfoHeader registration;
    try {
        registration = ReadRegistration(tree);
    } catch (const ExceptionVNT& failure) {
        // A missing SETF is often the work of an error that stopped reading before it.
        throw HistoryLoadError(failure.code(), failure.message(), LoadProblem::None, 0,
                               std::move(read));
    }
    Swap(tree);
    Registration = std::move(registration);
    sectionsRead_ = std::move(read);
    fileSha256_.clear();
}

std::int32_t SettingsHistory::TryLoad(const std::string& path) {
    try {
        Load(path);
        return 0;
    } catch (const ExceptionVNT& failure) {
        return failure.code();
    }
}

std::int32_t SettingsHistory::TryLoadBytes(ByteView file) {
    try {
        LoadBytes(file);
        return 0;
    } catch (const ExceptionVNT& failure) {
        return failure.code();
    }
}

const XmlNode* SettingsHistory::FindSection(std::string_view name) const noexcept {
    return FindChild(name);
}

const XmlNode& SettingsHistory::GetUINF() const {
    const XmlNode* section = FindSection("UINF");
    Require(section != nullptr, "", history_codes::kNoUINF);
    return *section;
}

const XmlNode& SettingsHistory::GetDTIM() const {
    const XmlNode* section = FindSection("DTIM");
    Require(section != nullptr, "", history_codes::kNoDTIM);
    return *section;
}

// A missing key leaves out as it was, so a default set by the caller beforehand survives.
bool SettingsHistory::GetKeyText(const XmlNode& section, std::string_view key, std::string& out) {
    const XmlNode* node = section.FindChild(key);
    if (node == nullptr) {
        return false;
    }
    out = node->text();
    return true;
}

bool SettingsHistory::GetKeyInt(const XmlNode& section, std::string_view key, std::int32_t& out) {
    const XmlNode* node = section.FindChild(key);
    if (node == nullptr) {
        return false;
    }
    // A key that is present but holds no number still counts as found and gives 0; only the return
    // value tells it from a missing key.
    out = ReadDecimal(node->text());
    return true;
}

std::uint32_t SettingsHistory::GetHistorySerial() const {
    try {
        std::string serial;
        // GetUINF is called inside the try, so a missing section gives 0 just as a missing key
        // does. A serial text without leading hexadecimal digits gives 0 too, so callers cannot
        // tell these cases apart.
        Require(GetKeyText(GetUINF(), "SER", serial), "", history_codes::kNoSerial);
        return ReadSerial(serial);
    } catch (const ExceptionVNT&) {
        return 0;
    }
}

}  // namespace vonnet
