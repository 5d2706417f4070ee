#include "core/base/LanguageModule.h"

#include <charconv>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>

#include "core/base/Utf8.h"

namespace vonnet {

namespace {

std::string Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const char next = text[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out += next == 'n' ? '\n' : next == 't' ? '\t' : '\\';
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::mutex& ModuleMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<const LanguageModule>& InstalledModule() {
    static std::shared_ptr<const LanguageModule> module;
    return module;
}

}  // namespace

LanguageModule LanguageModule::Parse(std::string_view content) {
    LanguageModule module;
    if (content.starts_with("\xEF\xBB\xBF")) {
        content.remove_prefix(3);
    }
    while (!content.empty()) {
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos || tab == 0) {
            continue;
        }
        int id = 0;
        const auto [ptr, ec] = std::from_chars(line.data(), line.data() + tab, id);
        if (ec != std::errc() || ptr != line.data() + tab) {
            continue;
        }
        module.texts_[id] = Unescape(line.substr(tab + 1));
    }
    return module;
}

std::optional<LanguageModule> LanguageModule::Load(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return FromContent(content.str());
}

std::optional<LanguageModule> LanguageModule::FromContent(std::string_view content) {
    // Not a module of ours (a stray binary, a file in another encoding): ignore it as a
    // module that cannot be loaded, rather than showing garbled texts.
    if (!IsValidUtf8(content)) {
        return std::nullopt;
    }
    return Parse(content);
}

const std::string* LanguageModule::Find(int id) const {
    const auto it = texts_.find(id);
    return it == texts_.end() ? nullptr : &it->second;
}

ResourceModule InstallLanguageModule(const std::string& path) {
    ResourceModule result{path, false};
    auto module = LanguageModule::Load(path);
    if (module) {
        std::lock_guard lock(ModuleMutex());
        InstalledModule() = std::make_shared<const LanguageModule>(std::move(*module));
        result.loaded = true;
    }
    return result;
}

void UninstallLanguageModule() {
    std::lock_guard lock(ModuleMutex());
    InstalledModule().reset();
}

std::shared_ptr<const LanguageModule> CurrentLanguageModule() {
    std::lock_guard lock(ModuleMutex());
    return InstalledModule();
}

}  // namespace vonnet
