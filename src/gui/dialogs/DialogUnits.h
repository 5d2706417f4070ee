// Dialog units to pixels: the sizes of the dialog templates are given in units of a quarter
// of the font's average character width and an eighth of its height.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QSize>
#include <QString>

namespace vonnet::gui {

inline QSize DialogUnitsToPixels(const QFont& font, int x, int y) {
    const QFontMetrics metrics(font);
    // The average is taken over the Latin letters, as the dialog manager takes it.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return {(x * baseX + 2) / 4, (y * baseY + 4) / 8};
}

}  // namespace vonnet::gui
