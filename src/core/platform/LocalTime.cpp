#include "core/platform/LocalTime.h"

#include <ctime>
#include <limits>

namespace vonnet::platform {

std::optional<CivilTime> LocalTimeOf(std::int64_t secondsSince1970) {
    if (secondsSince1970 < std::numeric_limits<std::time_t>::min() ||
        secondsSince1970 > std::numeric_limits<std::time_t>::max()) {
        return std::nullopt;
    }
    const auto moment = static_cast<std::time_t>(secondsSince1970);
    // localtime_r need not look at TZ again; a program or test that changed it expects it.
    ::tzset();
    std::tm local{};
    if (::localtime_r(&moment, &local) == nullptr) {
        return std::nullopt;
    }
    return CivilTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                     local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::optional<std::int64_t> MomentOfLocalTime(const CivilTime& local) {
    std::tm time{};
    time.tm_year = local.year - 1900;
    time.tm_mon = local.month - 1;
    time.tm_mday = local.day;
    time.tm_hour = local.hour;
    time.tm_min = local.minute;
    time.tm_sec = local.second;
    time.tm_isdst = -1;
    ::tzset();
    // -1 is also one second before 1970 in UTC; a failure leaves tm_wday as it was.
    time.tm_wday = -1;
    const std::time_t moment = std::mktime(&time);
    if (moment == static_cast<std::time_t>(-1) && time.tm_wday == -1) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(moment);
}

}  // namespace vonnet::platform
