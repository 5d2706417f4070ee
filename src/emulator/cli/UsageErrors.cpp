#include "emulator/cli/UsageErrors.h"

#include <vector>

namespace vonnet::emu::cli {

namespace {

bool LooksLikeOption(const std::string& word) {
    return word.size() > 1 && word.front() == '-';
}

std::string ExtraMessage(const CLI::App& failed) {
    std::vector<std::string> extras = failed.remaining();
    // A command passes the words after "--" it has no place for up to the program: they
    // are arguments, whatever they look like.
    bool arguments = false;
    if (extras.empty() && failed.get_parent() != nullptr) {
        extras = failed.get_parent()->remaining();
        arguments = true;
    }
    if (extras.empty()) {
        return {};
    }
    const std::string& word = extras.front();
    if (!arguments && LooksLikeOption(word)) {
        return "unknown option '" + word.substr(0, word.find('=')) + "'";
    }
    if (failed.get_parent() == nullptr) {
        return "unknown command '" + word + "'";
    }
    return "unexpected argument '" + word + "'";
}

// The parser names the option first: "--serial: 1 required HEX missing".
std::string MismatchMessage(const CLI::App& failed, const std::string& what) {
    const std::string name = what.substr(0, what.find(':'));
    const CLI::Option* option = failed.get_option_no_throw(name);
    if (option == nullptr) {
        return {};
    }
    return name + (option->count() > 1 ? " is given twice" : " needs a value");
}

}  // namespace

std::string UsageMessage(const CLI::App& failed, const CLI::ParseError& error,
                         std::string_view missing) {
    std::string message;
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        message = missing;
    } else if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        message = ExtraMessage(failed);
    } else if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        message = MismatchMessage(failed, error.what());
    }
    return message.empty() ? error.what() : message;
}

}  // namespace vonnet::emu::cli
