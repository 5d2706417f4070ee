// One USB link to one base unit, and the running of commands over it: prepare, one
// exchange, optional polling, completion. The outcome of a run is left in the command.
//
// Error style of this layer: the library and the commands answer with integer results;
// inside Run they become the typed failures of CmdException.h, which Run catches and
// writes into the command (step, status, detail). Nothing leaves Run by exception.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/protocol/Clock.h"
#include "core/protocol/CmdBase.h"
#include "core/protocol/CommLibrary.h"

namespace vonnet {

// The phases of a run. A run that stops leaves its phase in the command's step; the same
// numbers are the step arguments handed to the command's operations.
inline constexpr std::int16_t kPhasePrepare = 2;
inline constexpr std::int16_t kPhaseFirstSend = 3;     // building or sending the request
inline constexpr std::int16_t kPhaseFirstReceive = 4;  // receiving the reply
inline constexpr std::int16_t kPhaseFirstDecode = 5;
inline constexpr std::int16_t kPhaseFirstCheck = 6;
inline constexpr std::int16_t kPhasePollSend = 7;   // cancel, deadline, building or sending
inline constexpr std::int16_t kPhasePollReply = 8;  // receiving or decoding
inline constexpr std::int16_t kPhasePollCheck = 10;
inline constexpr std::int16_t kPhaseCancelSend = 15;
inline constexpr std::int16_t kPhaseCancelReceive = 16;
inline constexpr std::int16_t kPhaseCompleted = kStepCompleted;  // 18
inline constexpr std::int16_t kPhaseRunStart = 19;  // only as the argument of GetTimeout

// Every exchange receives into a buffer of this size, then trims it to the reply.
inline constexpr std::size_t kReceiveBufferSize = 65536;

// Open tries for this long (ticks) and at most this many times, with no pause in between.
inline constexpr std::uint32_t kOpenDeadlineMs = 10000;
inline constexpr int kOpenAttempts = 3;

// The polling deadline of a run: the command's time-out value (handed to the library's
// receive call, in seconds) taken as one exchange window, and a run allowed this many
// windows from its start. The longest polling run is a settings-area write of 8 KB in
// 512-byte chunks framed by two SAVE exchanges: 18 exchanges, each of which may take up to
// one window, so 24 windows (120 s for the usual time-out of 5) cover it with room to
// spare; the same 120 s let a unit answer "busy" to the date/time command (every 200 ms)
// for two minutes, and give the APN command (time-out 60) 24 minutes of a unit that keeps
// answering "still working". A time-out below 1 counts as 1.
inline constexpr std::uint32_t kPollDeadlineWindows = 24;

// The deadline in milliseconds after the run's start tick (capped at 2^32 - 1, which no
// tick difference exceeds). Ticks are compared by unsigned subtraction, so a deadline
// that spans a wrap of the tick count works.
std::uint32_t PollDeadlineMs(int timeout);

// Told about every request a run is about to send, on the thread that runs it: how a window
// shows what a long sequence is doing. What it throws stops the run like a failed send.
using ExchangeObserver = std::function<void(const CmdBase& command)>;

class CmdExecuter {
  public:
    explicit CmdExecuter(CommLibrary& library, Clock& clock = SystemClock());
    // Closes the link if one is open.
    virtual ~CmdExecuter();
    CmdExecuter(const CmdExecuter&) = delete;
    CmdExecuter& operator=(const CmdExecuter&) = delete;

    // Opens the link to the unit: 0, or 1000 - r with r the library's last result. Up to 3
    // attempts at once after each other, no further attempt once 10 s have passed. A link
    // that is already open is closed first, so that none is left behind.
    int Open(std::uint32_t serial);

    // Runs the command to completion (step 18, request := the reply's entries) or to the
    // phase where it stops (step, with status and detail per CmdException.h). A null
    // command does nothing. Never throws: even an exception from a command's own operation
    // stops the run at the phase it was in. A failed receive leaves responseFrame empty
    // rather than 65536 zeros.
    //
    // A run that stops in a poll cycle before it sends (phase 7: cancel, deadline, a poll
    // request that cannot be built; phase 15: a cancel frame that cannot be built) keeps no
    // answer of an earlier reply: status is 0 and detail 0 or the failure's code, so that a
    // transfer cut short never shows a success code such as 20000 or 30000.
    void Run(const std::shared_ptr<CmdBase>& command) noexcept;

    // The serial number of the open unit, 0 when no link is open.
    std::uint32_t handle() const noexcept { return handle_; }

    // Tested before every poll cycle and cleared when a run starts. Nothing in this program
    // sets it during a run; it is a plain flag, not shared with another thread.
    bool cancelRequested = false;

    // May be empty.
    ExchangeObserver onSend;

  private:
    void RunPhases(const std::shared_ptr<CmdBase>& command);
    void Poll(const std::shared_ptr<CmdBase>& command);
    void Cancel(const std::shared_ptr<CmdBase>& command);
    void Send(const std::shared_ptr<CmdBase>& command, ByteView frame, std::int16_t phase);
    void Receive(const std::shared_ptr<CmdBase>& command, Bytes& buffer, int timeout,
                 std::int16_t phase);
    bool PastPollDeadline();

    CommLibrary& library_;
    Clock& clock_;
    std::uint32_t handle_ = 0;
    std::uint32_t startTick_ = 0;
    int timeout_ = 0;
    std::int16_t phase_ = 0;  // where the current run is, for failures not raised by it
};

}  // namespace vonnet
