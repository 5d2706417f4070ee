// The shape blocks of docs/cli-json.md read from the page, and a JSON value checked against
// one, so that every output is held to the keys, types and order its documentation gives.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

namespace vonnet::test {

using OrderedJson = nlohmann::ordered_json;

// One "## " section of the page.
struct JsonDocSection {
    std::string title;
    std::string prose;                          // the section's lines outside the blocks
    std::map<std::string, OrderedJson> shapes;  // ```json shape=NAME blocks, by NAME
    std::vector<std::string> examples;          // the plain ```json blocks
};

// The page's sections in order; a shape block that is not JSON throws its parse error.
std::vector<JsonDocSection> ReadJsonDoc(const std::string& path);
// docs/cli-json.md of the source tree.
const std::vector<JsonDocSection>& CliJsonDoc();
// The block named so anywhere on the page; an empty object when there is none.
OrderedJson ShapeBlock(const std::vector<JsonDocSection>& doc, const std::string& name);

// Every way the value departs from the block's "output" shape, each "$.path: what is
// wrong"; empty when it fits.
std::vector<std::string> ShapeErrors(const OrderedJson& value, const OrderedJson& block);
// The object keys the block's shapes name, without their "?".
std::set<std::string> ShapeKeys(const OrderedJson& block);
// The words inside the `...` spans of a text, split at dots, brackets, commas, quotes,
// braces, colons and blanks: the names a section's prose documents.
std::set<std::string> CodeWords(const std::string& text);

// An output line as a parsed value: exactly one line ending in a line break, valid JSON,
// valid UTF-8. Anything else leaves problem saying why and gives null.
OrderedJson ParseOutputLine(const std::string& text, std::string& problem);

}  // namespace vonnet::test
