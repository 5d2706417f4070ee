#include "emulator/unit/UnitDump.h"

#include <optional>

#include "core/base/ExceptionVNT.h"
#include "core/base/SecretKeys.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/Registration.h"
#include "core/registration/RemoteModelName.h"
#include "core/text/Base64.h"
#include "core/text/Cp932.h"
#include "emulator/unit/CommandHandlers.h"
#include "emulator/unit/FrameTrace.h"
#include "emulator/unit/JsonText.h"
#include "emulator/unit/ModelTable.h"

namespace vonnet::emu {

namespace {

// The registration table decoded from the area, or why it does not decode.
struct DecodedTable {
    std::optional<RegInfoHeader> table;
    std::int32_t errorCode = 0;
    std::string errorMessage;
};

DecodedTable Decode(const Bytes& area) {
    DecodedTable decoded;
    try {
        RegInfoHeader header;
        ParseRegistration(area, header);
        decoded.table = std::move(header);
    } catch (const ExceptionVNT& failure) {
        decoded.errorCode = failure.code();
        decoded.errorMessage = failure.message();
    }
    return decoded;
}

std::string ShownValue(const std::string& key, const std::string& value, bool showSecrets) {
    return IsSecretKey(key) && !showSecrets ? std::string(kSecretMask) : FromCp932(value);
}

ByteView View(const Bytes& bytes) {
    return bytes;
}

void JsonRegistration(JsonText& json, const DecodedTable& decoded) {
    if (!decoded.table) {
        json.Key("registrationError").BeginObject();
        json.Key("code").Number(decoded.errorCode);
        json.Key("message").String(decoded.errorMessage);
        json.EndObject();
        return;
    }
    const RegInfoHeader& header = *decoded.table;
    json.Key("registration").BeginObject();
    json.Key("kind").Number(header.blockKind());
    json.Key("baseSerial").String(FormatSerial(GetBaseSerial(header)));
    json.Key("groups").BeginArray();
    for (const RegGroup& group : header.groups()) {
        json.BeginObject();
        json.Key("name").String(GroupName(group));
        json.Key("channel").Number(group.frequencyChannel());
        json.Key("band").Number(group.groupBand());
        json.Key("repeaters").BeginArray();
        for (const RegRepeater& repeater : group.repeaters()) {
            json.BeginObject();
            json.Key("number").Number(repeater.unitNumber());
            json.Key("serial").String(FormatSerial(repeater.unitSerial()));
            json.Key("model").String(ModelNameBySerial(repeater.unitSerial()));
            json.EndObject();
        }
        json.EndArray();
        json.Key("remotes").BeginArray();
        for (const RegRemote& remote : group.remotes()) {
            json.BeginObject();
            json.Key("number").String(RemoteNumberText(remote));
            json.Key("serial").String(FormatSerial(remote.unitSerial()));
            json.Key("model").String(RemoteModelName(remote));
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
}

void WriteJson(std::ostream& out, const DumpInput& input, bool showSecrets) {
    const UnitCore& unit = input.unit;
    JsonText json;
    json.BeginObject();
    json.Key("model").String(ModelName(unit.model));
    json.Key("serial").String(FormatSerial(unit.serial));
    json.Key("linkOpen").Bool(input.linkOpen);
    json.Key("gone").Bool(input.gone);
    json.Key("options").BeginObject();
    json.Key("needsSave").Bool(unit.options.needsSave);
    json.Key("noEncd").Bool(unit.options.noEncd);
    json.Key("noEvt0").Bool(unit.options.noEvt0);
    json.Key("apnWorkingAnswers").Number(unit.options.apnWorkingAnswers);
    json.EndObject();
    json.Key("commands").BeginArray();
    for (const std::string_view command : ModelCommands(unit.model)) {
        if (UnitTakesCommand(unit, command)) {
            json.String(command);
        }
    }
    json.EndArray();
    json.Key("clock").String(FormatUtc(unit.clock.Now()));

    json.Key("sections").BeginObject();
    for (const auto& [section, keys] : unit.settings.sections()) {
        json.Key(section).BeginObject();
        for (const auto& [key, value] : keys) {
            json.Key(key).String(ShownValue(key, value, showSecrets));
        }
        json.EndObject();
    }
    json.EndObject();

    json.Key("settingsArea").BeginObject();
    json.Key("size").Number(static_cast<std::int64_t>(unit.area.bytes().size()));
    json.Key("saveBracketOpen").Bool(unit.area.bracketOpen());
    json.Key("base64").String(EncodeBase64(View(unit.area.bytes())));
    JsonRegistration(json, Decode(unit.area.bytes()));
    json.EndObject();

    json.Key("remote");
    if (unit.remote) {
        const RemoteSpec& remoteSpec = unit.remote->remoteSpec();
        json.BeginObject();
        json.Key("model").String(RemoteSpecModelName(remoteSpec));
        json.Key("serial").String(FormatSerial(remoteSpec.serial));
        json.Key("name").String(remoteSpec.name);
        json.Key("number").Number(remoteSpec.number);
        json.Key("channel").Number(remoteSpec.channel);
        json.Key("band").Number(remoteSpec.band);
        json.Key("registrations").Number(unit.remote->registrations());
        json.Key("data").String(EncodeBase64(View(unit.remote->DataBlock())));
        json.EndObject();
    } else {
        json.Null();
    }

    json.Key("exchanges").BeginObject();
    for (const auto& [command, count] : input.exchanges) {
        json.Key(PrintableText(command)).Number(count);
    }
    json.EndObject();
    json.Key("faults").BeginArray();
    for (const std::string& fault : input.faults) {
        json.String(fault);
    }
    json.EndArray();
    json.EndObject();
    out << json.text() << '\n';
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

void TextRegistration(std::ostream& out, const DecodedTable& decoded) {
    if (!decoded.table) {
        out << "registration: does not decode (" << decoded.errorCode << ")\n";
        return;
    }
    const RegInfoHeader& header = *decoded.table;
    out << "registration: kind 0x" << std::hex << std::uppercase
        << static_cast<unsigned>(header.blockKind()) << std::dec << ", base serial "
        << FormatSerial(GetBaseSerial(header)) << ", " << header.groups().size() << " group(s)\n";
    for (const RegGroup& group : header.groups()) {
        out << "  group \"" << GroupName(group) << "\": channel "
            << static_cast<unsigned>(group.frequencyChannel()) << ", band "
            << static_cast<unsigned>(group.groupBand()) << "\n";
        for (const RegRepeater& repeater : group.repeaters()) {
            out << "    repeater " << static_cast<unsigned>(repeater.unitNumber()) << ": "
                << FormatSerial(repeater.unitSerial()) << " "
                << ModelNameBySerial(repeater.unitSerial()) << "\n";
        }
        for (const RegRemote& remote : group.remotes()) {
            out << "    remote " << RemoteNumberText(remote) << ": "
                << FormatSerial(remote.unitSerial()) << " " << RemoteModelName(remote) << "\n";
        }
    }
}

void WriteText(std::ostream& out, const DumpInput& input, bool showSecrets) {
    const UnitCore& unit = input.unit;
    out << "model: " << ModelName(unit.model) << "\n"
        << "serial: " << FormatSerial(unit.serial) << "\n"
        << "link open: " << YesNo(input.linkOpen) << ", gone: " << YesNo(input.gone) << "\n"
        << "options: needs-save " << YesNo(unit.options.needsSave) << ", no-encd "
        << YesNo(unit.options.noEncd) << ", no-evt0 " << YesNo(unit.options.noEvt0) << ", apn-busy "
        << unit.options.apnWorkingAnswers << "\n"
        << "clock: " << FormatUtc(unit.clock.Now()) << " UTC\n";
    out << "commands:";
    for (const std::string_view command : ModelCommands(unit.model)) {
        if (UnitTakesCommand(unit, command)) {
            out << ' ' << command;
        }
    }
    out << "\n";
    for (const auto& [section, keys] : unit.settings.sections()) {
        out << "[" << section << "]\n";
        for (const auto& [key, value] : keys) {
            out << "  " << key << " = " << ShownValue(key, value, showSecrets) << "\n";
        }
    }
    out << "settings area: " << unit.area.bytes().size() << " bytes"
        << (unit.area.bracketOpen() ? ", SAVE bracket open" : "") << "\n"
        << "  " << EncodeBase64(View(unit.area.bytes())) << "\n";
    TextRegistration(out, Decode(unit.area.bytes()));
    if (unit.remote) {
        const RemoteSpec& remoteSpec = unit.remote->remoteSpec();
        out << "remote in optical contact: " << RemoteSpecModelName(remoteSpec) << " "
            << FormatSerial(remoteSpec.serial) << ", name \"" << remoteSpec.name << "\", number "
            << static_cast<unsigned>(remoteSpec.number) << ", channel "
            << static_cast<unsigned>(remoteSpec.channel) << ", band "
            << static_cast<unsigned>(remoteSpec.band) << ", registered "
            << unit.remote->registrations() << " time(s)\n";
    } else {
        out << "remote in optical contact: none\n";
    }
    out << "exchanges:";
    for (const auto& [command, count] : input.exchanges) {
        out << ' ' << PrintableText(command) << ' ' << count;
    }
    out << (input.exchanges.empty() ? " none\nfaults:" : "\nfaults:");
    for (const std::string& fault : input.faults) {
        out << "\n  " << fault;
    }
    out << (input.faults.empty() ? " none\n" : "\n");
}

}  // namespace

void WriteDump(std::ostream& out, const DumpInput& input, bool json, bool showSecrets) {
    if (json) {
        WriteJson(out, input, showSecrets);
    } else {
        WriteText(out, input, showSecrets);
    }
}

}  // namespace vonnet::emu
