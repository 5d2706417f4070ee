// User-interface texts by string identifier: from the language module when one is in use,
// otherwise from the table built into the program.
#pragma once

#include <span>
#include <string>

namespace vonnet {

struct StringEntry {
    int id;
    const char* text;  // UTF-8
};

// The program's own table, sorted by identifier (resources/StringTable.cpp).
std::span<const StringEntry> BuiltInStringTable();

// The text of an identifier, at most 511 UTF-16 units long; the empty text when the
// identifier is missing from the table in use. Safe to call from any thread.
std::string LoadResString(int id);

// The text from the built-in table alone, whatever module is in use (start-up reads the
// locale and application name this way).
std::string LoadBuiltInString(int id);

}  // namespace vonnet
