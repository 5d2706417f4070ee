// Arbitrary bytes as a history file: the plain-XML test, the XML reader, the decoding
// library for anything that is not plain XML, Base64 and the registration table reader.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "core/platform/SharedLibrary.h"

namespace {

vonnet::DecoderSettings FuzzDecoder() {
    vonnet::DecoderSettings settings;
    settings.libraryPath = VONNET_DECODER_LIBRARY;
    return settings;
}

// Every node once, without recursion; each child must point back at its parent, and names
// are never empty (the reader gives every element one).
void Walk(const vonnet::XmlNode& root) {
    std::vector<const vonnet::XmlNode*> pending = {&root};
    while (!pending.empty()) {
        const vonnet::XmlNode* node = pending.back();
        pending.pop_back();
        if (node->name().empty()) {
            std::abort();
        }
        for (const auto& child : node->children()) {
            if (child->parent() != node) {
                std::abort();
            }
            pending.push_back(child.get());
        }
    }
}

void ReadKeys(const vonnet::XmlNode& section) {
    for (const auto& key : section.children()) {
        std::string text;
        std::int32_t value = 0;
        vonnet::SettingsHistory::GetKeyText(section, key->name(), text);
        vonnet::SettingsHistory::GetKeyInt(section, key->name(), value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // libFuzzer keeps pointers into the coverage counters of every instrumented library, so
    // the decoding library stays loaded for the whole run: the loader's own unloading after
    // each call must not unmap them.
    static const auto keepLoaded = vonnet::platform::SharedLibrary::Open(VONNET_DECODER_LIBRARY);
    if (!keepLoaded) {
        std::abort();
    }

    // The loader's entry point for bytes in memory: the checks and limits of a file, with no
    // file written per input (an enciphered one goes to the library through memory files).
    vonnet::SettingsHistory history{FuzzDecoder()};
    if (history.TryLoadBytes(vonnet::ByteView(data, size)) != 0) {
        // A failed load leaves the record as it was: empty.
        if (!history.children().empty() || !history.name().empty() ||
            !history.Registration.bytes().empty()) {
            std::abort();
        }
        return 0;
    }
    // A serial can only come from a UINF section, and a note of where reading stopped only
    // from a stop.
    if (history.GetHistorySerial() != 0 && history.FindSection("UINF") == nullptr) {
        std::abort();
    }
    const vonnet::SectionsRead& read = history.sectionsRead();
    if (read.stop == vonnet::XmlStop::None &&
        !(read.lastWhole.empty() && read.broken.empty() && read.firstNotRead.empty())) {
        std::abort();
    }
    Walk(history);
    for (const auto& section : history.children()) {
        ReadKeys(*section);
    }
    return 0;
}
