// A wrong command line in the language of the run: each form CLI11 reports in, told again
// with the options and values it named, in both tables; our own refusals and checks as they
// are; anything else kept inside a sentence of the run's language.
#include "cli/CommandLineErrors.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "tests/support/EnglishTexts.h"

namespace vonnet::cli {
namespace {

struct ReportCase {
    const char* name;
    std::function<std::string()> text;  // CommandLineErrorText of the error, thrown and caught
    std::string english;
    std::string japanese;
};

void PrintTo(const ReportCase& c, std::ostream* os) {
    *os << c.name;
}

template <typename Error>
std::function<std::string()> Of(Error error) {
    return [error] {
        try {
            throw error;
        } catch (const CLI::Error& caught) {
            return CommandLineErrorText(caught);
        }
    };
}

class ReportTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(ReportTest, InTheEnglishModule) {
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(GetParam().text(), GetParam().english);
}

TEST_P(ReportTest, InTheBuiltInTable) {
    EXPECT_EQ(GetParam().text(), GetParam().japanese);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ReportTest,
    ::testing::Values(
        ReportCase{"Required", Of(CLI::RequiredError("FILE")), "FILE is required",
                   "FILE を指定してください。"},
        ReportCase{"Excludes", Of(CLI::ExcludesError("--quiet", "--verbose")),
                   "--quiet excludes --verbose", "--quiet と --verbose は同時に指定できません。"},
        ReportCase{"Requires", Of(CLI::RequiresError("--band", "--group")),
                   "--band requires --group", "--band には --group も指定してください。"},
        ReportCase{"OneValueMissing",
                   Of(CLI::ArgumentMismatch::TypedAtLeast("--band", 1, "NUMBER")),
                   "--band: 1 required NUMBER missing", "--band: NUMBER を指定してください。"},
        ReportCase{"ValuesMissing", Of(CLI::ArgumentMismatch::TypedAtLeast("--pair", 2, "N")),
                   "--pair: 2 required N missing", "--pair: 2 個の N を指定してください。"},
        ReportCase{"TooManyValues", Of(CLI::ArgumentMismatch::AtMost("--timeout", 1, 2)),
                   "--timeout: At Most 1 required but received 2",
                   "--timeout: 指定できるのは 1 個までですが、2 個指定されています。"},
        ReportCase{"TooFewValues", Of(CLI::ArgumentMismatch::AtLeast("--pair", 2, 1)),
                   "--pair: At least 2 required but received 1",
                   "--pair: 2 個以上指定してください（1 個指定されています）。"},
        ReportCase{"CannotConvert",
                   Of(CLI::ConversionError("--json", std::vector<std::string>{"maybe"})),
                   "Could not convert: --json = maybe", "--json に maybe は指定できません。"},
        // A value with blanks and an equals sign of its own: the name ends at the first " = ".
        ReportCase{"CannotConvertAValueWithBlanks",
                   Of(CLI::ConversionError("--yes", std::vector<std::string>{"a = b"})),
                   "Could not convert: --yes = a = b", "--yes に a = b は指定できません。"},
        ReportCase{"ValueNotAllowed", Of(CLI::ConversionError("x", "--yes")),
                   "The value x is not an allowed value for --yes",
                   "値 x は --yes に指定できません。"},
        ReportCase{"TooManyFlagValues", Of(CLI::ConversionError::TooManyInputsFlag("--yes")),
                   "--yes: too many inputs for a flag",
                   "--yes: フラグに指定された値が多すぎます。"},
        ReportCase{"FlagNotTrueFalse", Of(CLI::ConversionError::TrueFalse("--yes")),
                   "--yes: Should be true/false or a number",
                   "--yes: true/false または数値を指定してください。"},
        // CLI11 names the command where the class's name would be: the class decides.
        ReportCase{"OneExtra", Of(CLI::ExtrasError("inspect", {"b.dat"})),
                   "The following argument was not expected: b.dat", "次の引数は使えません: b.dat"},
        ReportCase{"TwoExtras", Of(CLI::ExtrasError(std::vector<std::string>{"c.dat", "b.dat"})),
                   "The following arguments were not expected: b.dat c.dat",
                   "次の引数は使えません: b.dat c.dat"},
        // Our checks' words, after the option's name.
        ReportCase{"Validation", Of(CLI::ValidationError("--timeout", "our words")),
                   "--timeout: our words", "--timeout: our words"},
        ReportCase{"Refusal", Of(CommandLineRefusal("the command's own words")),
                   "the command's own words", "the command's own words"},
        // Forms this does not know, and a known kind in words of another form.
        ReportCase{"FileError", Of(CLI::FileError::Missing("x.ini")),
                   "x.ini was not readable (missing?)",
                   "コマンドラインに誤りがあります（x.ini was not readable (missing?)）。"},
        ReportCase{"RequiredInOtherWords", Of(CLI::RequiredError::Subcommand(2)),
                   "Requires at least 2 subcommands",
                   "コマンドラインに誤りがあります（Requires at least 2 subcommands）。"},
        // A hole holds something: no argument is no form of ExtrasError.
        ReportCase{"NothingExtra", Of(CLI::ExtrasError(std::vector<std::string>{})),
                   "The following argument was not expected: ",
                   "コマンドラインに誤りがあります（The following argument was not expected: ）。"},
        ReportCase{"NothingRequired",
                   Of(CLI::RequiredError(" is required", CLI::ExitCodes::RequiredError)),
                   " is required", "コマンドラインに誤りがあります（ is required）。"}),
    [](const ::testing::TestParamInfo<ReportCase>& param) { return param.param.name; });

TEST(UnexpectedArguments, NamesOneOrMoreInTheOrderGiven) {
    EXPECT_EQ(UnexpectedArgumentsText({"--forse"}), "次の引数は使えません: --forse");
    const test::EnglishTexts english;
    ASSERT_TRUE(english.loaded());
    EXPECT_EQ(UnexpectedArgumentsText({"--forse"}),
              "The following argument was not expected: --forse");
    EXPECT_EQ(UnexpectedArgumentsText({"a", "b"}),
              "The following arguments were not expected: a b");
}

}  // namespace
}  // namespace vonnet::cli
