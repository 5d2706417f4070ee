// One wire message put together from a connection's bytes as they arrive, in any pieces: the
// length prefix first, then the body, whose buffer grows only with the bytes that came, so a
// length announced but never sent costs next to nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/text/Bytes.h"

namespace vonnet::emu::wire {

class MessageAssembler {
  public:
    enum class Progress {
        kIncomplete,  // more bytes are wanted
        kComplete,    // the body is whole (TakeBody)
        kMalformed,   // a declared length of 0 or above the bound: the stream is out of step
    };

    // At least one byte while the message is incomplete, none once it is complete or
    // malformed. A reader that reads no more than this never holds bytes of the next message.
    std::size_t Wanted() const;

    // Takes the bytes the message wants from the front of bytes and says how many it took;
    // the rest belong to the next message.
    std::size_t Take(ByteView bytes);
    Progress progress() const { return progress_; }

    // True once any byte of the message has come: the sender is in the middle of one.
    bool started() const { return prefixBytes_ > 0; }
    // Room held for the body so far (never more than twice what has come, nor the length).
    std::size_t capacity() const { return body_.capacity(); }

    // The whole body; the assembler then waits for the next message.
    Bytes TakeBody();

  private:
    void Reserve(std::size_t needed);

    std::uint8_t prefix_[4] = {};
    std::size_t prefixBytes_ = 0;
    std::size_t declared_ = 0;
    Bytes body_;
    Progress progress_ = Progress::kIncomplete;
};

}  // namespace vonnet::emu::wire
