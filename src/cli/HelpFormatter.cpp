#include "cli/HelpFormatter.h"

#include <utility>

#include "cli/CliText.h"
#include "cli/TextColumns.h"
#include "core/base/StringIds.h"

namespace vonnet::cli {

namespace {

constexpr std::size_t kOptionColumn = 26;
constexpr char kCommandIndent[] = "  ";
constexpr char kSummaryIndent[] = "        ";

// A usage line that goes on with the one before it, under its arguments.
bool IsContinuation(const std::string& line) {
    return line.starts_with(' ');
}

std::string Indented(const std::string& text, const std::string& indent) {
    std::string result = indent;
    for (std::size_t i = 0; i < text.size(); ++i) {
        result += text[i];
        if (text[i] == '\n' && i + 1 < text.size()) {
            result += indent;
        }
    }
    if (!result.empty() && result.back() != '\n') {
        result += '\n';
    }
    return result;
}

}  // namespace

HelpFormatter::HelpFormatter() {
    column_width(kOptionColumn);
    label("Usage", Text(ids::kCliUsageHeading));
    label("Positionals", Text(ids::kCliArgumentsHeading));
    // CLI11 puts every option into its group "Options"; the heading is the run's word for it.
    label("Options", Text(ids::kCliOptionsHeading));
}

void HelpFormatter::SetUsage(const CLI::App* command, std::vector<std::string> lines) {
    usages_[command] = std::move(lines);
}

std::string HelpFormatter::make_help(const CLI::App* app, std::string name,
                                     CLI::AppFormatMode mode) const {
    if (mode == CLI::AppFormatMode::Sub) {
        return make_expanded(app);
    }
    std::string help = make_usage(app, name);
    if (const std::string description = make_description(app); !description.empty()) {
        help += "\n" + description;
    }
    help += make_positionals(app);
    help += make_groups(app, mode);
    help += make_subcommands(app, mode);
    if (const std::string footer = make_footer(app); !footer.empty()) {
        help += "\n" + footer;
    }
    return help;
}

std::string HelpFormatter::make_usage(const CLI::App* app, std::string name) const {
    const auto found = usages_.find(app);
    if (found == usages_.end() || found->second.empty()) {
        return CLI::Formatter::make_usage(app, std::move(name));
    }
    std::string usage;
    const std::string first = get_label("Usage") + ": ";
    // Lined up on the terminal's columns: the label may be in a script twice as wide.
    const std::size_t indent = TextColumns(first);
    for (const std::string& line : found->second) {
        if (IsContinuation(line)) {
            usage += std::string(indent + TextColumns(name), ' ') + line + "\n";
            continue;
        }
        usage += usage.empty() ? first : std::string(indent, ' ');
        usage += name + (line.empty() ? "" : " ") + line + "\n";
    }
    return usage;
}

std::string HelpFormatter::make_group(std::string group, bool is_positional,
                                      std::vector<const CLI::Option*> opts) const {
    return CLI::Formatter::make_group(get_label(group), is_positional, std::move(opts));
}

std::string HelpFormatter::make_subcommand(const CLI::App* sub) const {
    std::string entry;
    const auto found = usages_.find(sub);
    if (found == usages_.end() || found->second.empty()) {
        entry = std::string(kCommandIndent) + sub->get_name() + "\n";
    } else {
        const std::string start = std::string(kCommandIndent) + sub->get_name();
        for (const std::string& line : found->second) {
            entry += IsContinuation(line) ? std::string(start.size(), ' ') + line + "\n"
                     : line.empty()       ? start + "\n"
                                          : start + " " + line + "\n";
        }
    }
    return entry + Indented(sub->get_description(), kSummaryIndent);
}

std::string HelpFormatter::make_option_opts(const CLI::Option* opt) const {
    // A value is named by its option text, an argument by its name and a flag by itself;
    // what excludes what is said in the descriptions.
    return opt->get_option_text().empty() ? std::string() : " " + opt->get_option_text();
}

void SetUsage(CLI::App& command, std::vector<std::string> lines) {
    if (const auto formatter = std::dynamic_pointer_cast<HelpFormatter>(command.get_formatter())) {
        formatter->SetUsage(&command, std::move(lines));
    }
}

std::string CommandPath(const CLI::App& command) {
    const CLI::App* parent = command.get_parent();
    return parent == nullptr ? command.get_name() : CommandPath(*parent) + " " + command.get_name();
}

std::string HelpOf(const CLI::App& command) {
    return command.get_formatter()->make_help(&command, CommandPath(command),
                                              CLI::AppFormatMode::Normal);
}

std::string UsageOf(const CLI::App& command) {
    if (const auto formatter = std::dynamic_pointer_cast<HelpFormatter>(command.get_formatter())) {
        return formatter->make_usage(&command, CommandPath(command));
    }
    return Text(ids::kCliUsageHeading) + ": " + CommandPath(command) + "\n";
}

const CLI::App& SelectedCommand(const CLI::App& program) {
    const CLI::App* command = &program;
    for (;;) {
        const std::vector<CLI::App*> selected = command->get_subcommands();
        if (selected.empty()) {
            return *command;
        }
        command = selected.front();
    }
}

}  // namespace vonnet::cli
