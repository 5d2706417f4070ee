/*
 * Checks the history container from both sides: the in-memory encoder and decoder, and the
 * exported library function that works on file paths. The tests start from one XML text encoded
 * under one identifier, then cut, change or extend the bytes and compare the numeric result. Both
 * routes share their codes, so a cut stream is -4 in memory and from the library alike. A refused
 * file must also leave nothing behind, neither XML in the caller's buffer nor an output file.
 */
#include "decoder/HistoryContainer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "HistoryFixtures.h"
#include "core/history/VxCryptFunc.h"
#include "core/platform/SharedLibrary.h"
#include "core/text/Cp932.h"
#include "tests/support/TempDir.h"

namespace vonnet {
namespace {

using test::AsBytes;
using test::AsText;

constexpr std::string_view kId = "VonnetHistory01";
const std::string kXml = test::HistoryXml("189C1234", test::SampleData(0x189C1234, 5));

TEST(HistoryContainerTest, EncodeWritesTheDocumentedHeader) {
    const Bytes file = container::Encode(AsBytes(kXml), kId);
    ASSERT_GT(file.size(), container::kHeaderLength);
    EXPECT_EQ(AsText(Bytes(file.begin(), file.begin() + 8)), "VNTHIST1");
    EXPECT_EQ(AsText(Bytes(file.begin() + 8, file.begin() + 23)), kId);
    std::uint32_t length = 0;
    // The length is stored low byte first, so the loop walks from file[26] down to file[23].
    // Counting from 4 to 1 and indexing with i - 1 keeps the unsigned counter from wrapping below
    // zero.
    for (std::size_t i = 4; i > 0; --i) {
        length = (length << 8) | file[23 + i - 1];
    }
    EXPECT_EQ(length, kXml.size());
    // A zlib stream (RFC 1950): CMF 0x78, header check a multiple of 31.
    EXPECT_EQ(file[27], 0x78);
    EXPECT_EQ(((file[27] << 8) | file[28]) % 31, 0);
}

TEST(HistoryContainerTest, DecodeGivesBackTheXml) {
    // The old content shows that Decode replaces the buffer instead of appending to it.
    Bytes xml = AsBytes("stale");
    EXPECT_EQ(container::Decode(container::Encode(AsBytes(kXml), kId), kId, xml), 0);
    EXPECT_EQ(AsText(xml), kXml);

    // An empty document is valid: it decodes with 0 and empties the buffer, which still holds the
    // XML from above.
    EXPECT_EQ(container::Decode(container::Encode({}, kId), kId, xml), 0);
    EXPECT_TRUE(xml.empty());
}

TEST(HistoryContainerTest, BytesAfterTheStreamAreIgnoredAndReported) {
    Bytes file = container::Encode(AsBytes(kXml), kId);
    file.push_back(0);
    file.push_back(0x78);
    Bytes xml;
    // Unlike the other non-zero results, -5 still delivers the whole XML, so a caller must not
    // treat it as a failure.
    EXPECT_EQ(container::Decode(file, kId, xml), -5);
    EXPECT_EQ(AsText(xml), kXml);
}

TEST(HistoryContainerTest, EncodeRefusesIdentifiersOfTheWrongLength) {
    EXPECT_TRUE(container::Encode(AsBytes(kXml), "VonnetHistory0").empty());
    EXPECT_TRUE(container::Encode(AsBytes(kXml), "VonnetHistory012").empty());
}

struct BadContainer {
    const char* label;
    Bytes file;
    std::string_view applicationId;
    int result;
};

Bytes Encoded() {
    return container::Encode(AsBytes(kXml), kId);
}

// Rewrites the declared length in bytes 23 to 26, low byte first, and leaves the stream alone, so
// that the two disagree.
Bytes WithLength(std::uint32_t length) {
    Bytes file = Encoded();
    for (int i = 0; i < 4; ++i) {
        file[23 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return file;
}

Bytes Flipped(std::size_t offset) {
    Bytes file = Encoded();
    file.at(offset) ^= 0xFF;
    return file;
}

Bytes Cut(std::size_t size) {
    Bytes file = Encoded();
    file.resize(size);
    return file;
}

class BadContainerTest : public ::testing::TestWithParam<BadContainer> {};

TEST_P(BadContainerTest, IsRefusedWithItsResultAndNoXml) {
    Bytes xml = AsBytes("stale");
    EXPECT_EQ(container::Decode(GetParam().file, GetParam().applicationId, xml), GetParam().result)
        << GetParam().label;
    EXPECT_TRUE(xml.empty());
}

// The cases follow how far a file gets. A wrong identifier length is -1 even for a good file, an
// incomplete or foreign header -3, another application's identifier of the right length -7, and
// trouble in the stream or its length -4. Cut(26) lacks one header byte and gives -3, while
// Cut(27) has the full header but no stream and gives -4.
INSTANTIATE_TEST_SUITE_P(
    Files, BadContainerTest,
    ::testing::Values(
        BadContainer{"identifier too short", Encoded(), "VonnetHistory0", -1},
        BadContainer{"identifier too long", Encoded(), "VonnetHistory012", -1},
        BadContainer{"empty file", {}, kId, -3}, BadContainer{"header cut", Cut(26), kId, -3},
        BadContainer{"wrong magic", Flipped(0), kId, -3},
        BadContainer{"plain XML", AsBytes(kXml), kId, -3},
        BadContainer{"other application", Encoded(), "OtherProgram-01", -7},
        BadContainer{"header only", Cut(27), kId, -4}, BadContainer{"stream cut", Cut(40), kId, -4},
        BadContainer{"stream damaged", Flipped(40), kId, -4},
        BadContainer{"length too small", WithLength(static_cast<std::uint32_t>(kXml.size() - 1)),
                     kId, -4},
        BadContainer{"length too large", WithLength(static_cast<std::uint32_t>(kXml.size() + 1)),
                     kId, -4},
        BadContainer{"length zero", WithLength(0), kId, -4},
        BadContainer{"length above the cap", WithLength(0xFFFFFFFFu), kId, -4},
        BadContainer{"length just above the cap",
                     WithLength(static_cast<std::uint32_t>(container::kMaxXmlLength + 1)), kId,
                     -4}));

// The library's exported function, called as the history loader calls it.
class DeCodeTest : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so decode is not called while
    // null.
    void SetUp() override {
        library = platform::SharedLibrary::Open(VONNET_DECODER_LIBRARY);
        ASSERT_NE(library, nullptr);
        decode = library->Find<VxCryptFuncDeCodeFunction>(kVxCryptFuncDeCodeName);
        ASSERT_NE(decode, nullptr);
    }

    // Takes std::string, which cannot be null, so the null cases call decode directly.
    std::int32_t DeCode(const std::string& from, const std::string& to,
                        const char* application = "VonnetHistory01",
                        const char* tool = "VonnetTool") {
        return decode(from.c_str(), to.c_str(), application, tool);
    }

    std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    test::TempDir dir;
    std::unique_ptr<platform::SharedLibrary> library;
    VxCryptFuncDeCodeFunction* decode = nullptr;
    // dir has to be declared before these two, as their initialisers use it.
    std::string source = dir.Write("source.dat", AsText(Encoded()));
    std::string destination = dir.File("out.xml");
};

TEST_F(DeCodeTest, WritesThePlainXml) {
    // The old file is longer than the new one, so output written without truncation would leave a
    // tail and fail the comparison.
    dir.Write("out.xml", "an older, longer file that must be replaced entirely" + kXml);
    EXPECT_EQ(DeCode(source, destination), 0);
    EXPECT_EQ(Read(destination), kXml);
}

TEST_F(DeCodeTest, TrailingBytesGiveMinus5AndTheXml) {
    const std::string trailing = dir.Write("trailing.dat", AsText(Encoded()) + "xyz");
    EXPECT_EQ(DeCode(trailing, destination), -5);
    EXPECT_EQ(Read(destination), kXml);
}

TEST_F(DeCodeTest, TakesPathsInCodePage932) {
    // The files have UTF-8 names on disk while the function gets the same paths in code page 932,
    // so it must convert them. The circled digit exists in that code page but not in plain JIS X
    // 0208.
    const std::string japanese = dir.Write("履歴①.dat", AsText(Encoded()));
    const std::string output = dir.File("出力.xml");
    EXPECT_EQ(DeCode(ToCp932(japanese), ToCp932(output)), 0);
    EXPECT_EQ(Read(output), kXml);
}

TEST_F(DeCodeTest, RefusesNullArgumentsAndIdentifiersOfTheWrongLength) {
    EXPECT_EQ(decode(nullptr, destination.c_str(), "VonnetHistory01", "VonnetTool"), -1);
    EXPECT_EQ(decode(source.c_str(), nullptr, "VonnetHistory01", "VonnetTool"), -1);
    EXPECT_EQ(decode(source.c_str(), destination.c_str(), nullptr, "VonnetTool"), -1);
    EXPECT_EQ(decode(source.c_str(), destination.c_str(), "VonnetHistory01", nullptr), -1);
    EXPECT_EQ(DeCode(source, destination, "VonnetHistory1"), -1);
    EXPECT_EQ(DeCode(source, destination, "VonnetHistory01", "VonnetTool1"), -1);
    EXPECT_EQ(DeCode(source, destination, "VonnetHistory01", ""), -1);
    EXPECT_FALSE(std::filesystem::exists(destination));
}

TEST_F(DeCodeTest, ReportsEachFailureAndWritesNothing) {
    EXPECT_EQ(DeCode(dir.File("missing.dat"), destination), -2);
    EXPECT_EQ(DeCode(dir.path().string(), destination), -2);
    EXPECT_EQ(DeCode(dir.Write("short.dat", "VNTHIST1"), destination), -3);
    EXPECT_EQ(DeCode(dir.Write("cut.dat", AsText(Cut(40))), destination), -4);
    EXPECT_EQ(DeCode(source, destination, "OtherProgram-01"), -7);
    EXPECT_FALSE(std::filesystem::exists(destination));
    // The source is good here; only the destination cannot be created, which has its own code.
    EXPECT_EQ(DeCode(source, dir.File("no-such-folder/out.xml")), -6);
}

}  // namespace
}  // namespace vonnet
