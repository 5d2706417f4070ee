// Feeds arbitrary bytes, as the options and values a user typed, to CLI11's reports of a
// wrong command line and to vonnet-cli's telling of them. In English the telling is CLI11's
// own message, byte for byte, whichever form matched or none; in Japanese it is never empty,
// holds a report of a kind it does not know whole, and is UTF-8 when the report is. The
// columns a text takes on a terminal lie between its number of characters and twice that.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>

#include "FuzzCheck.h"
#include "cli/CommandLineErrors.h"
#include "cli/TextColumns.h"
#include "core/base/LanguageModule.h"
#include "core/base/Utf8.h"

namespace {

struct Told {
    std::string message;  // CLI11's
    std::string telling;  // ours
};

// Thrown and caught as the command line catches it, so that its class is seen.
template <typename Report>
Told Tell(const Report& report) {
    try {
        throw report;
    } catch (const CLI::Error& caught) {
        return {caught.what(), vonnet::cli::CommandLineErrorText(caught)};
    }
}

constexpr std::uint8_t kUnknownKind = 12;

// The report of the kind the selector names, built by CLI11 from the operands.
Told TellReport(std::uint8_t kind, const std::string& a, const std::string& b, int count) {
    const auto received = static_cast<std::size_t>(count);
    switch (kind) {
        case 0:
            return Tell(CLI::RequiredError(a));
        case 1:
            return Tell(CLI::ExcludesError(a, b));
        case 2:
            return Tell(CLI::RequiresError(a, b));
        case 3:
            return Tell(CLI::ArgumentMismatch::TypedAtLeast(a, count, b));
        case 4:
            return Tell(CLI::ArgumentMismatch::AtMost(a, count, received + 1));
        case 5:
            return Tell(CLI::ArgumentMismatch::AtLeast(a, count, received));
        case 6:
            return Tell(CLI::ConversionError(a, std::vector<std::string>{b}));
        case 7:
            return Tell(CLI::ConversionError(a, b));
        case 8:
            return Tell(CLI::ConversionError::TooManyInputsFlag(a));
        case 9:
            return Tell(CLI::ConversionError::TrueFalse(a));
        case 10:
            return Tell(CLI::ExtrasError(a, std::vector<std::string>{b}));
        case 11:
            return Tell(CLI::ExtrasError(std::vector<std::string>{a, b}));
        default:
            break;
    }
    return Tell(CLI::FileError(a));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    const auto kind = static_cast<std::uint8_t>(data[0] % (kUnknownKind + 1));
    const int count = data[1] % 4;
    const std::string_view rest(reinterpret_cast<const char*>(data + 2), size - 2);
    const std::size_t split = rest.find('\0');
    const std::string a(rest.substr(0, split));
    const std::string b(split == std::string_view::npos ? std::string_view()
                                                        : rest.substr(split + 1));

    vonnet::UninstallLanguageModule();
    const Told japanese = TellReport(kind, a, b, count);
    FUZZ_CHECK(!japanese.telling.empty());
    FUZZ_CHECK(kind != kUnknownKind ||
               japanese.telling.find(japanese.message) != std::string::npos);
    FUZZ_CHECK(!vonnet::IsValidUtf8(japanese.message) || vonnet::IsValidUtf8(japanese.telling));

    FUZZ_CHECK(vonnet::InstallLanguageModule(VONNET_ENGLISH_MODULE).loaded);
    const Told english = TellReport(kind, a, b, count);
    vonnet::UninstallLanguageModule();
    FUZZ_CHECK(english.telling == english.message);

    std::size_t characters = 0;
    for (std::size_t at = 0; at < rest.size(); at += vonnet::Utf8SequenceAt(rest, at).length) {
        ++characters;
    }
    const std::size_t columns = vonnet::cli::TextColumns(rest);
    FUZZ_CHECK(columns >= characters && columns <= 2 * characters);
    return 0;
}
