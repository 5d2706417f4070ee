// The calendar time of the machine's time zone (TZ, else the system's), for the times shown
// to the user and the dates the user gives.
#pragma once

#include <cstdint>
#include <optional>

namespace vonnet::platform {

struct CivilTime {
    int year = 1970;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const CivilTime&, const CivilTime&) = default;
};

// The local calendar time of a moment given in seconds since 1970-01-01 UTC; none when the
// system cannot tell (a year beyond its range).
std::optional<CivilTime> LocalTimeOf(std::int64_t secondsSince1970);

// The moment a local calendar time names, in seconds since 1970-01-01 UTC. A time that a
// change of the clocks skips or repeats is taken as the system takes it. None when it is
// out of the system's range.
std::optional<std::int64_t> MomentOfLocalTime(const CivilTime& local);

}  // namespace vonnet::platform
