// Whole numbers on the command line: decimal digits only (no sign, no 0x, no leading-zero
// octal), within a range that the error names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>

namespace vonnet::cli {

// The number the text's digits spell; none for an empty text or one with anything but
// digits, and the largest value for digits beyond it (which every range refuses).
std::optional<std::uint64_t> WholeNumber(std::string_view text);

// Accepts a whole number from min to max. Refused, in the language of the run: "'3a' is not a
// whole number from 0 to 25" and "99 is outside the range 0 to 25" (CLI11 puts the option's
// name before it).
CLI::Validator WholeNumberIn(std::uint32_t min, std::uint32_t max);

// Accepts any text but the empty one: "--comm-library=" names no library ("needs a PATH, not
// an empty text" for the metavariable PATH).
CLI::Validator NotEmpty(std::string metavariable);

// The value of a text that WholeNumberIn accepted.
std::uint32_t AcceptedNumber(const std::string& text);

// A unit's serial number as the programs print it: eight hexadecimal digits, in either case;
// none for anything else.
std::optional<std::uint32_t> SerialArgument(std::string_view text);

// Accepts what SerialArgument reads: "'5A' is not a serial number (8 hexadecimal digits)".
CLI::Validator SerialNumber();

}  // namespace vonnet::cli
