// The machine's calendar time both ways, in the time zone TZ names.
#include "core/platform/LocalTime.h"

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace vonnet::platform {
namespace {

constexpr std::int64_t k2027January4 = 1799020800;  // 2027-01-04T00:00:00Z

TEST(LocalTime, ConvertsBothWaysInTheZoneOfTz) {
    struct Case {
        const char* zone;
        std::int64_t moment;
        CivilTime local;
    };
    // New York is five hours behind UTC in January and four in July: 180 days after January 4 is
    // July 3 at 00:00 UTC, 20:00 on July 2 there. The moment -1 is a valid time, although mktime
    // also returns -1 for failure.
    for (const Case& c :
         {Case{"UTC", k2027January4, {2027, 1, 4, 0, 0, 0}},
          Case{"Asia/Tokyo", k2027January4 + 59, {2027, 1, 4, 9, 0, 59}},
          Case{"America/New_York", k2027January4, {2027, 1, 3, 19, 0, 0}},
          Case{"America/New_York", k2027January4 + 180 * 86400, {2027, 7, 2, 20, 0, 0}},
          Case{"UTC", -1, {1969, 12, 31, 23, 59, 59}}}) {
        // Set before both conversions and restored after each case.
        const test::ScopedEnv zone("TZ", c.zone);
        EXPECT_EQ(LocalTimeOf(c.moment), c.local) << c.zone << " " << c.moment;
        EXPECT_EQ(MomentOfLocalTime(c.local), c.moment) << c.zone << " " << c.moment;
    }
}

}  // namespace
}  // namespace vonnet::platform
