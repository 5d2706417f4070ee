#include "core/protocol/CmdExecuter.h"

#include <algorithm>
#include <limits>

#include "core/protocol/CmdException.h"

namespace vonnet {

namespace {

// A poll cycle clears status and detail only when it sends; stopping before that (cancel,
// deadline, a request or cancel frame that cannot be built) would leave the previous reply's
// answer, often a success code, in a command whose transfer never finished.
void ForgetEarlierAnswer(CmdBase& target, std::int16_t phase) {
    if (phase == kPhasePollSend || phase == kPhaseCancelSend) {
        target.status = 0;
        target.detail = 0;
    }
}

}  // namespace

std::uint32_t PollDeadlineMs(int timeout) {
    const std::uint64_t seconds = static_cast<std::uint64_t>(std::max(timeout, 1));
    const std::uint64_t milliseconds = seconds * 1000u * kPollDeadlineWindows;
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(milliseconds, std::numeric_limits<std::uint32_t>::max()));
}

CmdExecuter::CmdExecuter(CommLibrary& library, Clock& clock) : library_(library), clock_(clock) {}

CmdExecuter::~CmdExecuter() {
    if (handle_ != 0) {
        library_.CloseComm(handle_);
        handle_ = 0;
    }
}

int CmdExecuter::Open(std::uint32_t serial) {
    if (handle_ != 0) {
        library_.CloseComm(handle_);
        handle_ = 0;
    }
    const std::uint32_t start = clock_.TickCount();
    int attempts = 0;
    std::int32_t r = 0;
    while (true) {
        r = library_.OpenUSBComm(serial);
        if (r == 0) {
            handle_ = serial;
            return 0;
        }
        // Unsigned subtraction: right across a wrap of the tick count.
        if (clock_.TickCount() - start > kOpenDeadlineMs) {
            break;
        }
        ++attempts;
        if (attempts >= kOpenAttempts) {
            break;
        }
    }
    return LibraryFailureCode(r);
}

void CmdExecuter::Run(const std::shared_ptr<CmdBase>& command) noexcept {
    if (!command) {
        return;
    }
    CmdBase& target = *command;
    phase_ = kPhasePrepare;
    try {
        RunPhases(command);
    } catch (const CmdException& failure) {
        ForgetEarlierAnswer(target, failure.step);
        failure.WriteInto(target);
    } catch (...) {
        // An operation of the command threw (or memory ran out): the run stops where it was.
        ForgetEarlierAnswer(target, phase_);
        target.step = phase_;
    }
}

void CmdExecuter::RunPhases(const std::shared_ptr<CmdBase>& command) {
    CmdBase& target = *command;

    cancelRequested = false;
    startTick_ = clock_.TickCount();
    timeout_ = target.GetTimeout(kPhaseRunStart);
    target.step = 0;
    target.status = 0;
    target.detail = 0;
    if (const int e = target.Prepare(); e != 0) {
        throw CmdExceptionError(command, kPhasePrepare, e);
    }

    phase_ = kPhaseFirstSend;
    if (const int e = target.BuildRequest(kPhaseFirstSend, target.requestFrame); e != 0) {
        throw CmdExceptionError(command, kPhaseFirstSend, e);
    }
    Send(command, target.requestFrame, kPhaseFirstSend);
    phase_ = kPhaseFirstReceive;
    Receive(command, target.responseFrame, target.GetTimeout(kPhaseFirstSend), kPhaseFirstReceive);
    phase_ = kPhaseFirstDecode;
    if (const int e = target.ParseResponse(kPhaseFirstReceive, target.responseFrame); e != 0) {
        throw CmdExceptionError(command, kPhaseFirstDecode, e);
    }
    phase_ = kPhaseFirstCheck;
    if (const int e = target.CheckStatus(kPhaseFirstCheck); e != 0) {
        throw CmdExceptionError(command, kPhaseFirstCheck, e);
    }

    if (target.GetPollInterval() != 0) {
        Poll(command);
    }

    // Follow-up replies: every command answers 3 (none), and no other mode exists, so the
    // phase ends at once whatever the answer.
    static_cast<void>(target.GetFollowUpMode());

    // The exchange has succeeded; what Complete answers is not judged.
    static_cast<void>(target.Complete());
    target.step = kPhaseCompleted;
}

void CmdExecuter::Poll(const std::shared_ptr<CmdBase>& command) {
    CmdBase& target = *command;
    do {
        phase_ = kPhasePollSend;
        if (cancelRequested) {
            Cancel(command);
        }
        if (PastPollDeadline()) {
            throw CmdExceptionTimeout(command, kPhasePollSend);
        }
        // A negative interval still asks for polling but cannot mean a wait.
        if (const int interval = target.GetPollInterval(); interval > 0) {
            clock_.Sleep(static_cast<std::uint32_t>(interval));
        }
        if (const int e = target.BuildRequest(kPhasePollSend, target.requestFrame); e != 0) {
            throw CmdExceptionError(command, kPhasePollSend, e);
        }
        target.status = 0;
        target.detail = 0;
        Send(command, target.requestFrame, kPhasePollSend);
        phase_ = kPhasePollReply;
        Receive(command, target.responseFrame, target.GetTimeout(kPhasePollSend), kPhasePollReply);
        if (const int e = target.ParseResponse(kPhasePollReply, target.responseFrame); e != 0) {
            throw CmdExceptionError(command, kPhasePollReply, e);
        }
        phase_ = kPhasePollCheck;
        if (const int e = target.CheckStatus(kPhasePollCheck); e != 0) {
            throw CmdExceptionError(command, kPhasePollCheck, e);
        }
    } while (target.NeedsPoll() != 0);
}

void CmdExecuter::Cancel(const std::shared_ptr<CmdBase>& command) {
    CmdBase& target = *command;
    phase_ = kPhaseCancelSend;
    Bytes frame;
    if (const int e = target.BuildCancel(kPhaseCancelSend, frame); e != 0) {
        throw CmdExceptionError(command, kPhaseCancelSend, e);
    }
    // No command of the catalogue has a cancel request: the frame is empty and nothing is
    // sent; a command that has one gets its answer read and thrown away.
    if (!frame.empty()) {
        target.status = 0;
        target.detail = 0;
        Send(command, frame, kPhaseCancelSend);
        phase_ = kPhaseCancelReceive;
        Bytes scratch;
        Receive(command, scratch, target.GetTimeout(kPhaseCancelSend), kPhaseCancelReceive);
    }
    phase_ = kPhasePollSend;
    throw CmdExceptionCancel(command, kPhasePollSend);
}

void CmdExecuter::Send(const std::shared_ptr<CmdBase>& command, ByteView frame,
                       std::int16_t phase) {
    if (onSend) {
        onSend(*command);
    }
    // Left-over bytes of an earlier exchange must not be taken for this reply.
    library_.ClearCommBuf(handle_, 1);
    library_.ClearCommBuf(handle_, 0);
    if (const std::int32_t r = library_.SendComm(handle_, frame); r != 0) {
        throw CmdExceptionDllError(command, phase, r);
    }
}

void CmdExecuter::Receive(const std::shared_ptr<CmdBase>& command, Bytes& buffer, int timeout,
                          std::int16_t phase) {
    buffer.assign(kReceiveBufferSize, 0);
    const std::int32_t n = library_.RecvComm(handle_, buffer, timeout);
    // Nothing was received: the zeros must not pass for a reply.
    if (n < 0) {
        buffer.clear();
        throw CmdExceptionDllError(command, phase, n);
    }
    // A count beyond the buffer would make up bytes that were never received.
    if (static_cast<std::size_t>(n) > buffer.size()) {
        buffer.clear();
        throw CmdExceptionDllError(command, phase, kCommReceivedSizeInvalid);
    }
    buffer.resize(static_cast<std::size_t>(n));
}

bool CmdExecuter::PastPollDeadline() {
    return clock_.TickCount() - startTick_ > PollDeadlineMs(timeout_);
}

}  // namespace vonnet
