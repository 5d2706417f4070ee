// Texts cross between the program (UTF-8 std::string) and the toolkit (QString) here only.
#pragma once

#include <QString>
#include <string>

namespace vonnet::gui {

inline QString ToQt(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQt(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return std::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace vonnet::gui
