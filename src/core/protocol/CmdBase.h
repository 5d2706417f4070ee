// The base of every device command: its name and parameters, the frames of its last
// exchange, and how far that exchange got. The executor drives the 13 virtual operations.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/protocol/Frame.h"
#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"

namespace vonnet {

// Commands report by integer results (0 success); nothing is thrown at this level. They
// are shared between the factory that makes them, the executor that runs them and the
// failure that reports them, hence std::shared_ptr.
class CmdBase {
  public:
    CmdBase(std::uint32_t target, std::string name);
    CmdBase(const CmdBase&) = default;
    CmdBase& operator=(const CmdBase&) = default;

    // The virtual operations, in the order the executor knows them.
    virtual ~CmdBase();
    // A new command of the same class with every member copied.
    virtual std::shared_ptr<CmdBase> Clone() const;
    virtual std::string GetName() const;
    // Resets per-run state or fills time-dependent values; non-zero aborts the run.
    virtual int Prepare();
    // The frame to send at this phase; the base sends the name and the colon only.
    virtual int BuildRequest(int step, Bytes& frame);
    // Empties the frame: no command of the catalogue has a cancel request.
    virtual int BuildCancel(int step, Bytes& frame);
    // 3: no follow-up reply.
    virtual int GetFollowUpMode();
    // Decodes a reply into response, status and detail (codes of Frame.h). response is
    // replaced only by a reply whose payload decodes to its last byte; that reply may still
    // give kFrameNoStatus or kStatusTooShort, with status and detail left as they were.
    // request is never touched.
    virtual int ParseResponse(int step, ByteView reply);
    // Accepts the reply when detail is 0 (request := response), else 4.
    virtual int CheckStatus(int step);
    // request := response.
    virtual int Complete();
    // The receive time-out handed to the library (5; 60 for the APN command).
    virtual int GetTimeout(int step);
    // Milliseconds to wait before each repeated exchange; 0 means no polling.
    virtual int GetPollInterval();
    // While polling, non-zero asks for one more exchange.
    virtual int NeedsPoll();

    // Key access on request. GetValue gives 1 when the key is absent, 0 and the bytes
    // otherwise.
    void SetValue(std::string_view key, std::string_view value);
    int GetValue(std::string_view key, std::string& value) const;
    bool HasValue(std::string_view key) const;

    // status × 10000 + detail: what callers compare and the failure text shows.
    std::int32_t resultCode() const { return std::int32_t{status} * 10000 + detail; }

    std::string name;
    std::uint32_t target = 0;
    std::uint32_t targetCopy = 0;  // set with target; nothing reads it
    // Carried and copied with the command, never consulted.
    std::string text1, text2;
    std::int32_t number1 = 0, number2 = 0;
    std::uint8_t flag1 = 0, flag2 = 0;

    std::int16_t step = 0;  // phase where the last run stopped; 18 after a completed run
    std::uint16_t status = 0;
    std::uint16_t detail = 0;
    Bytes requestFrame;
    Bytes responseFrame;
    ParamMap request;
    ParamMap response;
};

// Clone for a derived command class: class CmdX : public CmdClone<CmdX, CmdBase> {...}.
template <typename Derived, typename Base>
class CmdClone : public Base {
  public:
    using Base::Base;
    std::shared_ptr<CmdBase> Clone() const override {
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

inline constexpr std::int16_t kStepCompleted = 18;
// CheckStatus of the base refusing a reply whose detail is not 0.
inline constexpr int kStatusRefused = 4;

}  // namespace vonnet
