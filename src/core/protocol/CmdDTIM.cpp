// WDTIM: time settings and clock of the base unit, repeated while the unit is busy.
#include "core/protocol/CmdDTIM.h"

#include <chrono>
#include <utility>

#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

namespace {

constexpr std::uint16_t kStatusBusyOrDone = 3;
constexpr std::uint16_t kDetailBusy = 90;
constexpr std::uint16_t kStatusPower = 1;
constexpr std::uint16_t kDetailPower = 3;
constexpr int kBusyPollMs = 200;

using std::chrono::sys_days;
using std::chrono::sys_seconds;

constexpr std::int64_t SecondsAt(sys_days day) {
    return std::chrono::duration_cast<std::chrono::seconds>(day.time_since_epoch()).count();
}

constexpr std::int64_t kEarliest =
    SecondsAt(sys_days{std::chrono::year{1000} / std::chrono::January / 1});
constexpr std::int64_t kLatest =
    SecondsAt(sys_days{std::chrono::year{10000} / std::chrono::January / 1}) - 1;
constexpr std::int64_t kOffsetReach = std::int64_t{1} << 32;

void AppendTwoDigits(std::string& out, unsigned value) {
    out.push_back(static_cast<char>('0' + value / 10));
    out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string FormatUnitTime(std::int64_t utcSeconds) {
    if (utcSeconds < kEarliest || utcSeconds > kLatest) {
        return {};
    }
    // Calendar arithmetic of its own, not gmtime, whose shared result is not thread-safe.
    const sys_seconds time{std::chrono::seconds{utcSeconds}};
    const sys_days day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clockTime{time - day};

    std::string text = setters::DecimalText(static_cast<int>(date.year()));
    AppendTwoDigits(text, static_cast<unsigned>(date.month()));
    AppendTwoDigits(text, static_cast<unsigned>(date.day()));
    AppendTwoDigits(text, static_cast<unsigned>(clockTime.hours().count()));
    AppendTwoDigits(text, static_cast<unsigned>(clockTime.minutes().count()));
    AppendTwoDigits(text, static_cast<unsigned>(clockTime.seconds().count()));
    return text;
}

CmdDTIM::CmdDTIM(std::string commandName) : CmdBase(0, std::move(commandName)) {}

int CmdDTIM::Prepare() {
    if (!HasValue("DTIME")) {
        return 0;
    }
    const std::int64_t now = (clock != nullptr ? *clock : SystemClock()).UtcNow();
    // The two offsets together move the time by less than 2^32 seconds either way; outside
    // this reach of the representable years the sum could overflow and has no 14-digit
    // form anyway.
    std::string text;
    if (now >= kEarliest - kOffsetReach && now <= kLatest + kOffsetReach) {
        text = FormatUnitTime(now + timeOffset[0] + timeOffset[1]);
    }
    // An empty text is refused by the setter and DTIME keeps what it held.
    SetDTIME(text);
    return 0;
}

int CmdDTIM::BuildRequest(int /*phase*/, Bytes& frame) {
    return EncodeRequest(name, request, frame);
}

int CmdDTIM::CheckStatus(int phase) {
    if (status == kStatusBusyOrDone || (status == kStatusPower && detail == kDetailPower)) {
        return 0;
    }
    return CmdBase::CheckStatus(phase);
}

int CmdDTIM::GetPollInterval() {
    return NeedsPoll() != 0 ? kBusyPollMs : 0;
}

int CmdDTIM::NeedsPoll() {
    return pollWhileBusy && status == kStatusBusyOrDone && detail == kDetailBusy ? 1 : 0;
}

int CmdDTIM::SetZONE(std::string_view text) {
    return setters::SetTextAtMost(*this, "ZONE", text, 64);
}

int CmdDTIM::SetDST(std::string_view text) {
    return setters::SetTextExactly(*this, "DST", text, 26);
}

int CmdDTIM::SetFORM(std::string_view text) {
    return setters::SetTextAtMost(*this, "FORM", text, 31);
}

int CmdDTIM::SetDIFF(std::string_view text) {
    return setters::SetTextExactly(*this, "DIFF", text, 5);
}

int CmdDTIM::SetSYNC(std::int32_t value) {
    return setters::SetNumberInRange(*this, "SYNC", value, 0, 2, 1, 1);
}

int CmdDTIM::SetDTIME(std::string_view text) {
    return setters::SetTextExactly(*this, "DTIME", text, 14);
}

CmdWDTIM::CmdWDTIM() : CmdClone(std::string("WDTIM")) {}

}  // namespace vonnet
