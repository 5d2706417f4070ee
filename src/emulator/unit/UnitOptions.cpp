// The plug options of an emulated unit: parsing and their help text.
#include <charconv>
#include <string>
#include <vector>

#include "core/base/Utf8.h"
#include "core/identity/DeviceType.h"
#include "core/identity/Serial.h"
#include "core/text/Cp932.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/RemoteUnit.h"

namespace vonnet::emu {

namespace {

constexpr std::uint32_t kMaxApnWorkingAnswers = 1000;

// Accepts text only when from_chars consumes all of it and the number fits T, so "12x", "+5" and "
// 5" fail, as does "0x10" in base 16. Ten characters are enough for 4294967295, the largest 32-bit
// value. On failure value may already have changed ("12x" leaves 12), so callers must not use it
// then.
template <typename T>
bool ParseUnsigned(std::string_view text, T& value, int base = 10) {
    if (text.empty() || text.size() > 10) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return error == std::errc{} && end == text.data() + text.size();
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// result therefore has at least one element, which ParseRemote needs for parts.front(). The parts
// are views into text and must not outlive it.
std::vector<std::string_view> SplitCommas(std::string_view text) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = text.find(',', start);
        // Without a further comma the count is npos minus start, which substr cuts down to what is
        // left of the text.
        parts.push_back(text.substr(start, comma - start));
        if (comma == std::string_view::npos) {
            return parts;
        }
        start = comma + 1;
    }
}

std::string ParseByte(std::string_view field, std::string_view text, unsigned most,
                      std::uint8_t& out) {
    // The limit is checked while the number is still wide, so the cast below loses nothing: with a
    // limit of 255, "256" is refused rather than stored as 0. On an error out keeps its value.
    unsigned value = 0;
    if (!ParseUnsigned(text, value) || value > most) {
        return "--remote: " + std::string(field) + " must be a number from 0 to " +
               std::to_string(most);
    }
    out = static_cast<std::uint8_t>(value);
    return {};
}

// The first part names the model and each later one is FIELD=VALUE, where a repeated field
// replaces the earlier value. Returns an empty string on success or the first error; after an
// error remoteSpec may be partly filled and is not to be used.
std::string ParseRemote(std::string_view text, RemoteSpec& remoteSpec) {
    const std::vector<std::string_view> parts = SplitCommas(text);
    const std::optional<RemoteModelInfo> model = FindRemoteModel(parts.front());
    if (!model) {
        return "--remote: unknown remote model '" + std::string(parts.front()) + "'";
    }
    remoteSpec = RemoteSpec{};
    remoteSpec.variant = model->variant;
    // The device type goes in from bit 17 up, with 1 in the bits below: type 3 gives 3 × 131072 +
    // 1 = 393217, or 0x00060001. A serial field may replace this later.
    remoteSpec.serial = (std::uint32_t{model->deviceType} << 17) | 1u;
    for (std::size_t i = 1; i < parts.size(); ++i) {
        const std::string_view part = parts[i];
        const std::size_t equals = part.find('=');
        const std::string_view field = part.substr(0, equals);
        // Only the first '=' separates, so "name=a=b" sets the name "a=b". The npos case needs its
        // own branch because npos + 1 wraps to 0 and would make the whole part the value.
        const std::string_view value =
            equals == std::string_view::npos ? std::string_view{} : part.substr(equals + 1);
        std::string error;
        if (equals == std::string_view::npos) {
            error = "--remote: '" + std::string(part) + "' is not FIELD=VALUE";
        } else if (field == "serial") {
            std::uint32_t serial = 0;
            // ParseUnsigned allows ten characters, so the separate length check is what refuses a
            // serial padded with zeros, such as "0000020001".
            if (!ParseUnsigned(value, serial, 16) || value.size() > 8 || serial == 0) {
                error = "--remote: serial must be 1 to 8 hexadecimal digits, not 0";
            } else if (DeviceTypeOf(serial) != model->deviceType) {
                error =
                    "--remote: serial " + FormatSerial(serial) + " is not one of an " + model->name;
            }
            remoteSpec.serial = serial;
        } else if (field == "name") {
            // Validity comes first because the size is then counted on the converted text. The
            // limit is in code page 932 bytes: four double-byte kana fill all 8, although they
            // take 12 bytes in UTF-8.
            if (!IsValidUtf8(value)) {
                error = "--remote: name must be UTF-8 text";
            } else if (Cp932ByteCount(value) > kRemoteNameSize) {
                error = "--remote: name takes at most 8 bytes in code page 932";
            }
            remoteSpec.name = std::string(value);
        } else if (field == "number") {
            error = ParseByte(field, value, 255, remoteSpec.number);
        } else if (field == "channel") {
            error = ParseByte(field, value, 255, remoteSpec.channel);
        } else if (field == "band") {
            error = ParseByte(field, value, 7, remoteSpec.band);
        } else {
            error = "--remote: unknown field '" + std::string(field) + "'";
        }
        if (!error.empty()) {
            return error;
        }
    }
    return {};
}

// "--name=value" or "--name value": the value, or none when the option is another one.
std::optional<std::string> OptionValue(std::span<const std::string> args, std::size_t& i,
                                       std::string_view name, std::string& error) {
    const std::string& arg = args[i];
    if (arg == name) {
        // A missing value and a different option both return none; only error tells them apart, so
        // the caller has to look at it before calling the option unknown.
        if (i + 1 >= args.size()) {
            error = std::string(name) + " needs a value";
            return std::nullopt;
        }
        // Moves the caller's index onto the value, so its loop does not read the value as an
        // option of its own.
        return args[++i];
    }
    // The '=' must follow the name directly, so "--remotes" does not match "--remote", while
    // "--remote=" matches with an empty value. The size test keeps the index in range.
    if (arg.size() > name.size() && arg.compare(0, name.size(), name) == 0 &&
        arg[name.size()] == '=') {
        return arg.substr(name.size() + 1);
    }
    return std::nullopt;
}

}  // namespace

// Works on a local copy and assigns options only once every argument has passed, so an error
// leaves the caller's options untouched. Returns an empty string on success.
std::string ParseUnitOptions(std::span<const std::string> args, UnitOptions& options) {
    UnitOptions parsed;
    bool remoteSeen = false;
    bool apnSeen = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        std::string error;
        if (arg == "--needs-save") {
            parsed.needsSave = true;
        } else if (arg == "--no-encd") {
            parsed.noEncd = true;
        } else if (arg == "--no-evt0") {
            parsed.noEvt0 = true;
        } else if (const auto remote = OptionValue(args, i, "--remote", error)) {
            if (remoteSeen) {
                return "--remote given twice";
            }
            remoteSeen = true;
            RemoteSpec remoteSpec;
            error = ParseRemote(*remote, remoteSpec);
            parsed.remote = remoteSpec;
        } else if (const auto answers = OptionValue(args, i, "--apn-busy", error)) {
            if (apnSeen) {
                return "--apn-busy given twice";
            }
            apnSeen = true;
            if (!ParseUnsigned(*answers, parsed.apnWorkingAnswers) ||
                parsed.apnWorkingAnswers > kMaxApnWorkingAnswers) {
                error = "--apn-busy must be a number from 0 to " +
                        std::to_string(kMaxApnWorkingAnswers);
            }
        } else if (error.empty()) {
            // An error set by OptionValue, such as a last argument "--remote" without its value,
            // skips this branch and keeps its more exact message.
            error = "unknown option '" + arg + "'";
        }
        if (!error.empty()) {
            return error;
        }
    }
    options = std::move(parsed);
    return {};
}

std::string PlugOptionsHelp() {
    std::string models;
    for (const RemoteModelInfo& model : RemoteModels()) {
        models += (models.empty() ? "" : ", ") + model.name;
    }
    return "Unit options:\n"
           "  --needs-save      WSETF chunks outside a SAVE 0 ... SAVE L bracket are answered\n"
           "                    20006, and RSETF replies carry the key SAVE\n"
           "  --no-encd         older firmware: RENCD and WENCD are refused\n"
           "  --no-evt0         older firmware: the RSUCP reply lacks EVT0 and DRNG, and\n"
           "                    WSUCP refuses them\n"
           "  --apn-busy K      EAPNS is answered 30090 (still working) K times before 30000\n"
           "                    (default 2)\n"
           "  --remote MODEL[,serial=HEX][,name=TEXT][,number=N][,channel=C][,band=B]\n"
           "                    a remote unit in optical contact, for EISET and EIREG:\n"
           "                    serial of the model's device type (default: the type's first),\n"
           "                    name of at most 8 bytes in code page 932 (default empty; no\n"
           "                    commas), number and channel 0 to 255 (defaults 1 and 0),\n"
           "                    band 0 to 7 (default 0)\n"
           "                    MODEL: " +
           models + "\n";
}

}  // namespace vonnet::emu
