#include "core/text/Cp932.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <memory>

#include "core/base/Utf8.h"

namespace vonnet {

namespace {

struct IconvCloser {
    void operator()(void* handle) const noexcept { iconv_close(static_cast<iconv_t>(handle)); }
};
using IconvHandle = std::unique_ptr<void, IconvCloser>;

IconvHandle OpenConverter(const char* to, const char* from) {
    iconv_t handle = iconv_open(to, from);
    if (handle == reinterpret_cast<iconv_t>(-1)) {
        return nullptr;
    }
    return IconvHandle(handle);
}

// iconv handles keep a conversion state and are not safe to share between threads, and
// opening one costs far more than a short conversion: one pair per thread.
iconv_t Utf8ToCp932() {
    thread_local IconvHandle handle = OpenConverter("CP932", "UTF-8");
    return static_cast<iconv_t>(handle.get());
}

iconv_t Cp932ToUtf8() {
    thread_local IconvHandle handle = OpenConverter("UTF-8", "CP932");
    return static_cast<iconv_t>(handle.get());
}

constexpr std::string_view kCp932Default = "?";
constexpr std::string_view kUnicodeDefault = "\xE3\x83\xBB";  // U+30FB

bool IsCp932TrailByte(unsigned char byte) {
    return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Runs the converter over the whole input. skipInvalid tells how many input bytes an
// unconvertible sequence at the given position takes; the default text stands in for it.
template <typename SkipInvalid>
std::string Convert(iconv_t converter, std::string_view input, std::string_view defaultText,
                    SkipInvalid skipInvalid) {
    std::string output;
    if (converter == nullptr) {
        return output;
    }
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    output.reserve(input.size() * 3 / 2 + 4);
    std::array<char, 1024> buffer{};
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    while (inLeft > 0) {
        char* out = buffer.data();
        std::size_t outLeft = buffer.size();
        const std::size_t result = iconv(converter, &in, &inLeft, &out, &outLeft);
        output.append(buffer.data(), buffer.size() - outLeft);
        if (result != static_cast<std::size_t>(-1)) {
            continue;
        }
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ, or EINVAL for what the converter takes for a sequence cut off at the end
        // of the input. Either way skipInvalid decides what one default character stands
        // for: the converter also reads bytes that open no UTF-8 sequence (0xF8-0xFD) as
        // the start of a long one, and broken bytes at the end must convert as they do
        // within the text.
        const std::size_t skip =
            std::min(inLeft, skipInvalid(reinterpret_cast<unsigned char*>(in), inLeft));
        output.append(defaultText);
        in += skip;
        inLeft -= skip;
        iconv(converter, nullptr, nullptr, nullptr, nullptr);
    }
    return output;
}

}  // namespace

std::string ToCp932(std::string_view utf8) {
    return Convert(Utf8ToCp932(), utf8, kCp932Default,
                   [](const unsigned char* at, std::size_t left) {
                       // A character without a form, or one ill-formed subpart.
                       const std::string_view rest(reinterpret_cast<const char*>(at), left);
                       return Utf8SequenceAt(rest, 0).length;
                   });
}

std::string FromCp932(std::string_view bytes) {
    return Convert(Cp932ToUtf8(), bytes, kUnicodeDefault,
                   [](const unsigned char* at, std::size_t left) -> std::size_t {
                       return IsCp932LeadByte(at[0]) && left >= 2 && IsCp932TrailByte(at[1]) ? 2
                                                                                             : 1;
                   });
}

bool IsCp932LeadByte(unsigned char byte) {
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

std::size_t Cp932ByteCount(std::string_view utf8) {
    return ToCp932(utf8).size();
}

}  // namespace vonnet
