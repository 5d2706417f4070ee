#include "core/history/PlainXml.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>

namespace vonnet {

namespace {

constexpr std::size_t kWindowSize = 128;
constexpr char kDeclarationStart[] = "<?xml";
constexpr std::size_t kDeclarationLength = sizeof(kDeclarationStart) - 1;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The window holds the file's first bytes followed by zero bytes.
bool WindowIsPlainXml(const std::array<char, kWindowSize>& window) {
    std::size_t first = 0;
    while (first < window.size() && IsBlank(window[first])) {
        ++first;
    }
    if (first == window.size()) {
        return true;
    }
    return window.size() - first >= kDeclarationLength &&
           std::memcmp(window.data() + first, kDeclarationStart, kDeclarationLength) == 0;
}

}  // namespace

bool IsPlainXml(const std::string& path) {
    std::array<char, kWindowSize> window{};
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return true;
    }
    in.read(window.data(), static_cast<std::streamsize>(window.size()));
    if (in.bad()) {
        return true;
    }
    return WindowIsPlainXml(window);
}

bool IsPlainXml(ByteView file) {
    std::array<char, kWindowSize> window{};
    std::copy_n(file.begin(), std::min(file.size(), window.size()), window.begin());
    return WindowIsPlainXml(window);
}

}  // namespace vonnet
