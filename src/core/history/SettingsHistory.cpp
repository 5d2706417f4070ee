#include "core/history/SettingsHistory.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/base/ExceptionVNT.h"
#include "core/base/ProgramPaths.h"
#include "core/history/HistoryCodes.h"
#include "core/history/HistoryDecoder.h"
#include "core/history/PlainXml.h"
#include "core/history/XmlLiteHelper.h"
#include "core/platform/ProgramFile.h"
#include "core/platform/TempFile.h"
#include "core/registration/Registration.h"
#include "core/text/Base64.h"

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
        magnitude = std::min(kLimit, magnitude * 10 + (text[i] - '0'));
    }
    if (negative) {
        return static_cast<std::int32_t>(-magnitude);
    }
    return static_cast<std::int32_t>(std::min(magnitude, kLimit - 1));
}

// The serial is read as the text with "0x" in front in base 16, so only a text that starts
// with a hexadecimal digit has a value.
std::uint32_t ReadSerial(std::string_view text) {
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint32_t>::max();
    std::uint64_t value = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) {
            break;
        }
        value = std::min(kMax, value * 16 + static_cast<std::uint64_t>(digit));
    }
    return static_cast<std::uint32_t>(value);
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

void SettingsHistory::ReadXml(const std::string& path, XmlNode& tree) const {
    XmlLiteHelper reader;
    if (IsPlainXml(path)) {
        Require(reader.ReadFile(path, tree) == 0, "", history_codes::kPlainNotRead);
        return;
    }
    // The decoded form lives in a temporary file only while it is read; the file goes with
    // its owner, whatever happens.
    const std::optional<platform::ScopedTempFile> decoded = platform::ScopedTempFile::Create();
    Require(decoded.has_value(), "", history_codes::kNoTemporaryFile);
    const std::optional<std::int32_t> result = RunHistoryDecoder(decoder_, path, decoded->path());
    Require(result.has_value() && DecoderSucceeded(*result), "", history_codes::kDecoderFailed);
    Require(reader.ReadFile(decoded->path(), tree) == 0, "", history_codes::kDecodedNotRead);
}

void SettingsHistory::Load(const std::string& path) {
    XmlNode tree;
    ReadXml(path, tree);
    RegInfoHeader registration = ReadRegistration(tree);
    Swap(tree);
    Registration = std::move(registration);
}

std::int32_t SettingsHistory::TryLoad(const std::string& path) {
    try {
        Load(path);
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
    out = ReadDecimal(node->text());
    return true;
}

std::uint32_t SettingsHistory::GetHistorySerial() const {
    try {
        std::string serial;
        Require(GetKeyText(GetUINF(), "SER", serial), "", history_codes::kNoSerial);
        return ReadSerial(serial);
    } catch (const ExceptionVNT&) {
        return 0;
    }
}

}  // namespace vonnet
