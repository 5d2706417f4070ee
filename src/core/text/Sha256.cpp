/*
 * Computes a SHA-256 digest over a message that may arrive in parts of differing length. Add feeds
 * whole 64-byte blocks to Compress, which folds each into the eight state words, and keeps the
 * remainder in pending_ for the next call. Finish sends the padding and the message length through
 * Add as well, so the last block closes by the same path, and then reads the digest from the
 * state. Because that changes the state and the byte count, a hash object gives one digest only.
 */
#include "core/text/Sha256.h"

#include <algorithm>
#include <cstring>

namespace vonnet {

namespace {

constexpr std::array<std::uint32_t, 64> kRoundConstants = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::array<std::uint32_t, 8> kInitialState = {
    0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// bits must be 1 to 31: with 0 the left shift would be by 32, which is undefined for a 32-bit
// value.
constexpr std::uint32_t RotateRight(std::uint32_t value, int bits) {
    return (value >> bits) | (value << (32 - bits));
}

std::uint32_t BigEndianWord(const std::uint8_t* bytes) {
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
           (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

Sha256::Sha256() : state_(kInitialState) {}

// block must point to 64 readable bytes. The result is added into state_, so blocks must come in
// message order.
void Sha256::Compress(const std::uint8_t* block) {
    std::array<std::uint32_t, 64> w{};
    for (std::size_t t = 0; t < 16; ++t) {
        w[t] = BigEndianWord(block + 4 * t);
    }
    for (std::size_t t = 16; t < 64; ++t) {
        const std::uint32_t s0 =
            RotateRight(w[t - 15], 7) ^ RotateRight(w[t - 15], 18) ^ (w[t - 15] >> 3);
        const std::uint32_t s1 =
            RotateRight(w[t - 2], 17) ^ RotateRight(w[t - 2], 19) ^ (w[t - 2] >> 10);
        w[t] = w[t - 16] + s0 + w[t - 7] + s1;
    }
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    std::uint32_t e = state_[4], f = state_[5], g = state_[6], h = state_[7];
    for (std::size_t t = 0; t < 64; ++t) {
        const std::uint32_t sum1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + sum1 + choose + kRoundConstants[t] + w[t];
        const std::uint32_t sum0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = sum0 + majority;
        // The working variables move along one place starting from the last, so each old value is
        // copied before it is overwritten; t1 and t2 already hold what the new e and a need.
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
    state_[4] += e;
    state_[5] += f;
    state_[6] += g;
    state_[7] += h;
}

void Sha256::Add(ByteView bytes) {
    // An empty view may have no data at all, which memcpy must not be given.
    if (bytes.empty()) {
        return;
    }
    totalBytes_ += bytes.size();
    std::size_t at = 0;
    if (pendingSize_ > 0) {
        // With 10 bytes pending and 100 added, 54 fill the block; the remaining 46 become pending
        // in their turn.
        const std::size_t taken = std::min(bytes.size(), pending_.size() - pendingSize_);
        std::memcpy(pending_.data() + pendingSize_, bytes.data(), taken);
        pendingSize_ += taken;
        at = taken;
        if (pendingSize_ < pending_.size()) {
            return;
        }
        Compress(pending_.data());
        pendingSize_ = 0;
    }
    for (; bytes.size() - at >= pending_.size(); at += pending_.size()) {
        Compress(bytes.data() + at);
    }
    // pendingSize_ is 0 here, so the remainder can start at the front of pending_.
    if (at < bytes.size()) {
        std::memcpy(pending_.data(), bytes.data() + at, bytes.size() - at);
        pendingSize_ = bytes.size() - at;
    }
}

Sha256Digest Sha256::Finish() {
    // The message length in bits, as the last eight bytes of the padded message.
    const std::uint64_t bits = totalBytes_ * 8;
    std::array<std::uint8_t, 72> padding{};
    padding[0] = 0x80;
    // The 0x80 byte counts as used. 3 pending bytes give 4 used and 52 zeros, filling up to byte
    // 56; 60 pending give 61 used and 59 zeros, which reaches byte 56 of a second block.
    const std::size_t used = pendingSize_ + 1;
    const std::size_t zeros = used <= 56 ? 56 - used : 120 - used;
    std::array<std::uint8_t, 8> length{};
    for (std::size_t i = 0; i < 8; ++i) {
        length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
    }
    // The bit count had to be taken before this call, since Add counts the padding too.
    Add(ByteView(padding.data(), 1 + zeros));
    Add(length);
    Sha256Digest digest{};
    for (std::size_t i = 0; i < 8; ++i) {
        for (std::size_t j = 0; j < 4; ++j) {
            digest[4 * i + j] = static_cast<std::uint8_t>(state_[i] >> (24 - 8 * j));
        }
    }
    return digest;
}

Sha256Digest Sha256Of(ByteView bytes) {
    Sha256 hash;
    hash.Add(bytes);
    return hash.Finish();
}

std::string Sha256Hex(ByteView bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(64);
    for (const std::uint8_t byte : Sha256Of(bytes)) {
        // The high half goes first: 0xA5 becomes "a5".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace vonnet
