// SHA-256 against the standard test vectors and against its own results when a message is
// given in parts, across the lengths where the padding takes one block or two.
#include "core/text/Sha256.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vonnet {
namespace {

ByteView BytesOf(std::string_view text) {
    return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

struct Vector {
    std::string message;
    const char* digest;
};

TEST(Sha256, StandardVectors) {
    const std::vector<Vector> vectors = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        // 448 bits: the padding no longer fits the message's block.
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqr"
         "lmnopqrsmnopqrstnopqrstu",
         "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
        {std::string(1000000, 'a'),
         "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    for (const Vector& v : vectors) {
        EXPECT_EQ(Sha256Hex(BytesOf(v.message)), v.digest) << v.message.size() << " bytes";
    }
}

// Around the block size: 55 bytes leave room for the length in the last block, 56 do not.
TEST(Sha256, LengthsAtTheBlockBoundaries) {
    const std::vector<std::pair<std::size_t, const char*>> vectors = {
        {55, "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {56, "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {63, "7d3e74a05d7db15bce4ad9ec0658ea98e3f06eeecf16b4c6fff2da457ddc2f34"},
        {64, "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {65, "635361c48bb9eab14198e76ea8ab7f1a41685d6ad62aa9146d301d4f17eb0ae0"},
        {119, "31eba51c313a5c08226adf18d4a359cfdfd8d2e816b13f4af952f7ea6584dcfb"},
        {120, "2f3d335432c70b580af0e8e1b3674a7c020d683aa5f73aaaedfdc55af904c21c"},
    };
    for (const auto& [length, digest] : vectors) {
        EXPECT_EQ(Sha256Hex(BytesOf(std::string(length, 'a'))), digest) << length << " bytes";
    }
}

TEST(Sha256, AMessageInPartsHasTheDigestOfTheWhole) {
    std::string message;
    for (int i = 0; i < 1000; ++i) {
        message += static_cast<char>(i * 7 + 3);
    }
    const Sha256Digest whole = Sha256Of(BytesOf(message));
    for (const std::size_t part : {1u, 3u, 63u, 64u, 65u, 127u, 999u}) {
        Sha256 hash;
        for (std::size_t at = 0; at < message.size(); at += part) {
            hash.Add(BytesOf(std::string_view(message).substr(at, part)));
        }
        EXPECT_EQ(hash.Finish(), whole) << "parts of " << part;
    }
    // An empty part changes nothing.
    Sha256 hash;
    hash.Add({});
    hash.Add(BytesOf(message));
    hash.Add({});
    EXPECT_EQ(hash.Finish(), whole);
}

}  // namespace
}  // namespace vonnet
