// A test command that notes every operation the executor calls (with its phase argument)
// and can be told to fail, poll, throw or ask for a cancel at chosen points.
#pragma once

#include <cstdint>
#include <limits>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/protocol/CmdBase.h"
#include "core/protocol/CmdExecuter.h"
#include "core/protocol/Frame.h"
#include "tests/support/FakeCommLibrary.h"

namespace vonnet::test {

inline constexpr std::uint32_t kProbeSerial = 0x00A60001;

class ProbeCommand : public CmdClone<ProbeCommand, CmdBase> {
  public:
    explicit ProbeCommand(std::string commandName = "WUINF")
        : CmdClone(kProbeSerial, std::move(commandName)) {}

    int Prepare() override {
        Note("Prepare");
        return prepareResult;
    }
    int BuildRequest(int phase, Bytes& frame) override {
        Note("BuildRequest", phase);
        if (const auto found = buildResults.find(phase); found != buildResults.end()) {
            return found->second;
        }
        if (encodeRequest) {
            frame = EncodeFrame(name, request);
            return 0;
        }
        return CmdBase::BuildRequest(phase, frame);
    }
    int BuildCancel(int phase, Bytes& frame) override {
        Note("BuildCancel", phase);
        frame = cancelFrame;
        return cancelResult;
    }
    int GetFollowUpMode() override {
        Note("GetFollowUpMode");
        return CmdBase::GetFollowUpMode();
    }
    int ParseResponse(int phase, ByteView reply) override {
        Note("ParseResponse", phase);
        if (throwInParse) {
            throw std::runtime_error("unexpected");
        }
        return CmdBase::ParseResponse(phase, reply);
    }
    int CheckStatus(int phase) override {
        Note("CheckStatus", phase);
        if (cancelVia != nullptr && phase == kPhaseFirstCheck) {
            cancelVia->cancelRequested = true;
        }
        return CmdBase::CheckStatus(phase);
    }
    int Complete() override {
        Note("Complete");
        return CmdBase::Complete();
    }
    int GetTimeout(int phase) override {
        Note("GetTimeout", phase);
        const auto found = timeouts.find(phase);
        return found != timeouts.end() ? found->second : 5;
    }
    int GetPollInterval() override {
        Note("GetPollInterval");
        return polls > 0 ? pollInterval : 0;
    }
    int NeedsPoll() override {
        Note("NeedsPoll");
        ++pollsDone;
        return pollsDone < polls ? 1 : 0;
    }

    // The poll cycles asked for after the first exchange (0: none; max: forever).
    int polls = 0;
    int pollInterval = 10;
    int pollsDone = 0;
    int prepareResult = 0;
    std::map<int, int> buildResults;  // by phase argument; absent: the base request
    std::map<int, int> timeouts;      // by phase argument; absent: 5
    Bytes cancelFrame;
    int cancelResult = 0;
    bool encodeRequest = false;  // send request's entries instead of the bare name
    bool throwInParse = false;
    CmdExecuter* cancelVia = nullptr;  // asks this executor to cancel after the first reply
    std::vector<std::string> log;

  private:
    void Note(const std::string& operation, int phase = -1) {
        log.push_back(phase < 0 ? operation : operation + "(" + std::to_string(phase) + ")");
    }
};

inline constexpr int kForever = std::numeric_limits<int>::max();

// The reply a unit gives to WUINF: STATUS and the entries.
inline Bytes Answer(std::uint16_t status, std::uint16_t detail, ParamMap entries = {}) {
    return ReplyFrame("WUINF", status, detail, std::move(entries));
}

inline Bytes Accepted() {
    return Answer(2, 0);
}

// A reply whose 16-bit checksum does not match its payload.
inline Bytes WithBadChecksum(Bytes frame) {
    frame.back() = static_cast<std::uint8_t>(frame.back() ^ 0xFF);
    return frame;
}

inline std::size_t CountSends(const FakeCommLibrary& fake) {
    return fake.SentFrames().size();
}

}  // namespace vonnet::test
