// Reading the expected outcome of a whole copy from its hand-written files. The reader is
// strict, so that a mistyped line in a file fails the test instead of expecting less.
#include "ExpectedCopy.h"

#include <cctype>
#include <fstream>
#include <sstream>

#include "core/base/SecretKeys.h"

namespace vonnet::test {

namespace {

// An unopenable path gives nullopt, while an empty file gives an empty string, so the callers
// report the two differently. Binary mode hands the line endings over as they are, and Lines drops
// the '\r'.
std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The views point into the text, which must outlive them. A final newline adds no empty line:
// "a\r\nb\n" gives "a" and "b". Blank lines in between are kept, so that a caller counting lines
// gets the numbers an editor shows.
std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return lines;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// Digits count as upper case here, but an empty name, a space or an underscore is refused. The
// casts are needed because isupper and isdigit are undefined for a negative char.
bool IsUpperName(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (!(std::isupper(static_cast<unsigned char>(c)) ||
              std::isdigit(static_cast<unsigned char>(c)))) {
            return false;
        }
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

std::string At(std::string_view file, std::size_t line) {
    return std::string(file) + ":" + std::to_string(line) + ": ";
}

}  // namespace

// Fills a copy, so one table serves units of different serials. The serial goes in low byte first:
// 0x01020304 becomes 04 03 02 01. ParseExpectedTable reserved four bytes at each offset, which
// keeps at + i within the table.
Bytes ExpectedTable::For(std::uint32_t unitSerial) const {
    Bytes out = bytes;
    for (const std::size_t at : serial) {
        for (std::size_t i = 0; i < 4; ++i) {
            out[at + i] = static_cast<std::uint8_t>((unitSerial >> (8 * i)) & 0xFF);
        }
    }
    return out;
}

std::optional<ExpectedTable> ParseExpectedTable(std::string_view text, std::string& error) {
    ExpectedTable table;
    std::size_t number = 0;
    for (std::string_view line : Lines(text)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        for (const std::string& word : Words(line)) {
            if (word == "serial") {
                // The offset is taken before the four placeholder bytes are added, so it names the
                // first of them: "01 02 serial 03" gives offset 2 and seven bytes in all.
                table.serial.push_back(table.bytes.size());
                table.bytes.insert(table.bytes.end(), 4, 0);
                continue;
            }
            // The size is tested before the digits are read, so word[1] exists. "3F" gives 3 * 16
            // + 15 = 63; "3" and "0x3F" are refused.
            const int high = word.size() == 2 ? HexDigit(word[0]) : -1;
            const int low = word.size() == 2 ? HexDigit(word[1]) : -1;
            if (high < 0 || low < 0) {
                error = "line " + std::to_string(number) + ": not a byte: " + word;
                return std::nullopt;
            }
            table.bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
        }
    }
    if (table.bytes.empty()) {
        error = "no bytes";
        return std::nullopt;
    }
    return table;
}

// Header lines come first and the first title ends them for good: from there on, a line is a
// title, a KEY=value pair, a blank or a comment. On failure the result is nullopt and error says
// where; on success error is left untouched.
std::optional<ExpectedCopy> LoadExpectedCopy(const std::string& folder, std::string_view name,
                                             std::string& error) {
    const std::string file = std::string(name) + ".txt";
    const std::optional<std::string> text = ReadFile(folder + "/" + file);
    if (!text) {
        error = "cannot read " + folder + "/" + file;
        return std::nullopt;
    }

    ExpectedCopy expected;
    std::string tableFile;
    // Null while the header is being read, then the section that takes the keys.
    std::map<std::string, std::string>* section = nullptr;
    std::size_t number = 0;
    for (const std::string_view line : Lines(*text)) {
        ++number;
        // A '#' opens a comment only as the first character, so a value may contain one. A line of
        // spaces is not empty and is refused further down.
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // For a lone "[" the length wraps round to a huge value, but position 1 is still valid
            // and gives an empty title, which the next test refuses.
            const std::string_view title = line.substr(1, line.size() - 2);
            if (line.back() != ']' || !IsUpperName(title)) {
                error = At(file, number) + "not a section title";
                return std::nullopt;
            }
            const auto [it, added] = expected.sections.try_emplace(std::string(title));
            if (!added) {
                error = At(file, number) + "section given twice";
                return std::nullopt;
            }
            section = &it->second;
            continue;
        }
        if (section != nullptr) {
            // The first '=' divides the line, so "KEY=a=b" holds "a=b", and "KEY=" holds an empty
            // value. Spaces in the value are kept.
            const std::size_t equals = line.find('=');
            const std::string key(line.substr(0, equals));
            if (equals == std::string_view::npos || !IsUpperName(key)) {
                error = At(file, number) + "not a KEY=value line";
                return std::nullopt;
            }
            if (!section->try_emplace(key, line.substr(equals + 1)).second) {
                error = At(file, number) + "key given twice";
                return std::nullopt;
            }
            continue;
        }
        const std::vector<std::string> words = Words(line);
        const std::string word = words.empty() ? std::string() : words.front();
        // Sends may repeat and keep their order. The other header words count once: a second one
        // fails its empty() test and ends in the error branch.
        if (word == "send" && words.size() == 2 && IsUpperName(words[1])) {
            expected.sends.push_back(words[1]);
        } else if (word == "sample" && words.size() == 2 && expected.sample.empty()) {
            expected.sample = words[1];
        } else if (word == "unit" && words.size() >= 2 && expected.unitModel.empty()) {
            expected.unitModel = words[1];
            expected.unitOptions.assign(words.begin() + 2, words.end());
        } else if (word == "table" && words.size() == 2 && tableFile.empty()) {
            tableFile = words[1];
        } else {
            error = At(file, number) + "not a line of the header";
            return std::nullopt;
        }
    }
    // Checked before the table is opened, since its name comes from the header.
    if (expected.sample.empty() || expected.unitModel.empty() || tableFile.empty() ||
        expected.sends.empty() || expected.sections.empty()) {
        error = file + ": sample, unit, table, send lines and sections are all needed";
        return std::nullopt;
    }

    const std::optional<std::string> hex = ReadFile(folder + "/" + tableFile);
    if (!hex) {
        error = "cannot read " + folder + "/" + tableFile;
        return std::nullopt;
    }
    std::string tableError;
    std::optional<ExpectedTable> table = ParseExpectedTable(*hex, tableError);
    if (!table) {
        error = tableFile + ": " + tableError;
        return std::nullopt;
    }
    expected.table = std::move(*table);
    return expected;
}

// Compares both ways, so anything missing, different or extra gets a line; an empty result means
// the two are equal.
std::vector<std::string> SectionDifferences(const Sections& expected, const Sections& actual) {
    // Keeps secret values out of the test's output; a difference in one is still reported, by its
    // key.
    const auto shown = [](const std::string& key, const std::string& value) {
        return IsSecretKey(key) ? std::string("(secret)") : "\"" + value + "\"";
    };
    std::vector<std::string> lines;
    for (const auto& [name, keys] : expected) {
        const auto held = actual.find(name);
        if (held == actual.end()) {
            lines.push_back(name + ": not written");
            // One line stands for the whole absent section, and held must not be dereferenced
            // here.
            continue;
        }
        for (const auto& [key, value] : keys) {
            const auto it = held->second.find(key);
            if (it == held->second.end()) {
                lines.push_back(name + "." + key + ": missing, expected " + shown(key, value));
            } else if (it->second != value) {
                lines.push_back(name + "." + key + ": holds " + shown(key, it->second) +
                                ", expected " + shown(key, value));
            }
        }
        for (const auto& [key, value] : held->second) {
            if (!keys.contains(key)) {
                lines.push_back(name + "." + key + ": not expected, holds " + shown(key, value));
            }
        }
    }
    for (const auto& [name, keys] : actual) {
        if (!expected.contains(name)) {
            lines.push_back(name + ": written, not expected (" + std::to_string(keys.size()) +
                            " keys)");
        }
    }
    return lines;
}

}  // namespace vonnet::test
