// A message put together from a connection's bytes: the same body whatever pieces the bytes
// come in, never a byte of the next message, and room that grows with the bytes that came,
// not with the length announced.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "emulator/wire/MessageAssembler.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu::wire {
namespace {

using Progress = MessageAssembler::Progress;

// The length goes out low byte first in four bytes, each cast keeping only the low eight bits: a
// body of 70000 bytes (0x11170) is prefixed 70 11 01 00. The prefix counts the body alone, not its
// own four bytes.
Bytes Framed(const Bytes& body) {
    const auto size = static_cast<std::uint32_t>(body.size());
    Bytes message = {static_cast<std::uint8_t>(size), static_cast<std::uint8_t>(size >> 8),
                     static_cast<std::uint8_t>(size >> 16), static_cast<std::uint8_t>(size >> 24)};
    message.insert(message.end(), body.begin(), body.end());
    return message;
}

// Since 31 is odd, the values repeat only after 256 bytes, so a byte lost, doubled or out of place
// makes the comparison fail. Body(3) is 7, 38, 69.
Bytes Body(std::size_t size) {
    Bytes body(size);
    for (std::size_t i = 0; i < size; ++i) {
        body[i] = static_cast<std::uint8_t>(i * 31 + 7);
    }
    return body;
}

// Feeds the stream in pieces of the given size, reading no more than the assembler wants,
// as the daemon does; the bodies in the order they came whole.
std::vector<Bytes> Assemble(ByteView stream, std::size_t piece) {
    MessageAssembler assembler;
    std::vector<Bytes> bodies;
    std::size_t at = 0;
    while (at < stream.size()) {
        // The last term keeps subspan inside the stream when the final piece is shorter than the
        // rest.
        const std::size_t count = std::min({piece, assembler.Wanted(), stream.size() - at});
        EXPECT_GT(count, 0u);
        EXPECT_EQ(assembler.Take(stream.subspan(at, count)), count);
        at += count;
        EXPECT_NE(assembler.progress(), Progress::kMalformed);
        if (assembler.progress() == Progress::kComplete) {
            EXPECT_EQ(assembler.Wanted(), 0u);
            // Taking the body also readies the assembler for the next prefix, which is why one
            // assembler serves the whole stream.
            bodies.push_back(assembler.TakeBody());
            EXPECT_FALSE(assembler.started());
        }
    }
    return bodies;
}

TEST(MessageAssemblerTest, GivesTheSameBodiesWhateverPiecesTheBytesComeIn) {
    // 70000 needs a third length byte and many pieces; the short bodies put several messages
    // within one large piece.
    const std::vector<Bytes> bodies = {Body(2), Body(1), Body(70000), Body(5)};
    Bytes stream;
    for (const Bytes& body : bodies) {
        const Bytes framed = Framed(body);
        stream.insert(stream.end(), framed.begin(), framed.end());
    }
    // Pieces of 1 and 3 split the prefix, 4 matches it exactly, and with the whole stream only
    // Wanted() sets the cuts.
    for (const std::size_t piece :
         {std::size_t{1}, std::size_t{3}, std::size_t{4}, std::size_t{4096}, stream.size()}) {
        EXPECT_EQ(Assemble(stream, piece), bodies) << "pieces of " << piece;
    }
}

TEST(MessageAssemblerTest, TakesNoByteOfTheNextMessage) {
    MessageAssembler assembler;
    Bytes stream = Framed(Body(3));
    const Bytes next = Framed(Body(9));
    stream.insert(stream.end(), next.begin(), next.end());
    // Four bytes of prefix and three of body, though 20 were offered.
    EXPECT_EQ(assembler.Take(stream), 7u);
    EXPECT_EQ(assembler.progress(), Progress::kComplete);
    // A complete message blocks further input until its body is taken.
    EXPECT_EQ(assembler.Take(ByteView(stream).subspan(7)), 0u);
    EXPECT_EQ(assembler.TakeBody(), Body(3));
    EXPECT_EQ(assembler.Take(ByteView(stream).subspan(7)), next.size());
    EXPECT_EQ(assembler.TakeBody(), Body(9));
}

TEST(MessageAssemblerTest, RoomGrowsWithTheBytesThatCameNotWithTheLengthAnnounced) {
    MessageAssembler assembler;
    const Bytes prefix = {0x00, 0x00, 0x20, 0x00};  // 2 MiB, the largest message
    EXPECT_EQ(assembler.Take(prefix), 4u);
    EXPECT_TRUE(assembler.started());
    EXPECT_EQ(assembler.Wanted(), kMaxMessageBytes);
    EXPECT_EQ(assembler.capacity(), 0u);
    const Bytes chunk(1000, 0x55);
    std::size_t arrived = 0;
    while (arrived < kMaxMessageBytes) {
        // The last chunk is cut to 152 bytes, as 2097152 is no multiple of 1000.
        const std::size_t count = std::min(chunk.size(), kMaxMessageBytes - arrived);
        assembler.Take(ByteView(chunk).first(count));
        arrived += count;
        // After 1000 bytes the limit is 4096, after 3000 it is 6000.
        ASSERT_LE(assembler.capacity(), std::max<std::size_t>(4096, 2 * arrived)) << arrived;
        ASSERT_LE(assembler.capacity(), kMaxMessageBytes);
    }
    EXPECT_EQ(assembler.progress(), Progress::kComplete);
    EXPECT_EQ(assembler.TakeBody().size(), kMaxMessageBytes);
}

TEST(MessageAssemblerTest, RefusesLengthsOfNothingAndAboveTheBound) {
    // Zero, one byte above 2 MiB, and the largest 32-bit length.
    const Bytes prefixes[] = {{0, 0, 0, 0}, {0x01, 0x00, 0x20, 0x00}, {0xFF, 0xFF, 0xFF, 0xFF}};
    for (const Bytes& prefix : prefixes) {
        MessageAssembler assembler;
        // The highest byte comes last, so no length can be judged after three.
        EXPECT_EQ(assembler.Take(ByteView(prefix).first(3)), 3u);
        EXPECT_EQ(assembler.progress(), Progress::kIncomplete);
        EXPECT_EQ(assembler.Take(ByteView(prefix).subspan(3)), 1u);
        EXPECT_EQ(assembler.progress(), Progress::kMalformed) << int{prefix[0]};
        // Wanted() is 0 for a complete message too; only progress() tells the two apart.
        EXPECT_EQ(assembler.Wanted(), 0u);
        EXPECT_EQ(assembler.capacity(), 0u);
    }
}

}  // namespace
}  // namespace vonnet::emu::wire
