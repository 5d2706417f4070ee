// Registration tables for the fitting tests, described by group: a name, a number of
// repeaters and the device types of the remote units. Every remote unit's serial carries
// its group and place in the low bits, so that the units kept can be told apart.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/registration/RegInfoHeader.h"
#include "core/registration/Registration.h"
#include "tests/core/registration/RegTestBlocks.h"

namespace vonnet::test {

inline constexpr std::uint32_t kTableBaseSerial = 0x509C1234;
inline constexpr unsigned kRepeaterType = 70;

inline constexpr unsigned kLX961 = 63;
inline constexpr unsigned kLX911 = 92;
inline constexpr unsigned kLX912 = 93;
inline constexpr unsigned kLX913 = 94;
inline constexpr unsigned kLX934 = 96;
inline constexpr unsigned kLX915 = 97;
inline constexpr unsigned kLX936 = 98;
inline constexpr unsigned kLX917 = 99;

struct GroupLayout {
    std::size_t repeaters = 0;
    std::vector<unsigned> remotes;  // device types
};

inline std::vector<unsigned> Units(std::size_t count, unsigned type) {
    return std::vector<unsigned>(count, type);
}

inline std::vector<unsigned> operator+(std::vector<unsigned> a, const std::vector<unsigned>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Low 17 bits of the serials: group * 256 + place.
inline std::uint32_t UnitSerial(unsigned type, std::size_t group, std::size_t place) {
    return SerialOfType(type, static_cast<std::uint32_t>(group * 256 + place));
}

inline std::uint32_t Origin(std::uint32_t serial) {
    return serial & 0x1FFFF;
}

inline std::string GroupLabel(std::size_t group) {
    return "G" + std::to_string(group);
}

inline Bytes GroupBlockOf(std::size_t g, std::size_t repeaters, std::size_t remotes) {
    return GroupBlock(static_cast<std::uint8_t>(repeaters), static_cast<std::uint8_t>(remotes),
                      GroupLabel(g), static_cast<std::uint8_t>(g + 1));
}

inline Bytes RepeaterBlockOf(std::size_t g, std::size_t i) {
    return RepeaterBlock(static_cast<std::uint8_t>(i + 1), UnitSerial(kRepeaterType, g, i));
}

inline Bytes RemoteBlockOf(std::size_t g, std::size_t i, unsigned type) {
    return RemoteBlock(static_cast<std::uint8_t>(i + 1), UnitSerial(type, g, i));
}

// The table's bytes, read back with the registration reader as a history's table is.
inline RegInfoHeader MakeTable(const std::vector<GroupLayout>& groups,
                               std::uint8_t headerKind = RegInfoHeader::kKindPresent) {
    Bytes bytes =
        HeaderBlock(headerKind, static_cast<std::uint8_t>(groups.size()), kTableBaseSerial);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        const Bytes group = GroupBlockOf(g, groups[g].repeaters, groups[g].remotes.size());
        bytes.insert(bytes.end(), group.begin(), group.end());
        for (std::size_t i = 0; i < groups[g].repeaters; ++i) {
            const Bytes repeater = RepeaterBlockOf(g, i);
            bytes.insert(bytes.end(), repeater.begin(), repeater.end());
        }
        for (std::size_t i = 0; i < groups[g].remotes.size(); ++i) {
            const Bytes remote = RemoteBlockOf(g, i, groups[g].remotes[i]);
            bytes.insert(bytes.end(), remote.begin(), remote.end());
        }
    }
    RegInfoHeader table;
    ParseRegistration(bytes, table);
    return table;
}

// What a table holds, by origin: per group its label, its repeaters' and remote units'
// places in the table they came from.
struct GroupShape {
    std::string label;
    std::vector<std::size_t> repeaters;
    std::vector<std::size_t> remotes;
    friend bool operator==(const GroupShape&, const GroupShape&) = default;
};

inline void PrintTo(const GroupShape& shape, std::ostream* os) {
    *os << shape.label << "{rep " << shape.repeaters.size() << ", rem";
    for (const std::size_t r : shape.remotes) {
        *os << " " << r;
    }
    *os << "}";
}

inline std::vector<GroupShape> ShapeOf(const RegInfoHeader& table) {
    std::vector<GroupShape> shape;
    for (const RegGroup& group : table.groups()) {
        GroupShape g{GroupName(group), {}, {}};
        for (const RegRepeater& repeater : group.repeaters()) {
            g.repeaters.push_back(Origin(repeater.unitSerial()) % 256);
        }
        for (const RegRemote& remote : group.remotes()) {
            g.remotes.push_back(Origin(remote.unitSerial()) % 256);
        }
        shape.push_back(std::move(g));
    }
    return shape;
}

inline std::vector<std::size_t> Places(std::size_t from, std::size_t to) {
    std::vector<std::size_t> places;
    for (std::size_t i = from; i < to; ++i) {
        places.push_back(i);
    }
    return places;
}

// The count fields say what the lists hold, so that the writer's bytes read back.
inline void ExpectCountsMatch(const RegInfoHeader& table) {
    EXPECT_EQ(table.groupCount(), table.groups().size());
    for (const RegGroup& group : table.groups()) {
        EXPECT_EQ(group.repeaterCount(), group.repeaters().size()) << GroupName(group);
        EXPECT_EQ(group.remoteCount(), group.remotes().size()) << GroupName(group);
    }
}

inline Bytes BytesOf(const RegInfoHeader& table) {
    Bytes bytes;
    SerializeRegistration(table, bytes);
    return bytes;
}

}  // namespace vonnet::test
