#include "core/history/SectionsRead.h"

#include <algorithm>
#include <optional>

namespace vonnet {

namespace {

std::optional<std::size_t> UsualPlace(std::string_view name) {
    const auto* found = std::find(kUsualSectionOrder.begin(), kUsualSectionOrder.end(), name);
    if (found == kUsualSectionOrder.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - kUsualSectionOrder.begin());
}

}  // namespace

SectionsRead SectionsReadFrom(const XmlNode& document, const XmlReadEnd& end) {
    SectionsRead read;
    read.stop = end.stop;
    if (end.stop == XmlStop::None) {
        return read;
    }
    read.encoding = end.encoding;
    const XmlNode::Children& sections = document.children();
    // Two elements open or more: the document element and its last child, which was cut.
    const bool lastIsCut = end.openElements >= 2 && !sections.empty();
    const std::size_t whole = sections.size() - (lastIsCut ? 1 : 0);
    if (lastIsCut) {
        read.broken = sections.back()->name();
    }
    if (whole > 0) {
        read.lastWhole = sections[whole - 1]->name();
    }

    std::optional<std::size_t> latest;
    for (const auto& section : sections) {
        if (const auto place = UsualPlace(section->name())) {
            latest = std::max(latest.value_or(0), *place);
        }
    }
    const std::size_t next = latest ? *latest + 1 : 0;
    if (next < kUsualSectionOrder.size()) {
        read.firstNotRead = kUsualSectionOrder[next];
    }
    return read;
}

}  // namespace vonnet
