// --after DURATION, which plug and unplug take: how long the daemon waits before it carries
// the command out, written as a number and its unit (500ms, 1.5s, 2m) or 0.
#pragma once

#include <CLI/CLI.hpp>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace vonnet::emu::cli {

// A decimal number and ms, s, m or h, or a bare 0: a whole number of milliseconds from 0 to
// wire::kMaxWaitMilliseconds (an hour). The refusal in the user's words, or empty.
std::string ParseDuration(std::string_view text, std::chrono::milliseconds& span);

// Adds --after DURATION to the command; what the help says the wait does is its own.
CLI::Option* AddAfterOption(CLI::App& command, std::string& value, const std::string& description);

// The wait the option holds: 0 when it was not given. Call once the parser has checked it.
std::chrono::milliseconds AfterOf(const std::string& value);

}  // namespace vonnet::emu::cli
