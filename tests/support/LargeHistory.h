// A history of an LX-900DC whose registration table holds many remote units of every model,
// each with alarm monitoring on and its limits in use, so that every row of a unit is built:
// the largest settings list a table can give. Also the largest table a history file carries
// (255 groups of 255 remote units), in memory and as a plain history file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <string>
#include <utility>

#include "core/history/SettingsHistory.h"
#include "core/registration/Registration.h"
#include "core/text/Base64.h"

namespace vonnet::test {

namespace large_history {

constexpr std::size_t kRemotesPerGroup = 250;  // a group counts its remote units in 8 bits

inline void Put16(Bytes& block, std::size_t at, std::uint16_t value) {
    block[at] = static_cast<std::uint8_t>(value);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

inline void PutText(Bytes& block, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        block[at + i] = static_cast<std::uint8_t>(text[i]);
    }
}

struct Model {
    std::uint8_t type;
    std::uint8_t kind;
    std::size_t length;
    std::uint8_t variant;  // byte 36 of the LX-915 family
};

// Every remote model, the LX-915 in its five variants.
constexpr Model kModels[] = {
    {92, 0xFE, 48, 0},     {93, 0xFE, 48, 0},     {94, 0xFE, 48, 0},     {99, 0xFE, 48, 0},
    {63, 0xF7, 48, 0},     {96, 0xF9, 64, 0},     {98, 0xF8, 64, 0},     {97, 0xFA, 128, 0xA1},
    {97, 0xFA, 128, 0xA2}, {97, 0xFA, 128, 0xA3}, {97, 0xFA, 128, 0xA4}, {97, 0xFA, 128, 0xA5},
};

// The LX-911 and LX-912 in turn: the smallest records (48 bytes) that still give every
// recording row, so that the largest table stays a file under 4 MiB (its Base64 takes a
// third more than the table).
constexpr Model kSmallModels[] = {{92, 0xFE, 48, 0}, {93, 0xFE, 48, 0}};

// The largest table: a header counts its groups, a group its remote units, in 8 bits.
constexpr std::size_t kMaxGroups = 255;
constexpr std::size_t kMaxRemotesPerGroup = 255;
constexpr std::uint32_t kBaseSerial = 0x50520C2E;

inline RegRemote MakeRemote(const Model& model, std::uint8_t number) {
    Bytes block(model.length, 0);
    Put16(block, 0, static_cast<std::uint16_t>(model.length));
    block[2] = model.kind;
    block[3] = number;
    block[5] = 0x05;
    const std::uint32_t serial = (std::uint32_t{model.type} << 17) | number;
    Put16(block, 6, static_cast<std::uint16_t>(serial));
    Put16(block, 8, static_cast<std::uint16_t>(serial >> 16));
    Put16(block, 10, 600);
    if (model.type == 96 || model.type == 98) {
        PutText(block, 12, "Room");
        block[20] = 73;
        block[22] = 13;
        block[23] = 208;
        for (std::size_t word = 28; word <= 42; word += 2) {
            Put16(block, word, 1200);
        }
        block[58] = 0x0F;
    } else {
        block[12] = model.variant == 0xA3 ? 129 : model.variant == 0xA5 ? 77 : 13;
        block[13] = 208;
        block[14] = 5;
        PutText(block, 16, "Unit");
        Put16(block, 24, 1100);
        Put16(block, 26, 1300);
        Put16(block, 28, 1200);
        Put16(block, 30, 1800);
        block[32] = 0x0F;
    }
    if (model.variant != 0) {
        block[35] = 1;
        block[36] = model.variant;
        PutText(block, 64, "0.5\n-1.25\n1\nmA\n2\n0\n1\nL");
    }
    return RegRemote(block);
}

inline RegGroup MakeGroup() {
    Bytes block(32, 0);
    Put16(block, 0, 32);
    block[2] = 0xFC;
    block[5] = 7;
    PutText(block, 16, "Group");
    return RegGroup(block);
}

inline void AddSection(XmlNode& root, const char* name, const char* key, std::string text) {
    XmlNode& section = root.AppendChild();
    section.setName(name);
    XmlNode& element = section.AppendChild();
    element.setName(key);
    element.setText(std::move(text));
}

inline void NameHistory(SettingsHistory& history) {
    history.setName("HISTORY");
    // An LX-900DC: model, serial and the two unit groups.
    AddSection(history, "UINF", "SER", "50520C2E");
}

}  // namespace large_history

inline void FillLargeHistory(SettingsHistory& history, std::size_t remotes) {
    using namespace large_history;
    NameHistory(history);

    std::size_t made = 0;
    while (made < remotes) {
        RegGroup group = MakeGroup();
        for (std::size_t i = 0; i < kRemotesPerGroup && made < remotes; ++i, ++made) {
            group.remotes().push_back(
                MakeRemote(kModels[made % std::size(kModels)], static_cast<std::uint8_t>(i + 1)));
        }
        group.setRemoteCount(static_cast<std::uint8_t>(group.remotes().size()));
        history.Registration.groups().push_back(std::move(group));
    }
}

// A complete table of `groups` groups with `remotesPerGroup` remote units each, of `models`
// in turn (numbered 1 up within each group), with its header, as a loaded history holds it.
inline void FillTable(SettingsHistory& history, std::size_t groups, std::size_t remotesPerGroup,
                      std::span<const large_history::Model> models) {
    using namespace large_history;
    NameHistory(history);
    AddSection(history, "DTIM", "DIFF", "+0900");

    Bytes header(16, 0);
    Put16(header, 0, 16);
    header[2] = 0xFB;
    header[3] = static_cast<std::uint8_t>(groups);
    Put16(header, 4, static_cast<std::uint16_t>(kBaseSerial));
    Put16(header, 6, static_cast<std::uint16_t>(kBaseSerial >> 16));
    history.Registration = RegInfoHeader(header);
    std::size_t made = 0;
    for (std::size_t g = 0; g < groups; ++g) {
        RegGroup group = MakeGroup();
        for (std::size_t i = 0; i < remotesPerGroup; ++i, ++made) {
            group.remotes().push_back(
                MakeRemote(models[made % models.size()], static_cast<std::uint8_t>(i + 1)));
        }
        group.setRemoteCount(static_cast<std::uint8_t>(remotesPerGroup));
        history.Registration.groups().push_back(std::move(group));
    }
}

// The plain history file of a history made here: Shift_JIS XML (the texts are ASCII) with
// CRLF line ends, its sections, then SETF holding the table as one line of Base64.
inline std::string HistoryFileText(const SettingsHistory& history) {
    std::string text = "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\r\n<" + history.name() +
                       " VERSION=\"1.00\">\r\n";
    const auto element = [&text](const std::string& name, const std::string& value) {
        text += "\t\t<" + name + ">" + value + "</" + name + ">\r\n";
    };
    for (const auto& section : history.children()) {
        text += "\t<" + section->name() + ">\r\n";
        for (const auto& key : section->children()) {
            element(key->name(), key->text());
        }
        text += "\t</" + section->name() + ">\r\n";
    }
    Bytes table;
    SerializeRegistration(history.Registration, table);
    text += "\t<SETF>\r\n";
    element("DATA", EncodeBase64(table));
    text += "\t</SETF>\r\n</" + history.name() + ">\r\n";
    return text;
}

}  // namespace vonnet::test
