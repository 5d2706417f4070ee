/*
 * Renders the state of an emulated unit either as one JSON line or as text for reading. WriteDump
 * picks the form, and both writers walk the same DumpInput in much the same order: identity and
 * link, options, commands, clock, settings sections, settings area, remote unit, exchanges and
 * faults. Both send section values through ShownValue for masking and both get the registration
 * table from Decode, which turns a parse failure into data so that the rest of the dump still
 * appears. The JSON writer builds its whole object before it writes, while the text writer streams
 * as it goes.
 */
#include "emulator/unit/UnitDump.h"

#include <optional>

#include "core/base/ExceptionVNT.h"
#include "core/base/SecretKeys.h"
#include "core/base/Utf8.h"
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
    // Filled only after a complete parse. Readers test this member, not errorCode, to tell a
    // decoded table from a failure.
    std::optional<RegInfoHeader> table;
    std::int32_t errorCode = 0;
    std::string errorMessage;
};

DecodedTable Decode(const Bytes& area) {
    DecodedTable decoded;
    try {
        // The parse fills a local header, so an exception part way through leaves decoded.table
        // empty and no half-read table is shown. Only ExceptionVNT is turned into data here; other
        // exceptions pass on to the caller.
        RegInfoHeader header;
        ParseRegistration(area, header);
        decoded.table = std::move(header);
    } catch (const ExceptionVNT& failure) {
        decoded.errorCode = failure.code();
        decoded.errorMessage = failure.message();
    }
    return decoded;
}

// The decision rests on the key alone, so a masked value shows the same mask whatever it holds,
// even when it is empty. Other values are converted from code page 932, so callers must pass the
// stored bytes and not text already converted.
std::string ShownValue(const std::string& key, const std::string& value, bool showSecrets) {
    return IsSecretKey(key) && !showSecrets ? std::string(kSecretMask) : FromCp932(value);
}

// Names the conversion from Bytes to ByteView for the EncodeBase64 calls. The view owns nothing; a
// temporary passed in lives until the end of the calling expression, so the result must be used
// there and not stored.
ByteView View(const Bytes& bytes) {
    return bytes;
}

// Returns one of two shapes: an object with code and message when the table did not decode,
// otherwise the kind, base serial and groups. The caller must store it under a key chosen by the
// same test of decoded.table.
Json JsonRegistration(const DecodedTable& decoded) {
    if (!decoded.table) {
        Json error;
        error["code"] = decoded.errorCode;
        error["message"] = JsonText(decoded.errorMessage);
        return error;
    }
    const RegInfoHeader& header = *decoded.table;
    Json registration;
    registration["kind"] = header.blockKind();
    registration["baseSerial"] = FormatSerial(GetBaseSerial(header));
    Json groups = Json::array();
    for (const RegGroup& group : header.groups()) {
        Json repeaters = Json::array();
        for (const RegRepeater& repeater : group.repeaters()) {
            Json entry;
            entry["number"] = repeater.unitNumber();
            entry["serial"] = FormatSerial(repeater.unitSerial());
            entry["model"] = JsonText(ModelNameBySerial(repeater.unitSerial()));
            repeaters.push_back(std::move(entry));
        }
        Json remotes = Json::array();
        for (const RegRemote& remote : group.remotes()) {
            Json entry;
            entry["number"] = JsonText(RemoteNumberText(remote));
            entry["serial"] = FormatSerial(remote.unitSerial());
            entry["model"] = JsonText(RemoteModelName(remote));
            remotes.push_back(std::move(entry));
        }
        Json entry;
        entry["name"] = JsonText(GroupName(group));
        entry["channel"] = group.frequencyChannel();
        entry["band"] = group.groupBand();
        entry["repeaters"] = std::move(repeaters);
        entry["remotes"] = std::move(remotes);
        groups.push_back(std::move(entry));
    }
    registration["groups"] = std::move(groups);
    return registration;
}

Json JsonRemote(const RemoteUnit& remote) {
    const RemoteSpec& remoteSpec = remote.remoteSpec();
    Json json;
    json["model"] = JsonText(RemoteSpecModelName(remoteSpec));
    json["serial"] = FormatSerial(remoteSpec.serial);
    json["name"] = JsonText(remoteSpec.name);
    json["number"] = remoteSpec.number;
    json["channel"] = remoteSpec.channel;
    json["band"] = remoteSpec.band;
    json["registrations"] = remote.registrations();
    json["data"] = EncodeBase64(View(remote.DataBlock()));
    return json;
}

void WriteJson(std::ostream& out, const DumpInput& input, bool showSecrets) {
    const UnitCore& unit = input.unit;
    Json json;
    json["model"] = JsonText(ModelName(unit.model));
    json["serial"] = FormatSerial(unit.serial);
    json["linkOpen"] = input.linkOpen;
    json["gone"] = input.gone;
    // Each part is built whole before it goes in: a reference into an ordered object does not
    // survive the next key added to it.
    Json options;
    options["needsSave"] = unit.options.needsSave;
    options["noEncd"] = unit.options.noEncd;
    options["noEvt0"] = unit.options.noEvt0;
    options["apnWorkingAnswers"] = unit.options.apnWorkingAnswers;
    json["options"] = std::move(options);
    Json commands = Json::array();
    // ModelCommands supplies the candidates and their order, and UnitTakesCommand then decides for
    // this particular unit, so two units of one model can list different commands.
    for (const std::string_view command : ModelCommands(unit.model)) {
        if (UnitTakesCommand(unit, command)) {
            commands.push_back(JsonText(command));
        }
    }
    json["commands"] = std::move(commands);
    json["clock"] = FormatUtc(unit.clock.Now());

    // Starts as an explicit object, as do the entries of each section, so that a unit with no
    // sections written still gives an object rather than an untyped empty value.
    Json sections = Json::object();
    for (const auto& [section, keys] : unit.settings.sections()) {
        Json entries = Json::object();
        for (const auto& [key, value] : keys) {
            // The secret test sees the key as stored; the UTF-8 repair applies only to the name
            // that is shown.
            entries[MakeValidUtf8(key)] = JsonText(ShownValue(key, value, showSecrets));
        }
        sections[MakeValidUtf8(section)] = std::move(entries);
    }
    json["sections"] = std::move(sections);

    Json area;
    area["size"] = unit.area.bytes().size();
    area["saveBracketOpen"] = unit.area.bracketOpen();
    area["base64"] = EncodeBase64(View(unit.area.bytes()));
    const DecodedTable decoded = Decode(unit.area.bytes());
    // The key name tells a script which shape follows: "registration" for a decoded table,
    // "registrationError" for the code and message.
    area[decoded.table ? "registration" : "registrationError"] = JsonRegistration(decoded);
    json["settingsArea"] = std::move(area);

    // The key is present even without a remote unit, with null as its value, so a reader need not
    // tell a missing key from a missing remote.
    json["remote"] = unit.remote ? JsonRemote(*unit.remote) : Json(nullptr);

    Json exchanges = Json::object();
    for (const auto& [command, count] : input.exchanges) {
        exchanges[PrintableText(command)] = count;
    }
    json["exchanges"] = std::move(exchanges);
    Json faults = Json::array();
    for (const std::string& fault : input.faults) {
        faults.push_back(JsonText(fault));
    }
    json["faults"] = std::move(faults);
    // This is the only write to the stream, so an exception while the object is being built leaves
    // no partial JSON behind.
    out << JsonLine(json);
}

std::string YesNo(bool value) {
    return value ? "yes" : "no";
}

void TextRegistration(std::ostream& out, const DecodedTable& decoded) {
    if (!decoded.table) {
        // An area that does not decode costs only this line; the caller carries on with the remote
        // unit, exchanges and faults.
        out << "registration: does not decode (" << decoded.errorCode << ")\n";
        return;
    }
    const RegInfoHeader& header = *decoded.table;
    // The kind is printed in hexadecimal, so 251 shows as 0xFB. std::dec has to follow at once,
    // because the base setting stays on the stream and would turn the group count and channels
    // after it into hexadecimal too.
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
        // Number, channel and band are 8-bit values, which a stream prints as characters: without
        // the casts, number 1 would come out as a control byte instead of the digit.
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
    // Ends the exchanges line and opens the faults label in one step. With one command RUINF
    // counted twice the output is "exchanges: RUINF 2" and then "faults:"; with no exchanges it is
    // "exchanges: none".
    out << (input.exchanges.empty() ? " none\nfaults:" : "\nfaults:");
    for (const std::string& fault : input.faults) {
        out << "\n  " << fault;
    }
    // Each fault began with its own line break, so the last one still needs its line ended; an
    // empty list puts "none" beside the label instead.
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
