// Builds the settings list of arbitrary histories: a device type, a registration table and
// the values of the keys the groups read. Every ending is an allowed outcome of the build's
// result; anything escaping it (an ExceptionVNT, the channel types' "使用禁止"), a crash or a
// read outside a block is a fault.
//
// Input: byte 0 the device type (low 7 bits), byte 1 a mask of the optional sections
// present, bytes 2-3 the table's length (little-endian), the table's bytes, then key values
// separated by zero bytes, given in the order of kKeys.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>

#include "core/base/ExceptionVNT.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "core/registration/Registration.h"

namespace {

constexpr std::string_view kOptionalSections[] = {"DTIM", "NETP", "NSRV", "WLAN",
                                                  "CURP", "WARP", "SUCP", "GSMP"};

struct Key {
    std::string_view section;
    std::string_view name;
};

// The keys whose values decide rows: codes, numbers, templates and texts.
constexpr Key kKeys[] = {
    {"UINF", "UNITS"}, {"UINF", "NAME"},   {"UINF", "SMSEN"},  {"DTIM", "DST"},
    {"DTIM", "FORM"},  {"DTIM", "SYNC"},   {"NETP", "DHCP"},   {"WLAN", "CH"},
    {"WLAN", "SEC"},   {"NSRV", "DESCF"},  {"NSRV", "AUTHEN"}, {"ENCD", "MAIL"},
    {"ENCD", "FTP"},   {"CURP", "ENABLE"}, {"CURP", "INT"},    {"CURP", "ROUTE"},
    {"CURP", "FNAME"}, {"CURP", "BIND"},   {"WARP", "ENABLE"}, {"WARP", "INT"},
    {"WARP", "ROUTE"}, {"WARP", "FN1"},    {"WARP", "EXT"},    {"SUCP", "EVT0"},
    {"SUCP", "EVT1"},  {"SUCP", "ROUTE"},  {"SUCP", "FNAME"},  {"SUCP", "DRNG"},
    {"GSMP", "AUTH"},  {"GSMP", "APNAME"}, {"GSMP", "GPS"},
};

vonnet::XmlNode& SectionOf(vonnet::SettingsHistory& history, std::string_view name) {
    if (vonnet::XmlNode* found = history.FindChild(name)) {
        return *found;
    }
    vonnet::XmlNode& section = history.AppendChild();
    section.setName(std::string(name));
    return section;
}

std::size_t TouchRows(const vonnet::PUPGPBase& row) {
    std::size_t total = row.label().size() + row.ValueText().size();
    for (const auto& sub : row.subRows()) {
        total += TouchRows(*sub);
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) {
        return 0;
    }
    const std::uint32_t serial = (std::uint32_t{data[0] & 0x7Fu} << 17) | 0x1234u;
    const std::uint8_t sections = data[1];
    const std::size_t tableLength = std::size_t{data[2]} | (std::size_t{data[3]} << 8);
    std::size_t at = 4;

    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    history.setName("HISTORY");
    char serialText[9];
    std::snprintf(serialText, sizeof serialText, "%08X", serial);
    vonnet::XmlNode& uinf = SectionOf(history, "UINF");
    vonnet::XmlNode& ser = uinf.AppendChild();
    ser.setName("SER");
    ser.setText(serialText);
    for (std::size_t i = 0; i < std::size(kOptionalSections); ++i) {
        if ((sections >> i) & 1u) {
            SectionOf(history, kOptionalSections[i]);
        }
    }

    const std::size_t tableEnd = at + std::min(tableLength, size - at);
    try {
        vonnet::ParseRegistration(vonnet::ByteView(data + at, tableEnd - at), history.Registration);
    } catch (const vonnet::ExceptionVNT&) {
        // The groups read before the failure stay: the grid must show any table it is
        // handed without leaving its blocks.
    }
    at = tableEnd;

    // A section that a key names is made for it if the mask left it out (so is ENCD).
    for (const Key& key : kKeys) {
        if (at >= size) {
            break;
        }
        const std::uint8_t* end =
            static_cast<const std::uint8_t*>(std::memchr(data + at, 0, size - at));
        const std::size_t length =
            end == nullptr ? size - at : static_cast<std::size_t>(end - (data + at));
        vonnet::XmlNode& section = SectionOf(history, key.section);
        vonnet::XmlNode& element = section.AppendChild();
        element.setName(std::string(key.name));
        element.setText(std::string(reinterpret_cast<const char*>(data + at), length));
        at += length + 1;
    }

    vonnet::PUPropertyGridCtrl grid;
    // A missing section of a group fails the build; the rows before it stay.
    const vonnet::GridBuildResult result = vonnet::BuildSettingsGrid(grid, history);
    if (result.outcome == vonnet::GridBuildOutcome::NoLayout && !grid.rows().empty()) {
        __builtin_trap();
    }
    if (result.outcome == vonnet::GridBuildOutcome::Failed &&
        (result.code == 0 || result.message.empty())) {
        __builtin_trap();
    }
    static volatile std::size_t sink = 0;
    for (const auto& row : grid.rows()) {
        sink = sink + TouchRows(*row);
    }
    return 0;
}
