// Feeds arbitrary bytes to the history container: as a container to decode (for the
// application identifier in its own header, so that the stream itself is reached, and for
// another one), and as XML to encipher. What decodes has its declared length and enciphers
// and deciphers back to itself; a failure leaves no XML; a container cut short never decodes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "decoder/HistoryContainer.h"

namespace {

namespace container = vonnet::container;

constexpr std::string_view kId = "VonnetHistory01";

std::uint32_t DeclaredLength(vonnet::ByteView file) {
    return std::uint32_t{file[23]} | (std::uint32_t{file[24]} << 8) |
           (std::uint32_t{file[25]} << 16) | (std::uint32_t{file[26]} << 24);
}

bool HasMagic(vonnet::ByteView file) {
    return file.size() >= container::kHeaderLength &&
           std::string_view(reinterpret_cast<const char*>(file.data()), 8) == container::kMagic;
}

void CheckDecode(vonnet::ByteView file) {
    std::string ownId(kId);
    if (file.size() >= container::kHeaderLength) {
        ownId.assign(reinterpret_cast<const char*>(file.data()) + 8,
                     container::kApplicationIdLength);
    }
    vonnet::Bytes xml = {'s', 't', 'a', 'l', 'e'};
    const int result = container::Decode(file, ownId, xml);
    if (!HasMagic(file)) {
        FUZZ_CHECK(result == container::kNotContainer && xml.empty());
        return;
    }
    if (result != container::kOk && result != container::kOkTrailingBytes) {
        FUZZ_CHECK(result == container::kCorrupt && xml.empty());
        return;
    }
    FUZZ_CHECK(xml.size() == DeclaredLength(file) && xml.size() <= container::kMaxXmlLength);

    // Another application's identifier is refused before anything is inflated.
    std::string otherId = ownId;
    otherId[0] = static_cast<char>(otherId[0] ^ 1);
    vonnet::Bytes none = {'x'};
    FUZZ_CHECK(container::Decode(file, otherId, none) == container::kOtherApplication &&
               none.empty());
    FUZZ_CHECK(container::Decode(file, ownId.substr(1), none) == container::kBadArgument &&
               none.empty());

    const vonnet::Bytes again = container::Encode(xml, ownId);
    vonnet::Bytes back;
    FUZZ_CHECK(container::Decode(again, ownId, back) == container::kOk && back == xml);
}

void CheckEncipher(vonnet::ByteView xml, std::size_t cut) {
    const vonnet::Bytes file = container::Encode(xml, kId);
    FUZZ_CHECK(file.size() > container::kHeaderLength && HasMagic(file));
    FUZZ_CHECK(DeclaredLength(file) == xml.size());
    vonnet::Bytes back;
    FUZZ_CHECK(container::Decode(file, kId, back) == container::kOk);
    FUZZ_CHECK(back.size() == xml.size() && std::equal(back.begin(), back.end(), xml.begin()));

    // Every cut of the file fails and gives nothing.
    const std::size_t at = cut % file.size();
    vonnet::Bytes part = {'x'};
    const int result = container::Decode(vonnet::ByteView(file).first(at), kId, part);
    FUZZ_CHECK(result ==
               (at < container::kHeaderLength ? container::kNotContainer : container::kCorrupt));
    FUZZ_CHECK(part.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const vonnet::ByteView input(data, size);
    CheckDecode(input);
    CheckEncipher(input, size == 0 ? 0 : std::size_t{data[size - 1]} * 131 + size);
    return 0;
}
