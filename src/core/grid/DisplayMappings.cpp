/*
 * Turns coded history values into the text a grid row shows, mostly by loading strings from the
 * string table by id. Codes made of positional text are first split into characters and then read
 * by index through Slice and DigitAt, so a short or malformed code yields blanks or zeros instead
 * of a read past the end. The functions keep no state and can be called in any order. Several of
 * them return an empty string for a code they do not know, which callers can use to leave a row
 * out.
 */
#include "core/grid/DisplayMappings.h"

#include <array>
#include <cstddef>
#include <vector>

#include "core/base/Format.h"
#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/base/Utf8.h"
#include "core/grid/DecimalText.h"

namespace vonnet {

namespace {

// The condition of each bit, from bit 0.
constexpr std::array<int, 5> kConditionNames = {ids::kConditionLimits, ids::kConditionSensorError,
                                                ids::kConditionRadioError, ids::kConditionBattery,
                                                ids::kConditionContactInput};

// Bytes of the UTF-8 character at `at`; bytes that form no well-formed character count as
// the one character (U+FFFD) they are shown as.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
    return Utf8SequenceAt(text, at).length;
}

// The codes are counted in characters, not bytes: a code holding other than ASCII must
// not be cut inside a character.
std::vector<std::string_view> Characters(std::string_view text) {
    // The views point into text, so the caller's string must outlive the returned vector.
    std::vector<std::string_view> characters;
    std::size_t i = 0;
    // The loop relies on a length of at least 1 at every position; a 0 would never advance.
    while (i < text.size()) {
        const std::size_t length = CharacterLength(text, i);
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// Characters [first, first + count) joined; those past the end are absent.
std::string Slice(const std::vector<std::string_view>& characters, std::size_t first,
                  std::size_t count) {
    std::string slice;
    for (std::size_t i = first; i < first + count && i < characters.size(); ++i) {
        slice += characters[i];
    }
    return slice;
}

// One character read as a decimal digit: a character that is not a digit, or none at
// all, reads as 0.
int DigitAt(const std::vector<std::string_view>& characters, std::size_t index) {
    // The size test turns away multi-byte characters before a byte is read as a digit, so a
    // full-width digit also reads as 0.
    if (index >= characters.size() || characters[index].size() != 1) {
        return 0;
    }
    const char c = characters[index][0];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

bool IsTimeLetter(char c) {
    return std::string_view("YyMmndjHis").find(c) != std::string_view::npos;
}

}  // namespace

std::string FormatOnOff(std::int64_t value) {
    return LoadResString(value != 0 ? ids::kOn : ids::kOff);
}

std::string FormatInterval(std::int64_t seconds) {
    // 60 gives 1 minute and 3600 gives 60 minutes, while 90 and 7200 stay in seconds, as do zero
    // and negative values.
    if (seconds < 60 || seconds > 3600 || seconds % 60 != 0) {
        return FormatText(LoadResString(ids::kSecondsFormat), {seconds});
    }
    return FormatText(LoadResString(ids::kMinutesFormat), {seconds / 60});
}

std::string FormatAlarmConditions(std::int32_t conditions) {
    const std::string separator = LoadResString(ids::kConditionSeparator);
    std::string text;
    for (std::size_t bit = 0; bit < kConditionNames.size(); ++bit) {
        // The cast lets the test work on plain bits, also for a negative value. With 0x1D only bit
        // 1 is clear, so only the sensor error is named.
        if ((static_cast<std::uint32_t>(conditions) & (1u << bit)) == 0) {
            text += LoadResString(kConditionNames[bit]);
            text += separator;
        }
    }
    // A separator follows each name, so the last one is trimmed here, which works as long as it
    // consists of blanks and slashes. When all five bits are set the text is empty, the search
    // gives npos and the erase starts at 0.
    const std::size_t end = text.find_last_not_of(" /");
    text.erase(end == std::string::npos ? 0 : end + 1);
    return text;
}

std::string FormatSendTime(std::string_view code) {
    const std::vector<std::string_view> characters = Characters(code);
    if (characters.empty() || characters[0] != "1") {
        return {};
    }
    std::string text;
    if (characters.size() > 1 && characters[1].size() == 1) {
        const char day = characters[1][0];
        if (day >= '0' && day <= '7') {
            // The digit serves as an offset, so the eight day strings must keep consecutive ids
            // starting at kEveryDay.
            text = LoadResString(ids::kEveryDay + (day - '0'));
        }
    }
    // For "130730" the day is 3, the hour slice "07" and the minute slice "30", so the text ends
    // in "  07:30". The numbers are not checked against a clock: an hour of "99" shows as 99.
    const std::int64_t hour = ParseLeadingDecimal(Slice(characters, 2, 2), INT32_MIN, INT32_MAX);
    const std::int64_t minute = ParseLeadingDecimal(Slice(characters, 4, 2), INT32_MIN, INT32_MAX);
    return text + FormatText("  %02d:%02d", {hour, minute});
}

// Replaces the tokens first and trims afterwards: "log\*B_*Y*m*d-*H*i.trx" becomes
// "log\<base>_<time>.trx" and then "<base>_<time>".
std::string FormatFileNameTemplate(std::string_view pattern) {
    // The tokens are ASCII and no byte of a multi-byte UTF-8 character equals "*", a token
    // letter or a separator, so the scan finds them byte by byte; only a pair skipped inside
    // a run of time tokens must step over the whole character after its "*".
    std::string name;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != '*') {
            name += pattern[i];
            ++i;
            continue;
        }
        // A lone "*" at the end stops the scan, as an unknown token does below; what has been
        // collected so far is still trimmed and returned.
        if (i + 1 >= pattern.size()) {
            break;
        }
        const char token = pattern[i + 1];
        if (token == 'B') {
            name += "<base>";
            i += 2;
        } else if (token == 'C') {
            name += "<remote>";
            i += 2;
        } else if (IsTimeLetter(token)) {
            // A run of time tokens with the separators between them shows as one <time>.
            std::size_t resume = i + 2;
            // resume stays just behind the last token taken into the run, so literal text after it
            // survives: in "*Y-*m_*B" the "-" is swallowed and the "_" is kept. An unknown token
            // inside a run is swallowed too, whereas outside one it stops the scan.
            for (;;) {
                const std::size_t star = pattern.find('*', resume);
                if (star == std::string_view::npos || star + 1 >= pattern.size() ||
                    pattern[star + 1] == 'B' || pattern[star + 1] == 'C') {
                    break;
                }
                resume = star + 1 + CharacterLength(pattern, star + 1);
            }
            name += "<time>";
            i = resume;
        } else {
            break;
        }
    }
    // The folder has to go before the extension, or a dot in a folder name could be taken for the
    // start of the extension: "a.b\log" must give "log".
    const std::size_t folder = name.find_last_of("\\/");
    if (folder != std::string::npos) {
        name.erase(0, folder + 1);
    }
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    return name;
}

std::string FormatSummerTime(std::string_view dst) {
    const std::vector<std::string_view> characters = Characters(dst);
    // With 12 or more characters, indexes 1 to 11 are compared; with exactly 11, indexes 0 to 10.
    // A shorter text, even an empty one, cannot equal the 11-character pattern and shows as on.
    const std::size_t kept = characters.size() < 12 ? characters.size() : 12;
    const std::size_t first = kept > 11 ? kept - 11 : 0;
    const bool off = Slice(characters, first, kept - first) == "0000+000000";
    return LoadResString(off ? ids::kOff : ids::kOn);
}

std::string FormatDateFormat(std::string_view format) {
    struct DateFormat {
        std::string_view format;
        int sample;
    };
    static constexpr std::array<DateFormat, 6> kFormats = {{
        {"*Y-*m-*d *H:*i:*s", ids::kDateSampleYearMonthDay},
        {"*Y-*M-*d *H:*i:*s", ids::kDateSampleYearMonDay},
        {"*m-*d-*Y *H:*i:*s", ids::kDateSampleMonthDayYear},
        {"*M-*d-*Y *H:*i:*s", ids::kDateSampleMonDayYear},
        {"*d-*m-*Y *H:*i:*s", ids::kDateSampleDayMonthYear},
        {"*d-*M-*Y *H:*i:*s", ids::kDateSampleDayMonYear},
    }};
    for (const DateFormat& known : kFormats) {
        // Case matters here, since "*m" and "*M" lead to different samples.
        if (known.format == format) {
            return LoadResString(known.sample);
        }
    }
    return {};
}

bool SendsByInterval(std::string_view evt0) {
    return DigitAt(Characters(evt0), 0) != 0;
}

std::string FormatSendTimeMode(std::string_view evt0) {
    return LoadResString(SendsByInterval(evt0) ? ids::kByInterval : ids::kByDateAndTime);
}

std::string FormatSendInterval(std::string_view evt0) {
    const std::vector<std::string_view> characters = Characters(evt0);
    // For "100215" index 3 holds the hour 2 and the slice from index 4 holds "15". A fourth
    // character that is missing or not a digit reads as 0 and ends in the fixed 30-minute text.
    if (DigitAt(characters, 3) == 0) {
        return FormatText("30%s", {LoadResString(ids::kMinuteInterval)});
    }
    return FormatText("%s%s(%s%s)", {Slice(characters, 3, 1), LoadResString(ids::kHourInterval),
                                     Slice(characters, 4, 2), LoadResString(ids::kMinute)});
}

std::string FormatMailEncoding(std::uint32_t serial, std::int32_t value) {
    // The shift leaves a number from 0 to 15; 0xE0000000, for example, gives 14. An unlisted pair
    // leaves id at 0, so 0 must not be the id of a real string.
    const std::uint32_t family = serial >> 28;
    int id = 0;
    if (family == 4) {
        id = value == 0 ? ids::kMailIso8859 : value == 1 ? ids::kMailUtf8 : 0;
    } else if (family == 5 || family == 14) {
        id = value == 0 ? ids::kMailIso2022Jp : value == 1 ? ids::kMailUtf8 : 0;
    }
    return id != 0 ? LoadResString(id) : std::string();
}

std::string FormatFtpEncoding(std::uint32_t serial, std::int32_t value) {
    const std::uint32_t family = serial >> 28;
    int id = 0;
    if (family == 4) {
        id = value == 0 ? ids::kFtpNoConversion : value == 1 ? ids::kFtpUtf8 : 0;
    } else if (family == 5 || family == 14) {
        // Code 2 has a text only in this branch; the same value under family 4 gives an empty
        // string.
        id = value == 0   ? ids::kFtpNoConversion
             : value == 1 ? ids::kFtpUtf8
             : value == 2 ? ids::kFtpEucJp
                          : 0;
    }
    return id != 0 ? LoadResString(id) : std::string();
}

}  // namespace vonnet
