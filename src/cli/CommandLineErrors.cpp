#include "cli/CommandLineErrors.h"

#include <optional>
#include <utility>

#include "cli/CliText.h"
#include "core/base/StringIds.h"

namespace vonnet::cli {

namespace {

constexpr std::string_view kHole = "{}";

// The kinds of CLI11's reports by their classes: not by their names, since CLI11 gives some
// (ExtrasError) the command's name instead.
enum class ReportKind {
    Refusal,
    Required,
    Excludes,
    Requires,
    Mismatch,
    Conversion,
    Extras,
    Validation,
    Other
};

ReportKind KindOf(const CLI::Error& error) {
    // A refusal is a requirement to CLI11: asked first.
    if (dynamic_cast<const CommandLineRefusal*>(&error) != nullptr) {
        return ReportKind::Refusal;
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return ReportKind::Required;
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        return ReportKind::Excludes;
    }
    if (dynamic_cast<const CLI::RequiresError*>(&error) != nullptr) {
        return ReportKind::Requires;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        return ReportKind::Mismatch;
    }
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        return ReportKind::Conversion;
    }
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return ReportKind::Extras;
    }
    if (dynamic_cast<const CLI::ValidationError*>(&error) != nullptr) {
        return ReportKind::Validation;
    }
    return ReportKind::Other;
}

// A report of CLI11 by its kind and its words, "{}" where it names an option, a value or a
// count; the string table's text takes what the holes held, in order.
struct ReportForm {
    ReportKind kind;
    std::string_view words;
    int id;
};

// A form with a fixed count comes before the general one it is a case of.
constexpr ReportForm kForms[] = {
    {ReportKind::Required, "{} is required", ids::kCliRequired},
    {ReportKind::Excludes, "{} excludes {}", ids::kCliExcludes},
    {ReportKind::Requires, "{} requires {}", ids::kCliRequires},
    {ReportKind::Mismatch, "{}: 1 required {} missing", ids::kCliValueMissing},
    {ReportKind::Mismatch, "{}: {} required {} missing", ids::kCliValuesMissing},
    {ReportKind::Mismatch, "{}: At Most {} required but received {}", ids::kCliTooManyValues},
    {ReportKind::Mismatch, "{}: At least {} required but received {}", ids::kCliTooFewValues},
    {ReportKind::Conversion, "Could not convert: {} = {}", ids::kCliCannotConvert},
    {ReportKind::Conversion, "The value {} is not an allowed value for {}",
     ids::kCliValueNotAllowed},
    {ReportKind::Conversion, "{}: too many inputs for a flag", ids::kCliTooManyFlagValues},
    {ReportKind::Conversion, "{}: Should be true/false or a number", ids::kCliFlagNotTrueFalse},
    {ReportKind::Extras, "The following argument was not expected: {}",
     ids::kCliArgumentNotExpected},
    {ReportKind::Extras, "The following arguments were not expected: {}",
     ids::kCliArgumentsNotExpected},
};

constexpr char kRefusalName[] = "CommandLineRefusal";

// What the holes of the words held in the text, or none when the text is not in that form. A
// hole takes the text up to the first place where the words after it follow, the last one
// up to the end; none is empty.
std::optional<std::vector<std::string>> Match(std::string_view words, std::string_view text) {
    std::vector<std::string> held;
    std::size_t at = 0;
    for (;;) {
        const std::size_t hole = words.find(kHole);
        const std::string_view literal = words.substr(0, hole);
        if (text.compare(at, literal.size(), literal) != 0) {
            return std::nullopt;
        }
        at += literal.size();
        if (hole == std::string_view::npos) {
            return at == text.size() ? std::optional(std::move(held)) : std::nullopt;
        }
        words.remove_prefix(hole + kHole.size());
        const std::string_view next = words.substr(0, words.find(kHole));
        std::size_t end = 0;
        if (next.size() == words.size()) {
            // The last words end the text.
            if (text.size() < at + next.size() || !text.ends_with(next)) {
                return std::nullopt;
            }
            end = text.size() - next.size();
        } else {
            end = text.find(next, at + 1);
        }
        if (end == std::string_view::npos || end <= at) {
            return std::nullopt;
        }
        held.emplace_back(text.substr(at, end - at));
        at = end;
    }
}

std::string Filled(int id, const std::vector<std::string>& held) {
    switch (held.size()) {
        case 1:
            return Text(id, {held[0]});
        case 2:
            return Text(id, {held[0], held[1]});
        case 3:
            return Text(id, {held[0], held[1], held[2]});
        default:
            break;
    }
    return Text(id);
}

}  // namespace

CommandLineRefusal::CommandLineRefusal(std::string text)
    : CLI::RequiredError(std::string(kRefusalName), std::move(text),
                         CLI::ExitCodes::RequiredError) {}

std::string CommandLineErrorText(const CLI::Error& error) {
    const ReportKind kind = KindOf(error);
    const std::string_view text = error.what();
    // Our own words already: a refusal, or a check's after the option CLI11 names.
    if (kind == ReportKind::Refusal || kind == ReportKind::Validation) {
        return std::string(text);
    }
    for (const ReportForm& form : kForms) {
        if (form.kind != kind) {
            continue;
        }
        if (const auto held = Match(form.words, text)) {
            return Filled(form.id, *held);
        }
    }
    return Text(ids::kCliCommandLineFault, {text});
}

std::string UnexpectedArgumentsText(const std::vector<std::string>& arguments) {
    std::string list;
    for (const std::string& argument : arguments) {
        list += (list.empty() ? "" : " ") + argument;
    }
    return Text(
        arguments.size() == 1 ? ids::kCliArgumentNotExpected : ids::kCliArgumentsNotExpected,
        {list});
}

}  // namespace vonnet::cli
