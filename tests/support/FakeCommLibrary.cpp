// The in-memory USB library of the tests; what it offers is told in FakeCommLibrary.h.
#include "FakeCommLibrary.h"

#include <algorithm>
#include <cstdio>

#include "FrameTestSupport.h"

namespace vonnet::test {

// Built by the tests' own frame builders, not the program's encoder: a mistake the encoder
// and the decoder share (a length or checksum laid out the same wrong way in both) would
// otherwise pass every test that talks through this fake.
Bytes ReplyFrame(std::string_view name, std::uint16_t status, std::uint16_t detail,
                 ParamMap entries) {
    // Room enough even for five-digit values: "65535 65535" takes 11 characters and the
    // terminator. Status 0 with detail 12 gives "0000 0012".
    char value[16];
    std::snprintf(value, sizeof value, "%04u %04u", static_cast<unsigned>(status),
                  static_cast<unsigned>(detail));
    // Replaces a STATUS the caller may have put among the entries; the arguments win.
    entries["STATUS"] = value;
    return MakeReply('2', MakePayload(name, entries));
}

// Nothing filters duplicates: a serial added twice is listed and counted twice.
void FakeCommLibrary::AddUnit(UnitSelector family, std::uint32_t serial) {
    std::lock_guard lock(mutex_);
    units_.emplace_back(family, serial);
}

// Links already open stay open, since open_ is kept apart from the list; only a later open without
// a queued result sees the units gone.
void FakeCommLibrary::RemoveUnits() {
    std::lock_guard lock(mutex_);
    units_.clear();
}

void FakeCommLibrary::SetConnectNumResult(std::optional<std::int32_t> result) {
    std::lock_guard lock(mutex_);
    connectNumResult_ = result;
}

void FakeCommLibrary::SetSerialResult(std::optional<std::int32_t> result) {
    std::lock_guard lock(mutex_);
    serialResult_ = result;
}

void FakeCommLibrary::QueueOpenResults(std::initializer_list<std::int32_t> results) {
    std::lock_guard lock(mutex_);
    openResults_.insert(openResults_.end(), results.begin(), results.end());
}

void FakeCommLibrary::QueueSendResult(std::int32_t result) {
    std::lock_guard lock(mutex_);
    sendResults_.push_back(result);
}

void FakeCommLibrary::QueueReply(Bytes frame) {
    std::lock_guard lock(mutex_);
    // With no stated result, RecvComm answers the frame's own length.
    replies_.push_back(Reply{std::move(frame), std::nullopt});
}

void FakeCommLibrary::QueueReply(Bytes frame, std::int32_t statedCount) {
    std::lock_guard lock(mutex_);
    replies_.push_back(Reply{std::move(frame), statedCount});
}

void FakeCommLibrary::QueueReceiveFailure(std::int32_t result) {
    std::lock_guard lock(mutex_);
    // An empty frame with a result shares the queue with the real replies, so failures and frames
    // come out in the order they were queued.
    replies_.push_back(Reply{{}, result});
}

void FakeCommLibrary::SetOnCall(std::function<void(const CommCallRecord&)> onCall) {
    std::lock_guard lock(mutex_);
    onCall_ = std::move(onCall);
}

bool FakeCommLibrary::IsOpen(std::uint32_t serial) const {
    std::lock_guard lock(mutex_);
    return open_.contains(serial);
}

std::size_t FakeCommLibrary::OpenLinkCount() const {
    std::lock_guard lock(mutex_);
    return open_.size();
}

std::vector<CommCallRecord> FakeCommLibrary::Calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

std::vector<CommCall> FakeCommLibrary::CallKinds() const {
    std::lock_guard lock(mutex_);
    std::vector<CommCall> kinds;
    for (const CommCallRecord& record : calls_) {
        kinds.push_back(record.call);
    }
    return kinds;
}

// Includes frames whose send was refused or failed, because SendComm records the frame whatever
// its result.
std::vector<Bytes> FakeCommLibrary::SentFrames() const {
    std::lock_guard lock(mutex_);
    std::vector<Bytes> frames;
    for (const CommCallRecord& record : calls_) {
        if (record.call == CommCall::SendComm) {
            frames.push_back(record.frame);
        }
    }
    return frames;
}

std::size_t FakeCommLibrary::QueuedReplies() const {
    std::lock_guard lock(mutex_);
    return replies_.size();
}

// Forgets the record only; open links, queued results and queued replies stay as they are.
void FakeCommLibrary::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// Copies the callback under the lock and runs it after the lock is released. The mutex is not
// recursive, so a callback that queues a reply or adds a unit would otherwise lock it twice. Each
// library call must therefore notify before it takes the lock itself.
void FakeCommLibrary::Notify(const CommCallRecord& record) {
    std::function<void(const CommCallRecord&)> onCall;
    {
        std::lock_guard lock(mutex_);
        onCall = onCall_;
    }
    if (onCall) {
        onCall(record);
    }
}

// The caller holds mutex_. Records are stored as calls finish, so a call made from inside a
// callback stands before the one that triggered it.
std::int32_t FakeCommLibrary::Finish(CommCallRecord record) {
    // Read before the move, which leaves the record's contents unspecified.
    const std::int32_t result = record.result;
    calls_.push_back(std::move(record));
    return result;
}

// The caller holds mutex_, here and in ListedLocked.
std::vector<std::uint32_t> FakeCommLibrary::UnitsLocked(UnitSelector family) const {
    std::vector<std::uint32_t> serials;
    for (const auto& [unitFamily, serial] : units_) {
        if (unitFamily.selector == family.selector && unitFamily.flag == family.flag) {
            serials.push_back(serial);
        }
    }
    return serials;
}

// Matches the serial in any family, as opening names no family.
bool FakeCommLibrary::ListedLocked(std::uint32_t serial) const {
    return std::any_of(units_.begin(), units_.end(),
                       [serial](const auto& unit) { return unit.second == serial; });
}

std::int32_t FakeCommLibrary::GetConnectNum(UnitSelector family) {
    CommCallRecord record{CommCall::GetConnectNum};
    record.family = family;
    Notify(record);
    std::lock_guard lock(mutex_);
    // Counted after the callback has run, so units it adds or removes already show in this answer.
    record.result =
        connectNumResult_.value_or(static_cast<std::int32_t>(UnitsLocked(family).size()));
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::GetSerial(std::span<std::uint32_t> serials, UnitSelector family) {
    CommCallRecord record{CommCall::GetSerial};
    record.family = family;
    record.size = serials.size();
    Notify(record);
    std::lock_guard lock(mutex_);
    const std::vector<std::uint32_t> listed = UnitsLocked(family);
    // Bounds the copy by the caller's span: with three units listed and room for two, the first
    // two are written and 2 is answered.
    const std::size_t written = std::min(listed.size(), serials.size());
    std::copy_n(listed.begin(), written, serials.begin());
    // A fixed result changes only the answer; the serials are written all the same, so the two can
    // disagree.
    record.result = serialResult_.value_or(static_cast<std::int32_t>(written));
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::OpenUSBComm(std::uint32_t serial) {
    CommCallRecord record{CommCall::OpenUSBComm};
    record.serial = serial;
    Notify(record);
    std::lock_guard lock(mutex_);
    // A queued result comes before the listing check: a queued 0 opens even an unlisted serial,
    // and a queued failure refuses a listed one.
    if (!openResults_.empty()) {
        record.result = openResults_.front();
        openResults_.pop_front();
    } else {
        record.result = ListedLocked(serial) ? 0 : kCommUsbOpenError;
    }
    // open_ is a set, so opening a serial twice still leaves one link, which one close ends.
    if (record.result == 0) {
        open_.insert(serial);
    }
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::CloseComm(std::uint32_t serial) {
    CommCallRecord record{CommCall::CloseComm};
    record.serial = serial;
    Notify(record);
    std::lock_guard lock(mutex_);
    // erase gives the number removed, so closing a link that is not open, or closing it twice,
    // answers the open error.
    record.result = open_.erase(serial) != 0 ? 0 : kCommUsbOpenError;
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::ClearCommBuf(std::uint32_t serial, std::int32_t direction) {
    CommCallRecord record{CommCall::ClearCommBuf};
    record.serial = serial;
    record.argument = direction;
    Notify(record);
    std::lock_guard lock(mutex_);
    // The direction is only recorded. Queued replies survive the clearing, so a test can queue
    // them before the exchange starts.
    record.result = open_.contains(serial) ? 0 : kCommUsbOpenError;
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::SendComm(std::uint32_t serial, ByteView frame) {
    CommCallRecord record{CommCall::SendComm};
    record.serial = serial;
    record.size = frame.size();
    // Copied because the view's bytes belong to the caller and the record outlives the call.
    record.frame.assign(frame.begin(), frame.end());
    Notify(record);
    std::lock_guard lock(mutex_);
    // Tested before the queue, so a send without a link leaves the scripted results for later
    // sends.
    if (!open_.contains(serial)) {
        record.result = kCommUsbOpenError;
    } else if (!sendResults_.empty()) {
        record.result = sendResults_.front();
        sendResults_.pop_front();
    } else {
        record.result = 0;
    }
    return Finish(std::move(record));
}

std::int32_t FakeCommLibrary::RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                                       std::int32_t timeout) {
    CommCallRecord record{CommCall::RecvComm};
    record.serial = serial;
    record.argument = timeout;
    record.size = buffer.size();
    Notify(record);
    std::lock_guard lock(mutex_);
    if (!open_.contains(serial)) {
        record.result = kCommUsbOpenError;
        return Finish(std::move(record));
    }
    // Answers at once without waiting; the time-out given is only recorded. A reply queued by this
    // call's own callback is already seen here.
    if (replies_.empty()) {
        record.result = kCommReceiveTimeout;
        return Finish(std::move(record));
    }
    Reply reply = std::move(replies_.front());
    // Taken off before the size check, so a frame too large for the buffer is used up and the next
    // receive gets the following reply.
    replies_.pop_front();
    if (reply.frame.size() > buffer.size()) {
        record.result = kCommReceivedSizeInvalid;
        return Finish(std::move(record));
    }
    std::copy(reply.frame.begin(), reply.frame.end(), buffer.begin());
    // The stated count replaces the length without changing what was copied: a 12-byte frame
    // stated as 20 fills 12 bytes and answers 20. A queued failure copies nothing and answers its
    // code.
    record.result = reply.result.value_or(static_cast<std::int32_t>(reply.frame.size()));
    return Finish(std::move(record));
}

}  // namespace vonnet::test
