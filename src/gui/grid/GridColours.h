// The rows' colours (0x00BBGGRR) as the toolkit's colours.
#pragma once

#include <QColor>

#include "core/grid/PropertyRows.h"

namespace vonnet::gui {

inline QColor ToQColor(Colour colour) {
    return QColor(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                  static_cast<int>((colour >> 16) & 0xFFu));
}

}  // namespace vonnet::gui
