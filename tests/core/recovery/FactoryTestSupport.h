// Histories built in memory for the factory tests: sections with keys and texts, and the
// entries a made command holds.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/ParamMap.h"

namespace vonnet::test {

using Keys = std::vector<std::pair<std::string, std::string>>;

// A history whose document element holds no section yet; no decoding library is involved.
inline std::unique_ptr<SettingsHistory> EmptyHistory() {
    auto history = std::make_unique<SettingsHistory>(DecoderSettings{});
    history->setName("HISTORY");
    return history;
}

// Appends a section with its keys in the order given.
inline XmlNode& AddSection(SettingsHistory& history, const std::string& name, const Keys& keys) {
    XmlNode& section = history.AppendChild();
    section.setName(name);
    for (const auto& [key, text] : keys) {
        XmlNode& node = section.AppendChild();
        node.setName(key);
        node.setText(text);
    }
    return section;
}

// A history with UINF and DTIM (which every real one has, empty here) and the section.
inline std::unique_ptr<SettingsHistory> HistoryWith(const std::string& name, const Keys& keys) {
    auto history = EmptyHistory();
    if (name != "UINF") {
        AddSection(*history, "UINF", {});
    }
    if (name != "DTIM") {
        AddSection(*history, "DTIM", {});
    }
    AddSection(*history, name, keys);
    return history;
}

// keys with one key's text replaced (or the key removed when text is null), order kept.
inline Keys With(Keys keys, const std::string& key, const char* text) {
    for (auto it = keys.begin(); it != keys.end(); ++it) {
        if (it->first == key) {
            if (text == nullptr) {
                keys.erase(it);
            } else {
                it->second = text;
            }
            return keys;
        }
    }
    if (text != nullptr) {
        keys.emplace_back(key, text);
    }
    return keys;
}

}  // namespace vonnet::test
