// show --json's row keys: how siblings are told apart, that every row of every sample gets
// a key of its own, and that the keys stay when the labels change language.
#include "cli/GridJson.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/app/HistoryLoading.h"
#include "core/base/LanguageModule.h"
#include "core/grid/SettingsLayouts.h"
#include "core/history/SettingsHistory.h"
#include "tests/support/JsonShape.h"

namespace vonnet::cli {
namespace {

// All rows carry the same text, so a difference between their keys can only come from the
// identifiers or the positions.
std::vector<std::unique_ptr<PUPGPBase>> RowsLabelled(const std::vector<int>& ids) {
    std::vector<std::unique_ptr<PUPGPBase>> rows;
    for (const int id : ids) {
        rows.push_back(MakeGroupRow("label"));
        rows.back()->SetLabelId(id);
    }
    return rows;
}

// A number is added only where an identifier occurs more than once among the siblings, counting
// from 1 in their order. Under "2006", the identifiers 2121, 2001, 2121, 2121 become 2121#1, 2001,
// 2121#2 and 2121#3, each behind "2006/". An empty parent adds no slash, and the identifier 0 is
// numbered like any other.
TEST(RowKeys, AnIdentifierSeveralSiblingsShareIsNumberedAmongThem) {
    struct Case {
        std::vector<int> ids;
        std::string parent;
        std::vector<std::string> keys;
    };
    for (const Case& c : {
             Case{{2000, 2001, 2006}, "", {"2000", "2001", "2006"}},
             Case{{2001, 2000}, "2006/2121#3", {"2006/2121#3/2001", "2006/2121#3/2000"}},
             Case{{2121, 2001, 2121, 2121},
                  "2006",
                  {"2006/2121#1", "2006/2001", "2006/2121#2", "2006/2121#3"}},
             Case{{0, 2133, 0, 2133}, "7", {"7/0#1", "7/2133#1", "7/0#2", "7/2133#2"}},
             Case{{}, "2006", {}},
         }) {
        EXPECT_EQ(RowKeys(RowsLabelled(c.ids), c.parent), c.keys) << c.parent;
    }
}

// The keys and labels of every row of a sample's settings list, in order.
struct KeyedRows {
    // Both lists are filled together, so the same index means the same row.
    std::vector<std::string> keys;
    std::vector<std::string> labels;
};

// Goes depth first, a row before its children, and ends at rows whose children array is empty.
void Collect(const test::OrderedJson& rows, KeyedRows& into) {
    for (const test::OrderedJson& row : rows) {
        into.keys.push_back(row.at("key"));
        into.labels.push_back(row.at("label"));
        Collect(row.at("children"), into);
    }
}

// Takes a sample through loading, building the grid, writing the JSON and parsing it back. The
// grid is built anew on each call, so its labels are in the language installed at that moment.
KeyedRows ShowRows(const std::string& sample) {
    SettingsHistory history;
    const auto failure =
        LoadHistoryForUser(history, std::string(VONNET_SAMPLES_DIR) + "/" + sample);
    // The streamed part is evaluated only when the expectation fails, so an empty optional is not
    // dereferenced.
    EXPECT_FALSE(failure.has_value()) << *failure;
    PUPropertyGridCtrl grid;
    EXPECT_EQ(BuildSettingsGrid(grid, history).outcome, GridBuildOutcome::Built) << sample;
    std::ostringstream out;
    WriteGridRowsJson(grid, out);
    std::string problem;
    const test::OrderedJson rows = test::ParseOutputLine(out.str(), problem);
    EXPECT_EQ(problem, "") << sample;
    KeyedRows keyed;
    Collect(rows, keyed);
    return keyed;
}

constexpr const char* kSamples[] = {"LX-900NW.dat", "LX-900AW.dat", "LX-900DC.dat",
                                    "LX-900MBS.dat"};

TEST(RowKeys, EveryRowOfEverySampleHasAKeyOfItsOwnFromItsLabel) {
    for (const char* sample : kSamples) {
        const KeyedRows rows = ShowRows(sample);
        // Keeps the checks below from passing on a list that is empty or nearly so.
        ASSERT_GT(rows.keys.size(), 100u) << sample;
        // A set drops duplicates, so equal sizes mean that no key occurs twice.
        EXPECT_EQ(std::set<std::string>(rows.keys.begin(), rows.keys.end()).size(),
                  rows.keys.size())
            << sample << ": two rows share a key";
        for (const std::string& key : rows.keys) {
            // Every label comes from the string table: no part of a key is 0.
            std::istringstream parts(key);
            // Splits a key at its slashes and cuts off the sibling number: "2006/2121#3" is
            // checked as "2006" and "2121". Without a "#", find() gives npos and substr() keeps
            // the whole part.
            for (std::string part; std::getline(parts, part, '/');) {
                EXPECT_NE(part.substr(0, part.find('#')), "0") << sample << ": " << key;
            }
        }
    }
}

TEST(RowKeys, StayTheSameWhenTheLabelsChangeLanguage) {
    for (const char* sample : kSamples) {
        const KeyedRows japanese = ShowRows(sample);
        ASSERT_TRUE(
            InstallLanguageModule(std::string(VONNET_SOURCE_DIR) + "/resources/lang/en.lang")
                .loaded);
        const KeyedRows english = ShowRows(sample);
        // Uninstalled before anything is compared, so that an ASSERT leaving the test early does
        // not leave English in place, and the next sample's first pass is in Japanese again.
        UninstallLanguageModule();
        EXPECT_EQ(english.keys, japanese.keys) << sample;
        ASSERT_EQ(english.labels.size(), japanese.labels.size());
        // Proves that the language did change; without this, equal keys would say nothing.
        EXPECT_NE(english.labels.front(), japanese.labels.front()) << sample;
        EXPECT_EQ(english.labels.front(), "Model") << sample;
    }
}

}  // namespace
}  // namespace vonnet::cli
