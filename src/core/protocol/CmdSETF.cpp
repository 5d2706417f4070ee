// RSETF and WSETF: chunked reading and writing of the settings area.
#include "core/protocol/CmdSETF.h"

#include <algorithm>
#include <limits>
#include <string_view>
#include <utility>

#include "core/protocol/Frame.h"
#include "core/protocol/RequestFrame.h"
#include "core/protocol/SetterRules.h"

namespace vonnet {

namespace {

// Moves the settings area in pieces, one per exchange of a run. Prepare resets the progress,
// BuildRequest derives the next piece from it, and NeedsPoll tells whether another exchange has to
// follow. Reading measures its progress by the size of data, which CheckStatus extends from the
// replies; writing keeps it in sent and two save flags, which BuildRequest itself moves on.
constexpr std::string_view kData = "DATA";
constexpr std::string_view kOffset = "OFFSET";
constexpr std::string_view kSize = "SIZE";
constexpr std::string_view kSave = "SAVE";
constexpr int kReadPollMs = 10;
constexpr int kWritePollMs = 1;
constexpr std::size_t kOffsetDigits = 10;  // the widest 32-bit offset
// The executor judges the first reply at phase 6 and the repeated ones at phase 10.
constexpr int kFirstCheckPhase = 6;

std::string DecimalOf(std::size_t value) {
    return setters::DecimalText(static_cast<std::int64_t>(value));
}

}  // namespace

CmdSETF::CmdSETF(std::string commandName) : CmdBase(0, std::move(commandName)) {}

Bytes CmdSETF::GetDATA() const {
    const auto found = request.find(kData);
    if (found == request.end()) {
        return {};
    }
    return Bytes(found->second.begin(), found->second.end());
}

CmdRSETF::CmdRSETF() : CmdClone(std::string("RSETF")) {}

int CmdRSETF::Prepare() {
    data.clear();
    lastReplyAdded_ = true;
    return 0;
}

int CmdRSETF::BuildRequest(int /*phase*/, Bytes& frame) {
    if (chunkSize == 0) {
        frame.clear();
        return kChunkSizeZero;
    }
    ParamMap map;
    // The bytes read so far are the next offset: with full replies of 3000 bytes the offsets are
    // 0, 3000 and 6000, and the read ends at 9000 bytes.
    map.emplace(kOffset, DecimalOf(data.size()));
    map.emplace(kSize, DecimalOf(chunkSize));
    return EncodeRequest(name, map, frame);
}

int CmdRSETF::CheckStatus(int phase) {
    if (detail != 0) {
        return kStatusRefused;
    }
    // Overwrites request with the reply, which is why BuildRequest makes a map of its own instead
    // of encoding request.
    request = response;
    const auto found = response.find(kData);
    if (found == response.end()) {
        lastReplyAdded_ = false;
        return 0;
    }
    const std::string& chunk = found->second;
    if (phase == kFirstCheckPhase) {
        data.assign(chunk.begin(), chunk.end());
    } else {
        data.insert(data.end(), chunk.begin(), chunk.end());
    }
    lastReplyAdded_ = !chunk.empty();
    return 0;
}

int CmdRSETF::Complete() {
    // CheckStatus left only the last reply in request, whose DATA may be one chunk or missing;
    // GetDATA needs the whole.
    request.insert_or_assign(std::string(kData), std::string(data.begin(), data.end()));
    return 0;
}

int CmdRSETF::GetPollInterval() {
    return NeedsPoll() != 0 ? kReadPollMs : 0;
}

int CmdRSETF::NeedsPoll() {
    return lastReplyAdded_ && data.size() < std::min(bytesWanted, kSettingsAreaReadBytes) ? 1 : 0;
}

CmdWSETF::CmdWSETF() : CmdClone(std::string("WSETF")) {}

int CmdWSETF::CheckChunks() const {
    const std::size_t total = data.size();
    // sent has 32 bits and could not count a larger total.
    if (total > std::numeric_limits<std::uint32_t>::max()) {
        return kRequestTooLong;
    }
    if (chunkSize == 0 && total > 0) {
        return kChunkSizeZero;
    }
    // The largest request: name ':' "DATA=" length chunk "OFFSET=" length digits.
    const std::size_t largestChunk = std::min<std::size_t>(chunkSize, total);
    // Each 3 is '=' and a two-byte length. For WSETF that makes 32 bytes around the chunk, so a
    // 2048-byte chunk needs 2080.
    const std::size_t payload =
        name.size() + 1 + kData.size() + 3 + largestChunk + kOffset.size() + 3 + kOffsetDigits;
    return payload > kMaxFramePayload ? kRequestTooLong : 0;
}

int CmdWSETF::Prepare() {
    sent = 0;
    saveStarted = false;
    saveFinished = false;
    return CheckChunks();
}

int CmdWSETF::BuildRequest(int /*phase*/, Bytes& frame) {
    if (const int e = CheckChunks(); e != 0) {
        frame.clear();  // as EncodeRequest does: no stale frame of an earlier exchange
        return e;
    }
    const std::size_t total = data.size();
    ParamMap map;
    if (withSave && !saveStarted) {
        map.emplace(kSave, "0");
        saveStarted = true;
    } else if (withSave && sent >= total) {
        // With empty data this comes right after the opening SAVE, and no DATA is sent at all.
        map.emplace(kSave, DecimalOf(total));
        saveFinished = true;
    } else if (chunkSize < total) {
        // sent never exceeds the total here, but a caller may have changed data or sent;
        // the chunk is cut to what data holds.
        const std::size_t from = std::min<std::size_t>(sent, total);
        const std::size_t count = std::min<std::size_t>(chunkSize, total - from);
        const auto begin = data.begin() + static_cast<std::ptrdiff_t>(from);
        map.emplace(kOffset, DecimalOf(from));
        map.emplace(kData, std::string(begin, begin + static_cast<std::ptrdiff_t>(count)));
        // Moves on when the frame is built, not when it is sent, so building twice for one
        // exchange would skip a chunk. 5000 bytes in chunks of 2048 go out as 2048, 2048 and 904.
        sent = static_cast<std::uint32_t>(from + count);
    } else {
        map.emplace(kOffset, "0");
        map.emplace(kData, std::string(data.begin(), data.end()));
        sent = static_cast<std::uint32_t>(total);
    }
    return EncodeRequest(name, map, frame);
}

int CmdWSETF::GetPollInterval() {
    return NeedsPoll() != 0 ? kWritePollMs : 0;
}

int CmdWSETF::NeedsPoll() {
    // sent reaching the total is not the end here: the closing SAVE still has to go out.
    if (withSave) {
        return saveFinished ? 0 : 1;
    }
    return sent < data.size() ? 1 : 0;
}

}  // namespace vonnet
