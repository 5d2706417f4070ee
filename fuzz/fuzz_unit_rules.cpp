// Feeds arbitrary words to what an emulated unit parses besides frames: the key rules of its
// commands, the faults of `vonnet-emu fault`, the plug options and the model names.
//
// Input: byte 0 picks the parser (bits 0-2) and the model or command (bits 3-7); the rest is a
// value (the key rules, model names and times) or words separated by zero bytes (faults, options, a
// request's KEY, VALUE pairs).
//
// What must hold: a rule takes a number exactly when it is the "%d" form of one in range, and
// takes every text and number the PC's setters send within the limits; a time that is taken
// reads back as itself; a request is taken exactly when each entry meets its rule and no
// required key is missing, and a refusal names the entry at fault; faults and options that
// parse are described in words that parse to the same, and a refusal says why and changes
// nothing; a unit plugged with the options dumps well-formed JSON.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "JsonLeaves.h"
#include "core/identity/DeviceType.h"
#include "core/protocol/SetterRules.h"
#include "core/text/Cp932.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/FaultPlan.h"
#include "emulator/unit/KeyRules.h"
#include "emulator/unit/ModelTable.h"
#include "emulator/unit/RemoteUnit.h"
#include "emulator/unit/UnitClock.h"
#include "emulator/unit/UnitStatus.h"

namespace {

namespace emu = vonnet::emu;

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    if (text.empty()) {
        return words;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t zero = text.find('\0', start);
        words.emplace_back(text.substr(start, zero - start));
        if (zero == std::string_view::npos || words.size() == 40) {
            return words;
        }
        start = zero + 1;
    }
}

void CheckRule(const emu::KeyRule& rule, std::string_view value) {
    const std::uint16_t detail = emu::CheckValue(rule, value);
    switch (rule.rule) {
        case emu::ValueRule::Number: {
            std::int64_t number = 0;
            const bool parsed = emu::ParseDecimal(value, number);
            if (parsed) {
                FUZZ_CHECK(std::to_string(number) == value);
            }
            FUZZ_CHECK((detail == 0) == (parsed && number >= rule.low && number <= rule.high));
            break;
        }
        case emu::ValueRule::Text:
            if (detail == 0) {
                FUZZ_CHECK(emu::IsWholeCp932(value));
                FUZZ_CHECK(static_cast<std::int64_t>(value.size()) >= rule.low &&
                           static_cast<std::int64_t>(value.size()) <= rule.high);
            }
            break;
        case emu::ValueRule::YesNo:
            FUZZ_CHECK((detail == 0) == (value == "0" || value == "1"));
            break;
        case emu::ValueRule::SmsPassword:
            FUZZ_CHECK((detail == 0) ==
                       (value.size() == 4 && std::all_of(value.begin(), value.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
                                   (c >= 'a' && c <= 'z');
                        })));
            break;
        case emu::ValueRule::DateTime: {
            const std::optional<std::int64_t> seconds = emu::ParseDateTime14(value);
            FUZZ_CHECK((detail == 0) == seconds.has_value());
            if (seconds) {
                // "YYYY-MM-DD HH:MM:SS" back to the 14 digits it was read from.
                std::string shown = emu::FormatUtc(*seconds);
                shown.erase(std::remove_if(shown.begin(), shown.end(),
                                           [](char c) { return c < '0' || c > '9'; }),
                            shown.end());
                FUZZ_CHECK(shown == value);
            }
            break;
        }
        case emu::ValueRule::Block:
            FUZZ_CHECK((detail == 0) == (static_cast<std::int64_t>(value.size()) >= rule.low &&
                                         static_cast<std::int64_t>(value.size()) <= rule.high));
            break;
        case emu::ValueRule::PaddedName:
            if (detail == 0) {
                FUZZ_CHECK(static_cast<std::int64_t>(value.size()) == rule.high);
            }
            break;
    }
}

// What the PC sends within its limits, the unit takes.
void CheckPcValues(const emu::KeyRule& rule, std::string_view utf8, std::int64_t number) {
    if (rule.rule == emu::ValueRule::Text) {
        const std::string bytes = vonnet::ToCp932(utf8);
        const auto length = static_cast<std::int64_t>(bytes.size());
        if (length >= rule.low && length <= rule.high) {
            FUZZ_CHECK(emu::CheckValue(rule, bytes) == 0);
        }
    }
    if (rule.rule == emu::ValueRule::Number) {
        const bool inRange = number >= rule.low && number <= rule.high;
        FUZZ_CHECK((emu::CheckValue(rule, vonnet::setters::DecimalText(number)) == 0) == inRange);
    }
    if (rule.rule == emu::ValueRule::YesNo) {
        FUZZ_CHECK(emu::CheckValue(rule, number != 0 ? "1" : "0") == 0);
    }
}

void CheckKeyRules(std::string_view value) {
    std::int64_t number = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(value.size(), 8); ++i) {
        number = static_cast<std::int64_t>(static_cast<std::uint64_t>(number) << 8 |
                                           static_cast<unsigned char>(value[i]));
    }
    // Mostly 32-bit values, as the setters take, now and then beyond.
    if ((value.size() & 1) == 0) {
        number = static_cast<std::int32_t>(number);
    }
    for (const std::string_view command : emu::AllCommandNames()) {
        for (const emu::KeyRule& rule : emu::CommandKeyRules(command)) {
            FUZZ_CHECK(emu::FindKeyRule(command, rule.key) == &rule);
            FUZZ_CHECK(rule.low <= rule.high);
            CheckRule(rule, value);
            CheckPcValues(rule, value, number);
        }
    }
}

void CheckRequest(std::string_view command, const std::vector<std::string>& words) {
    vonnet::ParamMap entries;
    for (std::size_t i = 0; i + 1 < words.size(); i += 2) {
        entries[words[i]] = words[i + 1];
    }
    const std::optional<emu::Refusal> refusal = emu::CheckRequest(command, entries);
    if (!refusal) {
        for (const auto& [key, value] : entries) {
            const emu::KeyRule* rule = emu::FindKeyRule(command, key);
            FUZZ_CHECK(rule != nullptr && emu::CheckValue(*rule, value) == 0);
        }
        for (const emu::KeyRule& rule : emu::CommandKeyRules(command)) {
            FUZZ_CHECK(!rule.required || entries.count(std::string(rule.key)) != 0);
        }
        return;
    }
    const emu::KeyRule* rule = emu::FindKeyRule(command, refusal->key);
    const auto entry = entries.find(refusal->key);
    if (refusal->detail == emu::kDetailMissingKey) {
        FUZZ_CHECK(rule != nullptr && rule->required && entry == entries.end());
    } else if (refusal->detail == emu::kDetailUnknownKey) {
        FUZZ_CHECK(rule == nullptr && entry != entries.end());
    } else {
        FUZZ_CHECK(rule != nullptr && entry != entries.end() &&
                   emu::CheckValue(*rule, entry->second) == refusal->detail);
    }
}

std::vector<std::string> DescriptionWords(const std::string& line) {
    std::vector<std::string> words;
    std::istringstream in(line);
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

void CheckFaults(emu::Model model, const std::vector<std::string>& words) {
    const std::span<const std::string_view> commands = emu::ModelCommands(model);
    emu::FaultPlan plan;
    FUZZ_CHECK(plan.Set(std::vector<std::string>{"timeout", "2"}, commands).empty());
    FUZZ_CHECK(
        plan.Set(std::vector<std::string>{"status", "WUINF", "2", "9", "3"}, commands).empty());
    const std::vector<std::string> before = plan.Describe();
    const std::string error = plan.Set(words, commands);
    if (!error.empty()) {
        FUZZ_CHECK(plan.Describe() == before);
        return;
    }
    FUZZ_CHECK(!words.empty());
    if (words[0] == "corrupt-store") {
        // Only a write the model takes.
        FUZZ_CHECK(words.size() == 2 && emu::WritesUnitStore(words[1]) &&
                   emu::ModelTakesCommand(model, words[1]) && plan.CorruptsStore(words[1]));
    }
    // The description of the faults in force, set on a fresh plan, describes the same.
    const std::vector<std::string> lines = plan.Describe();
    emu::FaultPlan again;
    for (const std::string& line : lines) {
        FUZZ_CHECK(again.Set(DescriptionWords(line), commands).empty());
    }
    FUZZ_CHECK(again.Describe() == lines);
    if (words[0] == "clear") {
        FUZZ_CHECK(lines.empty());
    }
}

// The options as words that plug a unit with them.
std::vector<std::string> OptionWords(const emu::UnitOptions& options) {
    std::vector<std::string> words;
    if (options.needsSave) {
        words.push_back("--needs-save");
    }
    if (options.noEncd) {
        words.push_back("--no-encd");
    }
    if (options.noEvt0) {
        words.push_back("--no-evt0");
    }
    words.push_back("--apn-busy=" + std::to_string(options.apnWorkingAnswers));
    if (options.remote) {
        const emu::RemoteSpec& remote = *options.remote;
        char serial[16];
        std::snprintf(serial, sizeof serial, "%X", static_cast<unsigned>(remote.serial));
        words.push_back("--remote");
        words.push_back(emu::RemoteSpecModelName(remote) + ",serial=" + serial +
                        ",name=" + remote.name + ",number=" + std::to_string(remote.number) +
                        ",channel=" + std::to_string(remote.channel) +
                        ",band=" + std::to_string(remote.band));
    }
    return words;
}

bool SameOptions(const emu::UnitOptions& a, const emu::UnitOptions& b) {
    if (a.needsSave != b.needsSave || a.noEncd != b.noEncd || a.noEvt0 != b.noEvt0 ||
        a.apnWorkingAnswers != b.apnWorkingAnswers ||
        a.remote.has_value() != b.remote.has_value()) {
        return false;
    }
    if (!a.remote) {
        return true;
    }
    const emu::RemoteSpec& x = *a.remote;
    const emu::RemoteSpec& y = *b.remote;
    return x.serial == y.serial && x.variant == y.variant && x.name == y.name &&
           x.number == y.number && x.channel == y.channel && x.band == y.band;
}

void CheckOptions(emu::Model model, const std::vector<std::string>& words) {
    emu::UnitOptions sentinel;
    sentinel.noEncd = true;
    sentinel.apnWorkingAnswers = 7;
    emu::UnitOptions options = sentinel;
    const std::string error = emu::ParseUnitOptions(words, options);
    if (!error.empty()) {
        FUZZ_CHECK(SameOptions(options, sentinel));
        return;
    }
    FUZZ_CHECK(options.apnWorkingAnswers <= 1000);
    if (options.remote) {
        const emu::RemoteSpec& remote = *options.remote;
        const std::optional<emu::RemoteModelInfo> info =
            emu::FindRemoteModel(emu::RemoteSpecModelName(remote));
        FUZZ_CHECK(info.has_value() && info->deviceType == vonnet::DeviceTypeOf(remote.serial) &&
                   info->variant == remote.variant);
        FUZZ_CHECK(remote.serial != 0 && remote.band <= 7);
        FUZZ_CHECK(vonnet::Cp932ByteCount(remote.name) <= emu::kRemoteNameSize);
    }
    // Said again in words of its own, the options parse to the same.
    emu::UnitOptions again;
    if (!options.remote || options.remote->name.find(',') == std::string::npos) {
        FUZZ_CHECK(emu::ParseUnitOptions(OptionWords(options), again).empty());
        FUZZ_CHECK(SameOptions(again, options));
    }

    emu::EmulatedUnit unit(model, (std::uint32_t{emu::ModelDeviceType(model)} << 17) | 1u, options);
    std::ostringstream json;
    unit.Dump(json, true, false);
    vonnet::fuzz::JsonLeaves leaves;
    FUZZ_CHECK(vonnet::fuzz::ReadJson(json.str(), leaves));
}

void CheckModelName(std::string_view text) {
    const std::optional<emu::Model> model = emu::ParseModel(text);
    if (model) {
        FUZZ_CHECK(emu::ModelName(*model) == text);
    }
    for (const emu::Model each : emu::AllModels()) {
        FUZZ_CHECK(emu::ParseModel(emu::ModelName(each)) == each);
    }
    FUZZ_CHECK(emu::IsKnownCommand(text) ==
               (std::find(emu::AllCommandNames().begin(), emu::AllCommandNames().end(), text) !=
                emu::AllCommandNames().end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const std::uint8_t selector = data[0];
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::span<const emu::Model> models = emu::AllModels();
    const emu::Model model = models[(selector >> 3) % models.size()];
    switch ((selector & 7u) % 5) {
        case 0:
            CheckKeyRules(rest);
            break;
        case 1: {
            const std::span<const std::string_view> commands = emu::AllCommandNames();
            CheckRequest(commands[(selector >> 3) % commands.size()], Words(rest));
            break;
        }
        case 2:
            CheckFaults(model, Words(rest));
            break;
        case 3:
            CheckOptions(model, Words(rest));
            break;
        default:
            CheckModelName(rest);
    }
    return 0;
}
