// SHA-256 (FIPS 180-4) of a block of bytes: the digest that names which file a copy wrote,
// so that a record can be matched to a history file afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/text/Bytes.h"

namespace vonnet {

using Sha256Digest = std::array<std::uint8_t, 32>;

// The digest of a message given in parts: Add as often as needed, then Finish once.
class Sha256 {
  public:
    Sha256();
    void Add(ByteView bytes);
    // The digest of everything added; the object is spent afterwards.
    Sha256Digest Finish();

  private:
    void Compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> state_;
    std::array<std::uint8_t, 64> pending_{};
    std::size_t pendingSize_ = 0;
    std::uint64_t totalBytes_ = 0;
};

Sha256Digest Sha256Of(ByteView bytes);

// The digest as 64 lower-case hexadecimal digits.
std::string Sha256Hex(ByteView bytes);

}  // namespace vonnet
