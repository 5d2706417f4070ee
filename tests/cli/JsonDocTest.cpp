// Every --json output of vonnet-cli against docs/cli-json.md: the page's shape blocks name
// the keys its prose documents, its examples fit them, and what the commands print for every
// sample fits them too, as valid UTF-8 whatever bytes a path holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "cli/Cli.h"
#include "tests/support/CliRun.h"
#include "tests/support/JsonShape.h"
#include "tests/support/TempDir.h"

namespace vonnet::cli {
namespace {

using test::CliJsonDoc;
using test::CliResult;
using test::JsonDocSection;
using test::OrderedJson;
using test::ShapeBlock;
using test::ShapeErrors;

// An empty list gives an empty string, so comparing the result with "" asks for no errors and
// prints all of them if there are some.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// Every history of samples/ and samples/broken/, in name order.
std::vector<std::string> Samples() {
    std::vector<std::string> files;
    for (const char* folder : {"", "/broken"}) {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(VONNET_SAMPLES_DIR) + folder)) {
            // Leaves out whatever is not a history, among it the subfolder broken, which the
            // directory listing of samples/ contains as well.
            if (entry.path().extension() == ".dat") {
                files.push_back(entry.path().string());
            }
        }
    }
    // directory_iterator gives its entries in no fixed order; sorting makes the runs and their
    // failure messages come in the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}

// The shape each section's title names: vonnet-cli's outputs and the emulator's dump.
const std::vector<std::pair<std::string, std::string>> kSectionShapes = {
    {"`vonnet-cli inspect FILE --json`", "inspect"},
    {"`vonnet-cli show FILE --json`", "show"},
    {"`vonnet-cli plan FILE --model MODEL --json`", "plan"},
    {"`vonnet-cli base-channel show --json`", "base-channel"},
    {"`vonnet-cli copy FILE --json`", "record"},
    {"`vonnet-cli copy FILE --series --json`", "series"},
};

// Compares the whole title, backticks included, and gives null when no section has it. The pointer
// leads into the list from CliJsonDoc(), so that list has to outlive the call.
const JsonDocSection* SectionTitled(const std::string& title) {
    for (const JsonDocSection& section : CliJsonDoc()) {
        if (section.title == title) {
            return &section;
        }
    }
    return nullptr;
}

TEST(JsonDoc, EveryOutputOfTheCommandLineHasItsShapeBlock) {
    for (const auto& [title, shape] : kSectionShapes) {
        const JsonDocSection* section = SectionTitled(title);
        // An ASSERT, because the lines below dereference the section.
        ASSERT_NE(section, nullptr) << "no section " << title;
        EXPECT_EQ(section->shapes.count(shape), 1u) << title;
        EXPECT_FALSE(section->examples.empty()) << title << " shows no example";
    }
    // And no section about a --json output of vonnet-cli goes without one.
    for (const JsonDocSection& section : CliJsonDoc()) {
        // The opposite direction of the loop above: a section added to the page without an entry
        // in kSectionShapes is still caught when it has no shape block.
        if (section.title.starts_with("`vonnet-cli ") &&
            section.title.find("--json") != std::string::npos) {
            EXPECT_FALSE(section.shapes.empty()) << section.title << " lists its keys nowhere";
        }
    }
}

// Collects the words set as code in a section's prose and requires each key of that section's
// shapes among them. A key explained only in another section does not count.
TEST(JsonDoc, EveryKeyOfAShapeIsExplainedInItsSection) {
    std::size_t keys = 0;
    for (const JsonDocSection& section : CliJsonDoc()) {
        const std::set<std::string> documented = test::CodeWords(section.prose);
        for (const auto& [name, block] : section.shapes) {
            for (const std::string& key : test::ShapeKeys(block)) {
                ++keys;
                EXPECT_EQ(documented.count(key), 1u)
                    << "the key \"" << key << "\" of shape " << name << " is not explained in "
                    << section.title;
            }
        }
    }
    // Keeps the test from passing when the page was read as empty or its shapes yield hardly any
    // keys.
    EXPECT_GT(keys, 60u);
}

TEST(JsonDoc, EveryExampleFitsTheShapeOfItsSection) {
    std::size_t examples = 0;
    for (const JsonDocSection& section : CliJsonDoc()) {
        // Examples are not tied to a shape by name, so they can be checked only where the section
        // has exactly one.
        if (section.shapes.size() != 1) {
            continue;
        }
        const OrderedJson& block = section.shapes.begin()->second;
        for (const std::string& example : section.examples) {
            ++examples;
            const OrderedJson value = OrderedJson::parse(example);
            EXPECT_EQ(Joined(ShapeErrors(value, block)), "") << section.title << "\n" << example;
        }
    }
    // Requires on the whole at least as many checked examples as there are listed outputs, six at
    // present, so the loop cannot pass by skipping everything.
    EXPECT_GE(examples, kSectionShapes.size());
}

// The checker itself: what each departure from a documented shape is reported as.
TEST(JsonDoc, TheCheckReportsEveryDeparture) {
    // The shape of show is taken from the page itself, so changing that block there can change the
    // errors expected below.
    const OrderedJson show = ShapeBlock(CliJsonDoc(), "show");
    // A block of the checker's own: unions, references, optional keys and word lists.
    const OrderedJson copy = OrderedJson::parse(R"({
        "output": {"history": {"path": "string", "model": "string", "serial": "serial"},
                   "unit": "null|@unit",
                   "outcome": "string: copied|declined|cancelled|timed-out|unsupported|failed|no-history",
                   "failure?": {"message": "string"}},
        "unit": {"serial": "serial", "model": "string"}})");
    // Holds the block by pointer; both blocks are locals of this test and outlive the cases. An
    // empty errors string means that the value fits.
    struct Case {
        const OrderedJson* block;
        const char* value;
        std::string errors;
    };
    // A path starts at "$" for the whole value. Errors add up instead of stopping at the first:
    // one case reports both $[0].key and $[0].children[0].label, the latter because children are
    // checked as rows again. A key marked "?" may be absent. For "null|@unit", null fits, an
    // object is checked against the unit block and reports its own missing key, and 7 fits
    // neither, so the whole union is named. Serials are case-sensitive: 50A03A7C passes, 50a03a7c
    // does not.
    const std::vector<Case> cases = {
        {&show, R"([{"key":"2000","label":"a","value":"b","children":[]}])", ""},
        {&show,
         R"([{"key":"2000","label":"a","children":[{"key":"1","label":"c","children":[]}]}])", ""},
        {&show, R"({"key":"2000"})", "$: {\"key\":\"2000\"} is not an array\n"},
        {&show, R"([{"label":"a","key":"2000","children":[]}])",
         "$[0]: the key \"key\" comes before \"label\"\n"},
        {&show, R"([{"key":"2000","label":"a","children":[],"extra":1}])",
         "$[0]: the key \"extra\" is not documented\n"},
        {&show, R"([{"key":"2000","label":"a"}])", "$[0]: the key \"children\" is missing\n"},
        {&show, R"([{"key":2000,"label":"a","children":[{"key":"1","label":true,"children":[]}]}])",
         "$[0].key: 2000 is not a string\n$[0].children[0].label: true is not a string\n"},
        {&copy,
         R"({"history":{"path":"p","model":"","serial":"50A03A7C"},"unit":null,"outcome":"copied"})",
         ""},
        {&copy,
         R"({"history":{"path":"p","model":"","serial":"50a03a7c"},"unit":null,"outcome":"done"})",
         "$.history.serial: \"50a03a7c\" is not a serial\n$.outcome: \"done\" is not one of "
         "string: copied|declined|cancelled|timed-out|unsupported|failed|no-history\n"},
        {&copy,
         R"({"history":{"path":"p","model":"","serial":"50A03A7C"},"unit":{"serial":"50A03A7C"},"outcome":"failed","failure":{"message":"m"}})",
         "$.unit: the key \"model\" is missing\n"},
        {&copy,
         R"({"history":{"path":"p","model":"","serial":"50A03A7C"},"unit":7,"outcome":"failed"})",
         "$.unit: 7 is none of null|@unit\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Joined(ShapeErrors(OrderedJson::parse(c.value), *c.block)), c.errors) << c.value;
    }
}

// One run's standard output checked as a documented output: one line of valid UTF-8 JSON
// that fits the shape.
void ExpectDocumented(const CliResult& run, const std::string& shape, const std::string& what) {
    std::string problem;
    const OrderedJson value = test::ParseOutputLine(run.out, problem);
    // Stops here if the line could not be parsed, since the shape check would have nothing
    // meaningful to work on. The ASSERT leaves only this helper, so the caller goes on with its
    // next run. The output is cut to 300 characters to keep the message readable.
    ASSERT_EQ(problem, "") << what << "\n" << run.out.substr(0, 300);
    EXPECT_EQ(Joined(ShapeErrors(value, ShapeBlock(CliJsonDoc(), shape))), "") << what;
}

TEST(JsonOutputs, InspectShowAndPlanOfEverySampleFitTheirDocumentation) {
    std::size_t outputs = 0;
    for (const std::string& sample : Samples()) {
        std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
            {{"inspect", sample, "--json"}, "inspect"}, {{"show", sample, "--json"}, "show"}};
        // Each sample is planned for all four models, not just its own, so plans for a model other
        // than the history's are checked too.
        for (const char* model : {"LX-900NW", "LX-900AW", "LX-900DC", "LX-900MBS"}) {
            runs.push_back({{"plan", sample, "--model", model, "--json"}, "plan"});
        }
        for (const auto& [args, shape] : runs) {
            const CliResult run = test::Cli(args);
            // Only the plan runs have more than three arguments; there args[3] is the model, which
            // tells the four plans of a sample apart in a failure message.
            const std::string what =
                args[0] + " " + sample + (args.size() > 3 ? " " + args[3] : "");
            if (run.out.empty()) {
                // Only a history that does not load prints nothing, with its message.
                EXPECT_EQ(run.status, kExitFailed) << what;
                EXPECT_NE(run.err, "") << what;
                continue;
            }
            // Counts only runs that printed something, so samples that fail to load do not add to
            // the total below.
            ++outputs;
            ExpectDocumented(run, shape, what);
        }
    }
    // Every sample that loads, each command.
    EXPECT_GE(outputs, 5u * 6u);
}

TEST(JsonOutputs, APathThatIsNotUtf8IsPrintedWithReplacementCharacters) {
    std::ifstream sample(std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat", std::ios::binary);
    std::ostringstream bytes;
    // Copies the sample byte for byte, so the history itself is sound and only its path is
    // unusual.
    bytes << sample.rdbuf();
    const test::TempDir dir;
    // A surrogate (ED A0 80), an overlong "/" (C0 AF) and a sequence cut short (E3 81).
    const std::string path = dir.Write("a\xED\xA0\x80-\xC0\xAF-\xE3\x81.dat", bytes.str());
    // Replacement goes by the longest valid beginning of a character. ED A0 and C0 AF cannot begin
    // one, so their bytes are replaced singly, giving three marks and two; E3 81 is a valid
    // beginning that was cut short and becomes a single mark.
    const std::string shown = dir.File("a\uFFFD\uFFFD\uFFFD-\uFFFD\uFFFD-\uFFFD.dat");

    const CliResult inspect = test::Cli({"inspect", path, "--json"});
    ASSERT_EQ(inspect.status, kExitOk) << inspect.err;
    ExpectDocumented(inspect, "inspect", "inspect");
    std::string problem;
    // The file must have been opened by its real bytes for the run to succeed, so the replacement
    // concerns only the printed path. That path can no longer be used to open the file.
    EXPECT_EQ(test::ParseOutputLine(inspect.out, problem).at("file"), shown);

    const CliResult plan = test::Cli({"plan", path, "--model", "LX-900AW", "--json"});
    ASSERT_EQ(plan.status, kExitOk) << plan.err;
    ExpectDocumented(plan, "plan", "plan");
    EXPECT_EQ(test::ParseOutputLine(plan.out, problem).at("file"), shown);
}

}  // namespace
}  // namespace vonnet::cli
