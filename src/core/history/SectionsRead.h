// Where reading a history file stopped, told by its sections: the last one read whole, the
// one the error is in, and the first of the usual order that was not read.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/history/XmlLiteHelper.h"

namespace vonnet {

// The order in which histories hold their sections.
inline constexpr std::array<std::string_view, 11> kUsualSectionOrder = {
    "UINF", "DTIM", "NETP", "NSRV", "WLAN", "CURP", "WARP", "SUCP", "SETF", "GSMP", "ENCD"};

struct SectionsRead {
    XmlStop stop = XmlStop::None;  // None: the file was read to its end; the rest is empty
    std::string lastWhole;         // the last section read to its end; empty when none was
    std::string broken;            // the section the error is in; empty between sections
    // The section that follows, in the usual order, the latest one the file holds (whole or
    // cut); empty when that is the last of the order.
    std::string firstNotRead;
    std::string encoding;  // for XmlStop::Encoding
    // The history's serial number as far as it was read (UINF/SER, GetHistorySerial's
    // reading), 0 without one: its model tells which sections it would have held.
    std::uint32_t serial = 0;
};

// Sections are the document element's children; the reader's count of open elements tells
// whether the last of them was cut.
SectionsRead SectionsReadFrom(const XmlNode& document, const XmlReadEnd& end);

}  // namespace vonnet
