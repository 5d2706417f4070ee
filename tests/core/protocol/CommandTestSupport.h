// Helpers for the tests of the command catalogue: reply frames written out by hand, the
// entries of a sent request, texts of a given size, and the exchanges of a run driven
// through a command's operations in the order the executor calls them.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/protocol/Clock.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/Frame.h"
#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"

namespace vonnet::cmdtest {

inline std::string Repeat(std::string_view piece, std::size_t times) {
    std::string out;
    for (std::size_t i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// n ASCII letters, and n kanji (three UTF-8 bytes, two code page 932 bytes: 8A BF each).
inline std::string Ascii(std::size_t n) {
    return std::string(n, 'a');
}
inline std::string Kanji(std::size_t n) {
    return Repeat("漢", n);
}
inline std::string KanjiCp932(std::size_t n) {
    return Repeat("\x8A\xBF", n);
}

// A T2 reply frame: name ':' then STATUS and the entries in the order given.
inline Bytes Reply(std::string_view name, std::string_view status,
                   std::vector<std::pair<std::string, std::string>> entries = {}) {
    entries.insert(entries.begin(), {"STATUS", std::string(status)});
    Bytes payload(name.begin(), name.end());
    payload.push_back(':');
    for (const auto& [key, value] : entries) {
        payload.insert(payload.end(), key.begin(), key.end());
        payload.push_back('=');
        payload.push_back(static_cast<std::uint8_t>(value.size() & 0xFF));
        payload.push_back(static_cast<std::uint8_t>(value.size() >> 8));
        payload.insert(payload.end(), value.begin(), value.end());
    }
    std::uint32_t sum = 0;
    for (const std::uint8_t byte : payload) {
        sum += byte;
    }
    Bytes frame{'T', '2', static_cast<std::uint8_t>(payload.size() & 0xFF),
                static_cast<std::uint8_t>(payload.size() >> 8)};
    frame.insert(frame.end(), payload.begin(), payload.end());
    frame.push_back(static_cast<std::uint8_t>(sum & 0xFF));
    frame.push_back(static_cast<std::uint8_t>((sum >> 8) & 0xFF));
    return frame;
}

// The STATUS value of status and detail ("0002:0000").
inline std::string Status(int status, int detail) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d:%04d", status, detail);
    return text;
}

struct SentRequest {
    std::string name;
    ParamMap entries;
};

// The command name and the entries of a request frame.
inline SentRequest Decode(const Bytes& frame) {
    Bytes payload;
    DecodedPayload decoded;
    EXPECT_EQ(ExtractPayload(frame, payload), 0);
    EXPECT_EQ(DecodePayload(payload, decoded), 0);
    return {decoded.name, decoded.entries};
}

// The unit as a test plays it: the reply to the n-th request (from 0).
using UnitScript = std::function<Bytes(const SentRequest& sent, std::size_t n)>;

struct DrivenRun {
    std::vector<SentRequest> sent;
    std::vector<std::uint32_t> waits;  // GetPollInterval before each repeated exchange
    int failedAt = 0;                  // phase of the first non-zero result, 0 when none
    int failure = 0;                   // that result
};

// Runs the command's operations in the executor's order (Prepare; build 3, parse 4, check
// 6; while polling: build 7, parse 8, check 10; Complete), at most maxExchanges exchanges,
// so that a command that never stops polling fails the test instead of hanging it.
inline DrivenRun Drive(CmdBase& cmd, const UnitScript& unit, std::size_t maxExchanges = 64) {
    DrivenRun run;
    auto fail = [&run](int phase, int result) {
        run.failedAt = phase;
        run.failure = result;
        return run;
    };
    auto exchange = [&](int buildPhase, int parsePhase, int checkPhase) -> int {
        if (const int e = cmd.BuildRequest(buildPhase, cmd.requestFrame); e != 0) {
            return buildPhase * 1000 + e;
        }
        run.sent.push_back(Decode(cmd.requestFrame));
        cmd.responseFrame = unit(run.sent.back(), run.sent.size() - 1);
        if (const int e = cmd.ParseResponse(parsePhase, cmd.responseFrame); e != 0) {
            return parsePhase * 1000 + e;
        }
        if (const int e = cmd.CheckStatus(checkPhase); e != 0) {
            return checkPhase * 1000 + e;
        }
        return 0;
    };
    if (const int e = cmd.Prepare(); e != 0) {
        return fail(2, e);
    }
    if (const int e = exchange(3, 4, 6); e != 0) {
        return fail(e / 1000, e % 1000);
    }
    if (cmd.GetPollInterval() != 0) {
        for (;;) {
            if (run.sent.size() >= maxExchanges) {
                ADD_FAILURE() << "still polling after " << maxExchanges << " exchanges";
                return run;
            }
            run.waits.push_back(static_cast<std::uint32_t>(cmd.GetPollInterval()));
            if (const int e = exchange(7, 8, 10); e != 0) {
                return fail(e / 1000, e % 1000);
            }
            if (cmd.NeedsPoll() == 0) {
                break;
            }
        }
    }
    cmd.Complete();
    return run;
}

// Test names of a parameterised suite from the cases' labels.
template <typename Case>
std::string LabelOf(const ::testing::TestParamInfo<Case>& param) {
    return std::string(param.param.label);
}

// A clock that stands still and records the sleeps asked of it.
class FixedClock : public Clock {
  public:
    explicit FixedClock(std::int64_t utc = 0) : utc_(utc) {}
    std::uint32_t TickCount() override { return tick_; }
    void Sleep(std::uint32_t milliseconds) override {
        sleeps.push_back(milliseconds);
        tick_ += milliseconds;
    }
    std::int64_t UtcNow() override { return utc_; }

    std::vector<std::uint32_t> sleeps;

  private:
    std::int64_t utc_;
    std::uint32_t tick_ = 0;
};

}  // namespace vonnet::cmdtest
