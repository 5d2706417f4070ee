// An in-memory USB library for tests: units listed per family, scripted results for open
// and send, a queue of scripted replies for receive, and a record of every call with its
// arguments (the frames sent among them).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "core/protocol/CommLibrary.h"
#include "core/protocol/ParamMap.h"
#include "core/text/Bytes.h"

namespace vonnet::test {

enum class CommCall {
    GetConnectNum,
    GetSerial,
    OpenUSBComm,
    CloseComm,
    ClearCommBuf,
    SendComm,
    RecvComm,
};

struct CommCallRecord {
    CommCall call = CommCall::GetConnectNum;
    std::uint32_t serial = 0;   // the unit or link; 0 for listings
    UnitSelector family{0, 0};  // listings
    std::int32_t argument = 0;  // ClearCommBuf direction, RecvComm time-out
    std::size_t size = 0;       // GetSerial capacity, RecvComm buffer size, frame length
    Bytes frame{};              // SendComm: the frame sent
    std::int32_t result = 0;    // what the fake answered
};

// A T2 reply frame carrying STATUS (status and detail as four decimal digits each, with a
// blank between: 0 to 9999) and the given entries, built apart from the program's encoder
// (FrameTestSupport.h).
Bytes ReplyFrame(std::string_view name, std::uint16_t status, std::uint16_t detail,
                 ParamMap entries = {});

class FakeCommLibrary : public CommLibrary {
  public:
    // Listing: the units added for a family (selector and flag both match), in the order
    // added; GetSerial writes as many as fit.
    void AddUnit(UnitSelector family, std::uint32_t serial);
    void RemoveUnits();
    // Fixed answers for the listing calls instead of the unit count.
    void SetConnectNumResult(std::optional<std::int32_t> result);
    void SetSerialResult(std::optional<std::int32_t> result);

    // Open answers the queued results in turn; with none queued, 0 for a listed unit and
    // kCommUsbOpenError for any other serial.
    void QueueOpenResults(std::initializer_list<std::int32_t> results);

    // Send answers the queued results in turn, then 0.
    void QueueSendResult(std::int32_t result);

    // Receive hands out the queued replies in turn: a frame (copied into the buffer, its
    // length answered), a failure result, or a frame with a stated count. With nothing
    // queued it answers kCommReceiveTimeout. A frame larger than the buffer answers
    // kCommReceivedSizeInvalid.
    void QueueReply(Bytes frame);
    void QueueReply(Bytes frame, std::int32_t statedCount);
    void QueueReceiveFailure(std::int32_t result);

    // Called at the start of every call with its arguments (before its result is known),
    // outside the fake's lock: a test can advance a clock or queue a reply from it.
    void SetOnCall(std::function<void(const CommCallRecord&)> onCall);

    // Send, receive and buffer clearing on a serial without an open link answer
    // kCommUsbOpenError (nothing queued is used up).
    bool IsOpen(std::uint32_t serial) const;
    std::size_t OpenLinkCount() const;

    std::vector<CommCallRecord> Calls() const;
    std::vector<CommCall> CallKinds() const;
    std::vector<Bytes> SentFrames() const;
    std::size_t QueuedReplies() const;
    void ClearCalls();

    std::int32_t GetConnectNum(UnitSelector family) override;
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;

  private:
    struct Reply {
        Bytes frame;
        std::optional<std::int32_t> result;  // a failure, or a stated count
    };

    std::int32_t Finish(CommCallRecord record);
    void Notify(const CommCallRecord& record);
    std::vector<std::uint32_t> UnitsLocked(UnitSelector family) const;
    bool ListedLocked(std::uint32_t serial) const;

    mutable std::mutex mutex_;
    std::vector<std::pair<UnitSelector, std::uint32_t>> units_;
    std::optional<std::int32_t> connectNumResult_;
    std::optional<std::int32_t> serialResult_;
    std::deque<std::int32_t> openResults_;
    std::deque<std::int32_t> sendResults_;
    std::deque<Reply> replies_;
    std::set<std::uint32_t> open_;
    std::vector<CommCallRecord> calls_;
    std::function<void(const CommCallRecord&)> onCall_;
};

}  // namespace vonnet::test
