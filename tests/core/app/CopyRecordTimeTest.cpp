// The record's times: the UTC form to the millisecond and back, the local form shown to the
// user, and the dates a user chooses records by, in a time zone set for the test.
#include "core/app/CopyRecordTime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using namespace std::chrono;

// Checks the conversions between a RecordTime and its texts in both directions, against moments
// that Utc builds from calendar parts. The UTC form is tested without setting a time zone. The
// local form and the user's dates depend on TZ, so those tests hold an InTimeZone object while
// they convert. The last test compares the current time with the system clock.
RecordTime Utc(year_month_day date, int hour, int minute, int second, int millisecond = 0) {
    return RecordTime{sys_days{date} + hours{hour} + minutes{minute} + seconds{second} +
                      milliseconds{millisecond}};
}

TEST(CopyRecordTime, TheUtcFormToTheMillisecond) {
    struct Case {
        RecordTime time;
        const char* text;
    };
    // The 1969 moment lies 999 ms before the epoch, so its count is negative. Its day and second
    // must be rounded down, not towards zero, to give 23:59:59.001 on the day before. The last
    // case needs 50 ms padded to .050.
    const std::vector<Case> cases = {
        {Utc(2027y / January / 4, 10, 0, 0, 123), "2027-01-04T10:00:00.123Z"},
        {Utc(2024y / February / 29, 23, 59, 59, 999), "2024-02-29T23:59:59.999Z"},
        {Utc(1970y / January / 1, 0, 0, 0), "1970-01-01T00:00:00.000Z"},
        {Utc(1969y / December / 31, 23, 59, 59, 1), "1969-12-31T23:59:59.001Z"},
        {Utc(9999y / December / 31, 0, 0, 7, 50), "9999-12-31T00:00:07.050Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatRecordTime(c.time), c.text);
        EXPECT_EQ(ParseRecordTime(c.text), c.time) << c.text;
    }
}

TEST(CopyRecordTime, OnlyTheExactUtcFormParses) {
    // Two of these, "2027-1-04T10:00:00.1234Z" and the one starting with "+", have the right
    // length of 24 characters, so checking the length alone would not refuse them. 2027 is no leap
    // year, hence no 29 February.
    for (const char* text :
         {"", "2027-01-04T10:00:00Z", "2027-01-04T10:00:00.12Z", "2027-01-04T10:00:00.1234Z",
          "2027-01-04 10:00:00.123Z", "2027-01-04T10:00:00.123", "2027-01-04T10:00:00.123+09:00",
          "2027-02-29T10:00:00.123Z", "2027-13-01T10:00:00.123Z", "2027-01-00T10:00:00.123Z",
          "2027-01-04T24:00:00.123Z", "2027-01-04T10:60:00.123Z", "2027-01-04T10:00:60.123Z",
          "2027-1-04T10:00:00.1234Z", "+027-01-04T10:00:00.123Z", "2027-01-04T10:00:00.12aZ",
          "2027-01-04T10:00:00.123Zx"}) {
        EXPECT_EQ(ParseRecordTime(text), std::nullopt) << text;
    }
}

// The time zone of the test alone: TZ as given, put back afterwards (the conversions look
// at TZ each time).
class InTimeZone {
  public:
    explicit InTimeZone(const char* zone) : zone_("TZ", zone) {}

  private:
    test::ScopedEnv zone_;
};

TEST(CopyRecordTime, ShownInTheLocalTimeZone) {
    // The 999 ms must be cut off, not rounded: the texts below show second 05, not 06.
    const RecordTime time = Utc(2027y / January / 4, 15, 30, 5, 999);
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, before the conversion. The braces end one zone before the next begins.
        const InTimeZone utc("UTC");
        EXPECT_EQ(LocalTimeText(time), "2027-01-04 15:30:05");
    }
    {
        const InTimeZone tokyo("Asia/Tokyo");
        // Nine hours ahead of UTC, 15:30 becomes 00:30 on the next day, so the date has to move
        // too.
        EXPECT_EQ(LocalTimeText(time), "2027-01-05 00:30:05");
    }
    {
        const InTimeZone newYork("America/New_York");
        EXPECT_EQ(LocalTimeText(time), "2027-01-04 10:30:05");
        // Summer time.
        EXPECT_EQ(LocalTimeText(Utc(2027y / July / 4, 15, 30, 5)), "2027-07-04 11:30:05");
    }
}

TEST(CopyRecordTime, AUserDateIsLocalMidnightOrTheUtcMomentGiven) {
    {
        const InTimeZone tokyo("Asia/Tokyo");
        // Midnight of 5 January in Tokyo is 15:00 UTC on 4 January.
        EXPECT_EQ(ParseUserDate("2027-01-05"), Utc(2027y / January / 4, 15, 0, 0));
        // With a Z the moment is already UTC, and the zone set here must not shift it.
        EXPECT_EQ(ParseUserDate("2027-01-04T10:20:30Z"), Utc(2027y / January / 4, 10, 20, 30));
    }
    {
        const InTimeZone utc("UTC");
        EXPECT_EQ(ParseUserDate("2027-01-05"), Utc(2027y / January / 5, 0, 0, 0));
        EXPECT_EQ(ParseUserDate("2024-02-29"), Utc(2024y / February / 29, 0, 0, 0));
    }
    // A time of day is taken only with seconds, without a fraction and with the Z, so the
    // millisecond form that ParseRecordTime needs is refused here.
    for (const char* text :
         {"", "2027-1-5", "2027/01/05", "05.01.2027", "2027-01-05T10:20:30", "2027-01-05T10:20Z",
          "2027-01-05 10:20:30Z", "2027-01-05T10:20:30.000Z", "2027-02-29", "2027-01-32",
          "2027-01-05T25:00:00Z", "2027-01-05Z", "2027-01-05x", "today"}) {
        EXPECT_EQ(ParseUserDate(text), std::nullopt) << text;
    }
}

TEST(CopyRecordTime, NowIsTheSystemClockToTheMillisecond) {
    // Both bounds are cut to the millisecond like the value between them. An uncut bound of 5.4 ms
    // would lie after a correct result of 5 ms.
    const auto before = floor<milliseconds>(system_clock::now());
    const RecordTime now = RecordTimeNow();
    const auto after = floor<milliseconds>(system_clock::now());
    EXPECT_LE(before, now);
    EXPECT_LE(now, after);
}

}  // namespace
}  // namespace vonnet
