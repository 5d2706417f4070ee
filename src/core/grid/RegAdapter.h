// A read-only view of one registration record for the grid's remote unit rows: fields that
// the record does not wholly hold read as absent, so a short record is never read past.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/text/Bytes.h"

namespace vonnet {

class RegAdapter {
  public:
    struct OwnCopy {};

    // A view of bytes that stay owned by the caller (the registration table); this is the
    // view the row factories use.
    explicit RegAdapter(ByteView record) noexcept;
    // A view that keeps its own copy of the bytes and frees it when it is destroyed.
    RegAdapter(OwnCopy, ByteView record);
    virtual ~RegAdapter();
    RegAdapter(const RegAdapter&) = delete;
    RegAdapter& operator=(const RegAdapter&) = delete;

    // The alarm judgement time in seconds; absent when the record ends before its byte.
    // The plain view has no judgement time.
    virtual std::optional<int> JudgementSeconds() const;

    bool owned() const noexcept { return owned_; }
    std::size_t length() const noexcept { return length_; }

    std::optional<std::uint8_t> Byte(std::size_t offset) const noexcept;
    // 16 bits, little-endian.
    std::optional<std::uint16_t> Word(std::size_t offset) const noexcept;
    // Absent when the byte is; otherwise whether (byte & mask) is not 0.
    std::optional<bool> Bit(std::size_t offset, std::uint8_t mask) const noexcept;
    // The `width` bytes from offset cut at the first zero byte, read as code page 932.
    // Only the bytes the record holds are used, so a text at its end may come out shorter.
    std::string Text(std::size_t offset, std::size_t width) const;

  protected:
    // The judgement rule of the simpler models: 0 stands for 30 seconds, any other value
    // counts minutes.
    std::optional<int> MinutesOr30At(std::size_t offset) const noexcept;

  private:
    const std::uint8_t* bytes_;
    bool owned_;
    std::size_t length_;
    std::unique_ptr<std::uint8_t[]> storage_;  // the bytes when owned
};

}  // namespace vonnet
