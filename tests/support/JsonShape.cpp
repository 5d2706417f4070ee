/*
 * Turns a Markdown page into sections of prose, shape blocks and examples, and walks a JSON value
 * and a shape side by side to list where they differ. A shape is JSON itself: a string names a
 * type, an array holds its element's shape, an object lists keys. ShapeErrors starts at the
 * block's "output" shape, and the Checker recurses from there, carrying the path for its messages
 * and a depth. Mismatches are collected in one list instead of stopping the walk, so one run shows
 * them together; only a shape block that is not JSON throws, while the page is read.
 */
#include "tests/support/JsonShape.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <string_view>

namespace vonnet::test {

namespace {

constexpr std::string_view kShapeInfo = "json shape=";
constexpr std::string_view kEnumPrefix = "string: ";

// Keeps empty parts: "a||b" gives "a", "" and "b", and an empty text gives one empty part. At the
// last part end is npos, so the count passed to substr is far too large and substr cuts it to what
// is left.
std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find(separator, start);
        parts.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) {
            return parts;
        }
        start = end + 1;
    }
}

// Eight characters, each a digit or a capital A to F: "50520C2E" fits, "50520c2e" does not. The
// cast matters because isdigit is undefined for a negative char, which a byte of a UTF-8 text can
// be.
bool IsSerial(const OrderedJson& value) {
    if (!value.is_string() || value.get_ref<const std::string&>().size() != 8) {
        return false;
    }
    for (const char c : value.get_ref<const std::string&>()) {
        if (!std::isdigit(static_cast<unsigned char>(c)) && (c < 'A' || c > 'F')) {
            return false;
        }
    }
    return true;
}

// Keeps only a reference to the block, where "@name" shapes are looked up, so the block must
// outlive the checker.
class Checker {
  public:
    explicit Checker(const OrderedJson& block) : block_(block) {}

    void Check(const OrderedJson& value, const OrderedJson& shape, const std::string& path,
               std::vector<std::string>& errors, int depth) const {
        // A shape may refer to itself by "@name", and one such as "a": "@a" would recurse without
        // ever going deeper into the value. The limit ends that with an error.
        if (depth > 64) {
            errors.push_back(path + ": nested deeper than any shape could mean");
        } else if (shape.is_string()) {
            CheckNamed(value, shape.get<std::string>(), path, errors, depth);
        } else if (shape.is_array()) {
            CheckArray(value, shape, path, errors, depth);
        } else if (shape.is_object()) {
            CheckObject(value, shape, path, errors, depth);
        } else {
            errors.push_back(path + ": the shape " + shape.dump() + " means nothing");
        }
    }

  private:
    void CheckNamed(const OrderedJson& value, const std::string& shape, const std::string& path,
                    std::vector<std::string>& errors, int depth) const {
        // An enumeration, tested before the split into types since its values are separated by '|'
        // as well: "string: on|off" allows just the strings "on" and "off". Blanks around a '|'
        // would count as part of the value.
        if (shape.starts_with(kEnumPrefix)) {
            for (const std::string& allowed : Split(shape.substr(kEnumPrefix.size()), '|')) {
                if (value.is_string() && value.get_ref<const std::string&>() == allowed) {
                    return;
                }
            }
            errors.push_back(path + ": " + value.dump() + " is not one of " + shape);
            return;
        }
        const std::vector<std::string> alternatives = Split(shape, '|');
        std::vector<std::string> objectErrors;  // of the alternative that is an object shape
        for (const std::string& alternative : alternatives) {
            // Each alternative collects into its own list, so the errors of one that fails vanish
            // when a later one fits.
            std::vector<std::string> found;
            CheckType(value, alternative, path, found, depth);
            if (found.empty()) {
                return;
            }
            // Decides which errors are worth showing. For "null|@unit" and an object value, "is
            // not a null" is dropped and the errors inside @unit are kept, with their deeper
            // paths. A value that is no object keeps none of them and gets the single "is none of"
            // message below. With several "@" alternatives the last one's errors remain.
            if (alternatives.size() == 1 || (value.is_object() && alternative.starts_with('@'))) {
                objectErrors = std::move(found);
            }
        }
        if (objectErrors.empty()) {
            errors.push_back(path + ": " + value.dump() + " is none of " + shape);
        }
        errors.insert(errors.end(), objectErrors.begin(), objectErrors.end());
    }

    void CheckType(const OrderedJson& value, const std::string& type, const std::string& path,
                   std::vector<std::string>& errors, int depth) const {
        bool fits = false;
        if (type.starts_with('@')) {
            const std::string name = type.substr(1);
            if (!block_.contains(name)) {
                errors.push_back(path + ": the block names no shape " + name);
                return;
            }
            // A reference adds to the depth but not to the path, as the value stays the same.
            Check(value, block_.at(name), path, errors, depth + 1);
            return;
        }
        if (type == "string") {
            fits = value.is_string();
        } else if (type == "number") {
            // Whole numbers only: 3 fits both "number" and "real", while 3.5 fits just "real". A
            // 3.0 in the output is parsed as floating point and so is no "number".
            fits = value.is_number_integer();
        } else if (type == "real") {
            fits = value.is_number();
        } else if (type == "bool") {
            fits = value.is_boolean();
        } else if (type == "null") {
            fits = value.is_null();
        } else if (type == "serial") {
            fits = IsSerial(value);
        } else {
            errors.push_back(path + ": the shape names no type " + type);
            return;
        }
        if (!fits) {
            errors.push_back(path + ": " + value.dump() + " is not a " + type);
        }
    }

    void CheckArray(const OrderedJson& value, const OrderedJson& shape, const std::string& path,
                    std::vector<std::string>& errors, int depth) const {
        if (shape.size() != 1) {
            errors.push_back(path + ": an array shape holds one element shape");
            return;
        }
        if (!value.is_array()) {
            errors.push_back(path + ": " + value.dump() + " is not an array");
            return;
        }
        // An empty array fits any element shape, since nothing is left to check.
        for (std::size_t i = 0; i < value.size(); ++i) {
            Check(value[i], shape[0], path + "[" + std::to_string(i) + "]", errors, depth + 1);
        }
    }

    void CheckObject(const OrderedJson& value, const OrderedJson& shape, const std::string& path,
                     std::vector<std::string>& errors, int depth) const {
        if (!value.is_object()) {
            errors.push_back(path + ": " + value.dump() + " is not an object");
            return;
        }
        // A lone "*" describes a map with free keys: each value is held to the one shape and the
        // order does not matter. Beside other keys "*" has no such meaning and is matched as a key
        // of that name.
        if (shape.size() == 1 && shape.contains("*")) {
            for (const auto& [key, element] : value.items()) {
                Check(element, shape.at("*"), path + "." + key, errors, depth + 1);
            }
            return;
        }
        struct Key {
            std::string name;
            bool optional;
            // Points into the shape that CheckObject was given, which lives through the call.
            const OrderedJson* shape;
        };
        std::vector<Key> keys;
        for (const auto& [name, element] : shape.items()) {
            const bool optional = name.ends_with('?');
            keys.push_back({optional ? name.substr(0, name.size() - 1) : name, optional, &element});
        }
        std::vector<bool> present(keys.size(), false);
        std::size_t last = 0;
        bool any = false;
        for (const auto& [name, element] : value.items()) {
            std::size_t index = 0;
            while (index < keys.size() && keys[index].name != name) {
                ++index;
            }
            if (index == keys.size()) {
                errors.push_back(path + ": the key \"" + name + "\" is not documented");
                // An undocumented key is reported and passed over: it neither moves last nor has
                // its value checked.
                continue;
            }
            // Compares with the documented key just before, not with the highest so far. For the
            // shape a, b, c and the value a, c, b, the key b has index 1 and last is 2, so b is
            // reported as coming before c; last then falls to 1. The any flag keeps the first key
            // from being compared.
            if (any && index < last) {
                errors.push_back(path + ": the key \"" + name + "\" comes before \"" +
                                 keys[last].name + "\"");
            }
            present[index] = true;
            last = index;
            any = true;
            Check(element, *keys[index].shape, path + "." + name, errors, depth + 1);
        }
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!present[i] && !keys[i].optional) {
                errors.push_back(path + ": the key \"" + keys[i].name + "\" is missing");
            }
        }
    }

    const OrderedJson& block_;
};

// Strings are passed over, so "@name" is not followed; ShapeKeys visits the named shapes itself,
// and a shape that refers to itself cannot loop here.
void CollectKeys(const OrderedJson& shape, std::set<std::string>& keys) {
    if (shape.is_array()) {
        for (const OrderedJson& element : shape) {
            CollectKeys(element, keys);
        }
    } else if (shape.is_object()) {
        for (const auto& [name, element] : shape.items()) {
            if (name != "*") {
                keys.insert(name.ends_with('?') ? name.substr(0, name.size() - 1) : name);
            }
            CollectKeys(element, keys);
        }
    }
}

}  // namespace

// A line-by-line reader with one state, inside a fence or not. Lines before the first "## "
// heading are dropped, and a file that cannot be opened gives no sections.
std::vector<JsonDocSection> ReadJsonDoc(const std::string& path) {
    std::ifstream in(path);
    std::vector<JsonDocSection> sections;
    std::string line;
    std::string block;
    std::string info;
    bool inBlock = false;
    while (std::getline(in, line)) {
        // Inside a fence a line starting with "## " is content, not a heading. A "### " heading
        // does not match either and stays in the prose.
        if (!inBlock && line.starts_with("## ")) {
            sections.push_back({line.substr(3), "", {}, {}});
            continue;
        }
        if (sections.empty()) {
            continue;
        }
        JsonDocSection& section = sections.back();
        if (line.starts_with("```")) {
            if (!inBlock) {
                inBlock = true;
                info = line.substr(3);
                block.clear();
                continue;
            }
            inBlock = false;
            // Runs at the closing fence, with the info text kept from the opening one: "json
            // shape=status" stores the block under "status". A repeated name within a section
            // replaces the earlier block. A fence of another kind goes neither to the examples nor
            // to the prose.
            if (info.starts_with(kShapeInfo)) {
                section.shapes[info.substr(kShapeInfo.size())] = OrderedJson::parse(block);
            } else if (info == "json") {
                section.examples.push_back(block);
            }
            continue;
        }
        if (inBlock) {
            block += line + "\n";
        } else {
            section.prose += line + "\n";
        }
    }
    return sections;
}

const std::vector<JsonDocSection>& CliJsonDoc() {
    // The page is read on the first call and kept, so the reference stays good for the rest of the
    // run.
    static const std::vector<JsonDocSection> doc =
        ReadJsonDoc(std::string(VONNET_SOURCE_DIR) + "/docs/cli-json.md");
    return doc;
}

// The first section that has the name wins. The empty object given for an unknown name makes
// ShapeErrors report a missing "output" shape, so a misspelt name does not pass as a fit.
OrderedJson ShapeBlock(const std::vector<JsonDocSection>& doc, const std::string& name) {
    for (const JsonDocSection& section : doc) {
        const auto found = section.shapes.find(name);
        if (found != section.shapes.end()) {
            return found->second;
        }
    }
    return OrderedJson::object();
}

std::vector<std::string> ShapeErrors(const OrderedJson& value, const OrderedJson& block) {
    std::vector<std::string> errors;
    if (!block.is_object() || !block.contains("output")) {
        errors.push_back("$: the block has no \"output\" shape");
        return errors;
    }
    Checker(block).Check(value, block.at("output"), "$", errors, 0);
    return errors;
}

// The names of the shapes themselves, such as "output", are not collected, only the keys found
// inside them.
std::set<std::string> ShapeKeys(const OrderedJson& block) {
    std::set<std::string> keys;
    for (const auto& [name, shape] : block.items()) {
        CollectKeys(shape, keys);
    }
    return keys;
}

// Takes backticks in pairs, and one without a partner ends the search. The span `data.items[]`
// gives "data" and "items".
std::set<std::string> CodeWords(const std::string& text) {
    std::set<std::string> words;
    std::size_t at = 0;
    for (;;) {
        const std::size_t open = text.find('`', at);
        if (open == std::string::npos) {
            return words;
        }
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string::npos) {
            return words;
        }
        std::string word;
        for (const char c : text.substr(open + 1, close - open - 1)) {
            if (std::string_view(".[],\"{}: ").find(c) != std::string_view::npos) {
                if (!word.empty()) {
                    words.insert(word);
                }
                word.clear();
            } else {
                word += c;
            }
        }
        // A span need not end in a separator, so its last word is still waiting to be stored.
        if (!word.empty()) {
            words.insert(word);
        }
        at = close + 1;
    }
}

// The text "null" also parses to null, so a caller has to tell failure by problem, which is left
// untouched on success.
OrderedJson ParseOutputLine(const std::string& text, std::string& problem) {
    // The first line break must also be the last character, which rules out a second line. The
    // test for an empty text comes first because back() needs a character.
    if (text.empty() || text.back() != '\n' || text.find('\n') != text.size() - 1) {
        problem = "not one line ending in a line break";
        return nullptr;
    }
    try {
        // The parser refuses strings that are not valid UTF-8.
        return OrderedJson::parse(text);
    } catch (const OrderedJson::parse_error& error) {
        problem = error.what();
        return nullptr;
    }
}

}  // namespace vonnet::test
