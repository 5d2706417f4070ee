#include "emulator/unit/CommandHandlers.h"

#include <array>
#include <cstdio>

#include "core/text/Bytes.h"
#include "emulator/unit/KeyRules.h"
#include "emulator/unit/ModelTable.h"
#include "emulator/unit/UnitStatus.h"

namespace vonnet::emu {

namespace {

// Keys that older firmware (--no-evt0) neither reports nor takes.
constexpr std::array<std::string_view, 2> kEvt0Keys{"EVT0", "DRNG"};

Answer Done(std::uint16_t status = kStatusSettings, ParamMap entries = {}) {
    return Answer{status, kDetailDone, std::move(entries), {}};
}

Answer Refused(std::uint16_t detail, std::string note, std::uint16_t status = kStatusSettings) {
    return Answer{status, detail, {}, std::move(note)};
}

Answer Refused(const Refusal& refusal) {
    return Refused(refusal.detail, refusal.key.empty() ? "refused" : "refused " + refusal.key);
}

// An absent key reads as 0, just like a written 0. Callers that must tell the two apart look for
// the key first, as WriteArea does with SAVE.
std::int64_t NumberOf(const ParamMap& entries, std::string_view key) {
    std::int64_t value = 0;
    const auto it = entries.find(key);
    if (it != entries.end()) {
        ParseDecimal(it->second, value);
    }
    return value;
}

// A view into the string's own memory, valid only while value lives unchanged.
ByteView BytesOf(const std::string& value) {
    return {reinterpret_cast<const std::uint8_t*>(value.data()), value.size()};
}

std::string TextOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// Keeps what a key write sent in its section: as sent, or under the corrupt-store fault with
// its first key's value changed. The trace note of the fault; empty when nothing changed.
std::string Keep(UnitCore& unit, std::string_view section, const ParamMap& entries,
                 bool corruptStore) {
    if (!corruptStore) {
        unit.settings.Merge(section, entries);
        return {};
    }
    const std::string key = unit.settings.MergeSpoiled(section, entries);
    return key.empty() ? std::string{} : "corrupt-store fault: " + key + " kept changed";
}

Answer WithNote(Answer answer, std::string note) {
    answer.note = std::move(note);
    return answer;
}

std::string SpoiledAreaNote(const UnitCore& unit) {
    const auto offset = unit.area.spoiledAt();
    return offset ? "corrupt-store fault: byte " + std::to_string(*offset) + " kept changed"
                  : std::string{};
}

// Only WSUCP on a unit with noEvt0 has keys withheld. The span points to a constant array, so it
// outlives the call.
std::span<const std::string_view> Withheld(const UnitCore& unit, std::string_view command) {
    return unit.options.noEvt0 && command == "WSUCP" ? std::span<const std::string_view>(kEvt0Keys)
                                                     : std::span<const std::string_view>{};
}

// RSUCP and RENCD: the section as last written. RSUCP always tells EVT0 and DRNG (empty
// until written), which is how the PC learns that the unit knows them.
Answer Probe(const UnitCore& unit, std::string_view command, const ParamMap& entries) {
    if (!entries.empty()) {
        return Refused(kDetailUnknownKey, "refused " + entries.begin()->first);
    }
    // A copy, so the keys erased or added below do not reach the stored settings.
    ParamMap reply = unit.settings.Section(SectionOfCommand(command));
    if (command == "RSUCP") {
        for (const std::string_view key : kEvt0Keys) {
            if (unit.options.noEvt0) {
                reply.erase(std::string(key));
            } else {
                // Leaves a value that was written alone and adds an absent key with an empty one.
                reply.try_emplace(std::string(key));
            }
        }
    }
    return Done(kStatusSettings, std::move(reply));
}

Answer ReadArea(const UnitCore& unit, const ParamMap& entries) {
    const std::int64_t offset = NumberOf(entries, "OFFSET");
    Bytes data;
    // A detail of 0 means that the read succeeded; any other value becomes the refusal.
    if (const std::uint16_t detail = unit.area.Read(offset, NumberOf(entries, "SIZE"), data)) {
        return Refused(detail, "outside the settings area");
    }
    // SIZE is counted from the data read, not copied from the request.
    ParamMap reply{{"OFFSET", std::to_string(offset)},
                   {"SIZE", std::to_string(data.size())},
                   {"DATA", TextOf(data)}};
    if (unit.options.needsSave) {
        reply.emplace("SAVE", "1");
    }
    return Done(kStatusSettings, std::move(reply));
}

Answer WriteArea(UnitCore& unit, const ParamMap& entries, bool corruptStore) {
    const bool hasSave = entries.count("SAVE") != 0;
    const bool hasOffset = entries.count("OFFSET") != 0;
    const auto data = entries.find("DATA");
    if (hasSave) {
        if (hasOffset || data != entries.end()) {
            return Refused(kDetailMalformed, "SAVE together with a chunk");
        }
        const std::int64_t length = NumberOf(entries, "SAVE");
        const std::uint16_t detail = unit.area.Save(length, corruptStore);
        if (detail == kDetailSaveMismatch) {
            return Refused(detail,
                           "SAVE " + std::to_string(length) + " does not match the bytes sent");
        }
        if (detail != 0) {
            return Refused(detail, "SAVE without SAVE 0");
        }
        // SAVE 0 opens a bracket and commits nothing.
        return WithNote(Done(), corruptStore && length != 0 ? SpoiledAreaNote(unit) : "");
    }
    if (!hasOffset || data == entries.end()) {
        return Refused(kDetailMissingKey, hasOffset ? "refused: no DATA" : "refused: no OFFSET");
    }
    if (data->second.size() > ModelLargestChunk(unit.model)) {
        return Refused(kDetailChunkTooLarge, "chunk larger than this model takes");
    }
    const bool inBracket = unit.area.bracketOpen();
    const std::uint16_t detail = unit.area.Write(NumberOf(entries, "OFFSET"), BytesOf(data->second),
                                                 unit.options.needsSave, corruptStore);
    if (detail == kDetailNeedsSave) {
        return Refused(detail, "chunk outside a SAVE bracket");
    }
    if (detail != 0) {
        return Refused(detail, "outside the settings area");
    }
    const bool spoiled = corruptStore && !inBracket && !data->second.empty();
    return WithNote(Done(), spoiled ? SpoiledAreaNote(unit) : "");
}

Answer WriteDtim(UnitCore& unit, const ParamMap& entries, bool corruptStore) {
    const auto dtime = entries.find("DTIME");
    if (dtime != entries.end()) {
        // The rules have already checked that DTIME names a calendar time.
        unit.clock.Set(ParseDateTime14(dtime->second).value_or(unit.clock.Now()));
    }
    // The clock keeps the time sent; the fault changes what the section keeps.
    return WithNote(Done(), Keep(unit, "DTIM", entries, corruptStore));
}

Answer ReadRemote(const UnitCore& unit) {
    if (!unit.remote) {
        return Refused(kDetailNoRemote, "no remote unit in optical contact", kStatusOptical);
    }
    return Done(kStatusOptical, {{"DATA", TextOf(unit.remote->DataBlock())}});
}

Answer RegisterRemote(UnitCore& unit, const ParamMap& entries) {
    if (!unit.remote) {
        return Refused(kDetailNoRemote, "no remote unit in optical contact", kStatusOptical);
    }
    // at throws on an absent key, so ID and NAME must have been checked before this runs, whereas
    // an absent NUM, CH or BAND would read as 0. The ID is compared before Register, so a request
    // meant for another remote unit changes nothing. The casts below keep only the low 8 bits: 256
    // would arrive as 0.
    if (entries.at("ID") != TextOf(unit.remote->Identity())) {
        return Refused(kDetailOtherIdentity, "ID of another remote unit", kStatusOptical);
    }
    unit.remote->Register(entries.at("NAME"), static_cast<std::uint8_t>(NumberOf(entries, "NUM")),
                          static_cast<std::uint8_t>(NumberOf(entries, "CH")),
                          static_cast<std::uint8_t>(NumberOf(entries, "BAND")));
    return Done(kStatusOptical);
}

// The unit works on an APN for a while: the same request is answered 30090 until the
// unit is done, then 30000 and the values are taken.
Answer WriteApn(UnitCore& unit, const ParamMap& entries, bool corruptStore) {
    if (!unit.apnWork || unit.apnWork->request != entries) {
        unit.apnWork = ApnWork{entries, unit.options.apnWorkingAnswers};
    }
    if (unit.apnWork->remaining > 0) {
        --unit.apnWork->remaining;
        return Answer{kStatusApn, kDetailApnWorking, {}, "still working"};
    }
    unit.apnWork.reset();
    return WithNote(Done(kStatusApn), Keep(unit, "APNS", entries, corruptStore));
}

}  // namespace

// The noEncd option takes RENCD and WENCD away whatever the model; otherwise the model decides.
bool UnitTakesCommand(const UnitCore& unit, std::string_view command) {
    if (unit.options.noEncd && (command == "RENCD" || command == "WENCD")) {
        return false;
    }
    return ModelTakesCommand(unit.model, command);
}

std::string StatusText(std::uint16_t status, std::uint16_t detail) {
    char text[16];
    // The padding is a minimum of four digits, not a limit: 2 and 30000 give "0002:30000". The
    // longest result, two numbers of five digits with the colon and the terminating zero, takes 12
    // of the 16 bytes.
    std::snprintf(text, sizeof text, "%04u:%04u", static_cast<unsigned>(status),
                  static_cast<unsigned>(detail));
    return text;
}

Answer HandleRequest(UnitCore& unit, std::string_view command, const ParamMap& entries,
                     bool corruptStore) {
    if (!UnitTakesCommand(unit, command)) {
        return Refused(kDetailUnknownCommand, "command not taken by this unit");
    }
    if (command == "RSUCP" || command == "RENCD") {
        return Probe(unit, command, entries);
    }
    // A request the unit cannot take is refused with status 2, the optical-link commands
    // among them; those answer in their own status 5 only once the request is understood.
    if (const auto refusal = CheckRequest(command, entries, Withheld(unit, command))) {
        return Refused(*refusal);
    }
    if (command == "RSETF") {
        return ReadArea(unit, entries);
    }
    if (command == "WSETF") {
        return WriteArea(unit, entries, corruptStore);
    }
    if (command == "WDTIM") {
        return WriteDtim(unit, entries, corruptStore);
    }
    if (command == "EISET") {
        return ReadRemote(unit);
    }
    if (command == "EIREG") {
        return RegisterRemote(unit, entries);
    }
    if (command == "EAPNS") {
        return WriteApn(unit, entries, corruptStore);
    }
    return WithNote(Done(), Keep(unit, SectionOfCommand(command), entries,
                                 corruptStore && WritesUnitStore(command)));
}

}  // namespace vonnet::emu
