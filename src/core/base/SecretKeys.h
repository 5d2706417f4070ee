// The keys of a history whose values are secrets (passwords and radio keys): they are
// never printed, logged or shown, only masked.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace vonnet {

inline constexpr std::array<std::string_view, 8> kSecretKeys = {"PW",  "AUTHPW", "POPPW", "FTPPW",
                                                                "WEP", "PSK",    "APPW",  "SMSPW"};

inline constexpr std::string_view kSecretMask = "********";

constexpr bool IsSecretKey(std::string_view key) {
    return std::find(kSecretKeys.begin(), kSecretKeys.end(), key) != kSecretKeys.end();
}

// The value as it may be shown: the mask for a secret key, the value itself otherwise.
constexpr std::string_view Shown(std::string_view key, std::string_view value) {
    return IsSecretKey(key) ? kSecretMask : value;
}

}  // namespace vonnet
