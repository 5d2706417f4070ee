// Registration records made in memory for the grid tests: remote units of each model,
// groups and repeaters, with the fields the rows read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"
#include "core/text/Cp932.h"

namespace vonnet::test {

// A serial number of the device type with the given low bits.
constexpr std::uint32_t SerialOf(std::uint8_t type, std::uint32_t low = 0x0101) {
    return (std::uint32_t{type} << 17) | (low & 0x1FFFF);
}

class Record {
  public:
    Record(std::size_t length, std::uint8_t kind) : bytes_(length, 0) {
        Word(0, static_cast<std::uint16_t>(length));
        Byte(2, kind);
    }

    Record& Byte(std::size_t at, std::uint8_t value) {
        if (at < bytes_.size())
            bytes_[at] = value;
        return *this;
    }
    Record& Word(std::size_t at, std::uint16_t value) {
        Byte(at, static_cast<std::uint8_t>(value));
        return Byte(at + 1, static_cast<std::uint8_t>(value >> 8));
    }
    Record& Serial(std::uint32_t serial) {
        Word(6, static_cast<std::uint16_t>(serial));
        return Word(8, static_cast<std::uint16_t>(serial >> 16));
    }
    // UTF-8 text stored as code page 932 bytes.
    Record& Text(std::size_t at, const std::string& utf8) {
        const std::string bytes = ToCp932(utf8);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            Byte(at + i, static_cast<std::uint8_t>(bytes[i]));
        return *this;
    }

    RegRemote Remote() const { return RegRemote(bytes_); }
    RegRepeater Repeater() const { return RegRepeater(bytes_); }
    const Bytes& bytes() const { return bytes_; }

  private:
    Bytes bytes_;
};

// A remote unit record of the model's usual length and kind, numbered and serialled.
inline Record RemoteRecord(std::uint8_t type, std::uint8_t number = 1, std::size_t length = 0) {
    std::size_t usual = 48;
    std::uint8_t kind = 0xFE;
    if (type == 97) {
        usual = 128;
        kind = 0xFA;
    } else if (type == 96) {
        usual = 64;
        kind = 0xF9;
    } else if (type == 98) {
        usual = 64;
        kind = 0xF8;
    } else if (type == 63) {
        kind = 0xF7;
    }
    Record record(length == 0 ? usual : length, kind);
    record.Byte(3, number).Serial(SerialOf(type, 0x0100u + number));
    return record;
}

inline RegGroup MakeGroup(const std::string& name, std::uint8_t channel) {
    Record record(32, RegGroup::kKind);
    record.Byte(5, channel).Text(16, name);
    return RegGroup(record.bytes());
}

inline RegRepeater MakeRepeater(std::uint8_t number, std::uint32_t serial) {
    Record record(16, RegRepeater::kKind);
    record.Byte(3, number).Serial(serial);
    return record.Repeater();
}

}  // namespace vonnet::test
