// A history of an LX-900DC whose registration table holds many remote units of every model,
// each with alarm monitoring on and its limits in use, so that every row of a unit is built:
// the largest settings list a table can give.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

#include "core/history/SettingsHistory.h"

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

}  // namespace large_history

inline void FillLargeHistory(SettingsHistory& history, std::size_t remotes) {
    using namespace large_history;
    history.setName("HISTORY");
    XmlNode& uinf = history.AppendChild();
    uinf.setName("UINF");
    XmlNode& ser = uinf.AppendChild();
    ser.setName("SER");
    ser.setText("50520C2E");  // an LX-900DC: model, serial and the two unit groups

    std::size_t made = 0;
    while (made < remotes) {
        Bytes groupBlock(32, 0);
        Put16(groupBlock, 0, 32);
        groupBlock[2] = 0xFC;
        groupBlock[5] = 7;
        PutText(groupBlock, 16, "Group");
        RegGroup group(groupBlock);
        for (std::size_t i = 0; i < kRemotesPerGroup && made < remotes; ++i, ++made) {
            group.remotes().push_back(
                MakeRemote(kModels[made % std::size(kModels)], static_cast<std::uint8_t>(i + 1)));
        }
        group.setRemoteCount(static_cast<std::uint8_t>(group.remotes().size()));
        history.Registration.groups().push_back(std::move(group));
    }
}

}  // namespace vonnet::test
