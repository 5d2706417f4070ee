/*
 * Rebuilds length-prefixed messages from bytes that arrive in pieces of any size. Take fills the
 * four-byte prefix and then the body, Wanted tells how many bytes the current stage still lacks,
 * and TakeBody hands the body over and resets the state for the next message.
 */
#include "emulator/wire/MessageAssembler.h"

#include <algorithm>

#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu::wire {

namespace {

constexpr std::size_t kPrefixBytes = 4;
// The first room taken for a body: the requests of an exchange fit in it.
constexpr std::size_t kFirstStep = 4096;

}  // namespace

std::size_t MessageAssembler::Wanted() const {
    if (progress_ != Progress::kIncomplete) {
        return 0;
    }
    if (prefixBytes_ < kPrefixBytes) {
        return kPrefixBytes - prefixBytes_;
    }
    return declared_ - body_.size();
}

void MessageAssembler::Reserve(std::size_t needed) {
    if (needed <= body_.capacity()) {
        return;
    }
    // Doubling keeps the copies few; the length announced is only an upper bound.
    const std::size_t doubled = std::max(kFirstStep, 2 * body_.capacity());
    body_.reserve(std::min(declared_, std::max(needed, doubled)));
}

std::size_t MessageAssembler::Take(ByteView bytes) {
    if (progress_ != Progress::kIncomplete) {
        return 0;
    }
    std::size_t used = 0;
    while (prefixBytes_ < kPrefixBytes && used < bytes.size()) {
        prefix_[prefixBytes_++] = bytes[used++];
        if (prefixBytes_ == kPrefixBytes) {
            // The lowest byte comes first: 05 01 00 00 gives 5 + 256 = 261.
            declared_ = std::size_t{prefix_[0]} | (std::size_t{prefix_[1]} << 8) |
                        (std::size_t{prefix_[2]} << 16) | (std::size_t{prefix_[3]} << 24);
            if (declared_ == 0 || declared_ > kMaxMessageBytes) {
                progress_ = Progress::kMalformed;
                return used;
            }
        }
    }
    if (prefixBytes_ < kPrefixBytes) {
        return used;
    }
    const ByteView rest = bytes.subspan(used);
    // Bytes past the declared length are left alone; the returned count shows the caller where the
    // next message starts.
    const std::size_t taken = std::min(rest.size(), declared_ - body_.size());
    Reserve(body_.size() + taken);
    body_.insert(body_.end(), rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(taken));
    if (body_.size() == declared_) {
        progress_ = Progress::kComplete;
    }
    return used + taken;
}

Bytes MessageAssembler::TakeBody() {
    Bytes body = std::move(body_);
    // A moved-from container has no promised content, and the next message must start from an
    // empty body.
    body_ = Bytes();
    prefixBytes_ = 0;
    declared_ = 0;
    progress_ = Progress::kIncomplete;
    return body;
}

}  // namespace vonnet::emu::wire
