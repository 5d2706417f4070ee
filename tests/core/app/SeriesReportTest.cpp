// The series' report: one CSV row per unit plugged in the fixed words, fields quoted where
// a spreadsheet would split them, and the same table as JSON for a .json name.
#include "core/app/SeriesReport.h"

#include <gtest/gtest.h>

namespace vonnet {
namespace {

// The first serial occurs twice, once verified and once skipped, so a report that merged rows by
// unit would come out one row short.
SeriesSummary Summary() {
    SeriesSummary summary;
    summary.end = SeriesEnd::CountReached;
    // The seconds are chosen for rounding to one decimal: 1.24 gives 1.2, 12.96 gives 13.0 and
    // 0.35 gives 0.4. The double nearest 0.35 lies just below it, so plain "%.1f" formatting would
    // print 0.3 instead.
    summary.rows = {{0x00A00001, "LX-900AW", SeriesResult::Verified, "", 1.24, ""},
                    {0x00A00002, "LX-900AW", SeriesResult::Failed, "WNETP", 0.35, "通信エラー"},
                    {0x00A00001, "LX-900AW", SeriesResult::Skipped, "", 0, ""},
                    {0x009C0001, "a,\"b\"", SeriesResult::Mismatch, "RSETF", 12.96, ""}};
    return summary;
}

// The model a,"b" is quoted for its comma and has its quotes doubled. The failure text of the
// second row has no column.
TEST(SeriesReport, CsvHasOneRowPerPlugInTheFixedWords) {
    EXPECT_EQ(SeriesCsv(Summary()),
              "serial,model,outcome,failed_command,seconds\n"
              "00A00001,LX-900AW,verified,,1.2\n"
              "00A00002,LX-900AW,failed,WNETP,0.4\n"
              "00A00001,LX-900AW,skipped,,0.0\n"
              "009C0001,\"a,\"\"b\"\"\",mismatch,RSETF,13.0\n");
}

TEST(SeriesReport, TheNameChoosesJsonOrCsv) {
    SettingsHistory history;
    history.Load(std::string(VONNET_SAMPLES_DIR) + "/LX-900AW.dat");
    const std::string json = SeriesReportFor("r.json", Summary(), history, "h.dat", 4);
    const OrderedJson value = OrderedJson::parse(json);
    EXPECT_EQ(value["history"]["path"], "h.dat");
    EXPECT_EQ(value["count"], 4);
    EXPECT_EQ(value["end"], "count-reached");
    ASSERT_EQ(value["units"].size(), 4u);
    EXPECT_EQ(value["units"][1]["failedCommand"], "WNETP");
    // An empty command becomes null in JSON, where the CSV leaves the field empty.
    EXPECT_TRUE(value["units"][0]["failedCommand"].is_null());
    EXPECT_DOUBLE_EQ(value["units"][3]["seconds"].get<double>(), 13.0);
    EXPECT_EQ(value["verified"], 1);
    EXPECT_EQ(value["mismatch"], 1);
    EXPECT_EQ(value["failed"], 1);
    EXPECT_EQ(value["skipped"], 1);
    EXPECT_EQ(SeriesReportFor("r.csv", Summary(), history, "h.dat", 4), SeriesCsv(Summary()));
    // A name that is just "json", without the dot, is no extension and gets CSV.
    EXPECT_EQ(SeriesReportFor("json", Summary(), history, "h.dat", 4), SeriesCsv(Summary()));
}

}  // namespace
}  // namespace vonnet
