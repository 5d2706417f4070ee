// RSETF and WSETF: the chunks of the settings area in the order the unit sees them.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CommandTestSupport.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/RequestFrame.h"

namespace vonnet {
namespace {

using cmdtest::Reply;
using cmdtest::SentRequest;
using cmdtest::Status;

// Bytes that tell their position: byte i is (i * 7 + i / 256) mod 256.
Bytes Pattern(std::size_t from, std::size_t count) {
    Bytes out;
    for (std::size_t i = from; i < from + count; ++i) {
        // The i / 256 term keeps blocks apart: i * 7 alone repeats every 256 bytes, so a chunk
        // read from the wrong multiple of 256 would look right. Byte 0 is 0, while byte 512 is
        // (3584 + 2) & 0xFF = 2.
        out.push_back(static_cast<std::uint8_t>((i * 7 + i / 256) & 0xFF));
    }
    return out;
}

// Copies by range, not as a C string, so zero bytes in the pattern stay in the text.
std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A settings area that answers each RSETF with SIZE bytes from OFFSET (or `cut` bytes when
// that is smaller), plus the extra entries.
cmdtest::UnitScript Area(std::size_t cut = SIZE_MAX,
                         std::vector<std::pair<std::string, std::string>> extra = {}) {
    // Captured by copy: the script runs long after the parameters of Area are gone.
    return [cut, extra](const SentRequest& sent, std::size_t) {
        const std::size_t offset = std::stoul(sent.entries.at("OFFSET"));
        // SIZE 4096 with a cut of 3000 gives 3000 bytes. The script has no end of its own and
        // answers whatever offset it is asked for, so it is the command that has to stop the read.
        const std::size_t size = std::min<std::size_t>(std::stoul(sent.entries.at("SIZE")), cut);
        // A fresh copy per reply, so the DATA of one reply does not pile up in the next.
        auto entries = extra;
        entries.push_back({"DATA", Text(Pattern(offset, size))});
        return Reply("RSETF", Status(2, 0), entries);
    };
}

std::vector<std::string> Offsets(const cmdtest::DrivenRun& run) {
    std::vector<std::string> offsets;
    for (const SentRequest& sent : run.sent) {
        // at() throws when a request has no OFFSET, so such a request fails the test instead of
        // yielding a made-up offset.
        offsets.push_back(sent.entries.at("OFFSET"));
    }
    return offsets;
}

TEST(ReadSettingsArea, FirstRequestIsOffsetZeroThenSize) {
    CmdRSETF cmd;
    cmd.chunkSize = 2048;
    ASSERT_EQ(cmd.Prepare(), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    // Compared byte for byte because the other tests look entries up by key and would not notice a
    // changed order of OFFSET and SIZE.
    const Bytes expected{0x54, 0x32, 0x1B, 0x00, 0x52, 0x53, 0x45, 0x54, 0x46, 0x3A, 0x4F,
                         0x46, 0x46, 0x53, 0x45, 0x54, 0x3D, 0x01, 0x00, 0x30, 0x53, 0x49,
                         0x5A, 0x45, 0x3D, 0x04, 0x00, 0x32, 0x30, 0x34, 0x38, 0x3D, 0x06};
    EXPECT_EQ(frame, expected);
}

// Four chunks of 2048 make 8192 bytes. The script would answer a fifth request as well, so the end
// after the fourth is the command's own decision.
TEST(ReadSettingsArea, ChunksOf2048StopAfterTheFourthReply) {
    CmdRSETF cmd;
    cmd.chunkSize = 2048;
    const auto run = cmdtest::Drive(cmd, Area(SIZE_MAX, {{"SAVE", "1"}}));

    ASSERT_EQ(run.failedAt, 0);
    EXPECT_EQ(Offsets(run), (std::vector<std::string>{"0", "2048", "4096", "6144"}));
    for (const SentRequest& sent : run.sent) {
        // After a reply, request holds the unit's entries (SAVE, DATA, STATUS). None of them may
        // travel back in the next request, which carries OFFSET and SIZE alone.
        EXPECT_EQ(sent.entries.size(), 2u);
        EXPECT_EQ(sent.entries.at("SIZE"), "2048");
    }
    // Four requests have three waits between them; no wait follows the last reply.
    EXPECT_EQ(run.waits, (std::vector<std::uint32_t>{10, 10, 10}));
    EXPECT_EQ(cmd.data, Pattern(0, 8192));
    EXPECT_EQ(cmd.GetDATA(), Pattern(0, 8192));
    // The rest of request is the last reply, so a caller can see whether the unit knows SAVE.
    EXPECT_TRUE(cmd.HasValue("SAVE"));
    EXPECT_EQ(cmd.request.at("STATUS"), "0002:0000");
}

struct ReadCase {
    const char* label;
    std::uint32_t chunkSize;
    std::size_t cut;  // most bytes the unit gives per reply
    std::vector<std::string> offsets;
    // Sum of the bytes in all replies. It can pass 8192, as the last request is not shortened to
    // the bytes still lacking.
    std::size_t total;
};

class ReadChunks : public ::testing::TestWithParam<ReadCase> {};

// The next offset is the number of bytes received so far, not a multiple of chunkSize. With a
// chunk of 4096 and replies of 3000 the second request asks for 3000; asking for 4096 would leave
// a hole of 1096 bytes.
TEST_P(ReadChunks, AsksFromWhereTheLastReplyEnded) {
    const ReadCase& c = GetParam();
    CmdRSETF cmd;
    cmd.chunkSize = c.chunkSize;
    const auto run = cmdtest::Drive(cmd, Area(c.cut));
    ASSERT_EQ(run.failedAt, 0);
    EXPECT_EQ(Offsets(run), c.offsets);
    EXPECT_EQ(cmd.GetDATA(), Pattern(0, c.total));
}

// Traces the end condition around 8192. Two chunks of 4096 reach it exactly and stop. With 3000,
// 6000 bytes are still too few, so a third full chunk is asked for and the result is 9000 bytes,
// none of them trimmed.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadChunks,
    ::testing::Values(ReadCase{"DefaultChunk", 4096, SIZE_MAX, {"0", "4096"}, 8192},
                      ReadCase{"WholeAreaAtOnce", 8192, SIZE_MAX, {"0"}, 8192},
                      ReadCase{"LastChunkRunsPast", 3000, SIZE_MAX, {"0", "3000", "6000"}, 9000},
                      // A unit that gives less than asked is asked on from where it stopped.
                      ReadCase{"ShortReplies", 4096, 3000, {"0", "3000", "6000"}, 9000}),
    cmdtest::LabelOf<ReadCase>);

TEST(ReadSettingsArea, AReplyThatAddsNothingEndsTheRead) {
    // Asking again for the same offset would bring nothing new: without this the read would
    // repeat until the executor's deadline.
    for (const bool withDataKey : {true, false}) {
        SCOPED_TRACE(withDataKey);
        CmdRSETF cmd;
        cmd.chunkSize = 2048;
        const auto run = cmdtest::Drive(cmd, [withDataKey](const SentRequest& sent, std::size_t n) {
            // n counts exchanges from 0: the first two bring 2048 bytes each, the third brings
            // nothing.
            if (n < 2) {
                return Area()(sent, n);
            }
            // An empty DATA and a reply without DATA must end the read in the same way.
            return withDataKey ? Reply("RSETF", Status(2, 0), {{"DATA", ""}})
                               : Reply("RSETF", Status(2, 0));
        });
        // Running out of data is a normal end, not a failure, and the bytes gathered so far are
        // kept.
        ASSERT_EQ(run.failedAt, 0);
        // 4096 is the request that brought nothing; it is not repeated.
        EXPECT_EQ(Offsets(run), (std::vector<std::string>{"0", "2048", "4096"}));
        EXPECT_EQ(cmd.NeedsPoll(), 0);
        EXPECT_EQ(cmd.GetPollInterval(), 0);
        EXPECT_EQ(cmd.GetDATA(), Pattern(0, 4096));
    }
}

TEST(ReadSettingsArea, AnEmptyFirstReplyEndsAfterOneExchange) {
    CmdRSETF cmd;
    const auto run = cmdtest::Drive(cmd, [](const SentRequest&, std::size_t) {
        return Reply("RSETF", Status(2, 0), {{"DATA", ""}});
    });
    ASSERT_EQ(run.failedAt, 0);
    EXPECT_EQ(run.sent.size(), 1u);
    EXPECT_TRUE(cmd.GetDATA().empty());
    // GetDATA is empty both for an empty value and for a missing key. HasValue is what tells the
    // two apart.
    EXPECT_TRUE(cmd.HasValue("DATA"));
}

// Any detail but 0 refuses a chunk: the data and the request read so far are kept, and
// the reply's bytes are not added.
TEST(ReadSettingsArea, OnlyDetailZeroAcceptsAChunk) {
    struct Case {
        std::uint16_t detail;
        bool accepted;
    };
    for (const Case c : {Case{0, true}, Case{1, false}, Case{7, false}, Case{9999, false}}) {
        SCOPED_TRACE(c.detail);
        CmdRSETF cmd;
        cmd.chunkSize = 2048;
        const auto run = cmdtest::Drive(cmd, [&c](const SentRequest& sent, std::size_t n) {
            if (n == 0) {
                return Area()(sent, n);
            }
            if (n == 1) {
                return Reply("RSETF", Status(2, c.detail), {{"DATA", std::string(2048, 'x')}});
            }
            return Reply("RSETF", Status(2, 0), {{"DATA", ""}});
        });
        Bytes expected = Pattern(0, 2048);
        if (c.accepted) {
            expected.insert(expected.end(), 2048, static_cast<std::uint8_t>('x'));
            EXPECT_EQ(run.failedAt, 0);
        } else {
            EXPECT_EQ(run.failedAt, 10);
            EXPECT_EQ(run.failure, 4);
            EXPECT_EQ(run.sent.size(), 2u);
        }
        EXPECT_EQ(cmd.data, expected);
        EXPECT_EQ(cmd.request.at("DATA"), Text(expected));
    }
}

TEST(ReadSettingsArea, PrepareStartsAgainFromOffsetZero) {
    CmdRSETF cmd;
    // Stands for bytes left by an earlier run. If Prepare kept them, the next request would ask
    // for offset 5000.
    cmd.data = Pattern(0, 5000);
    ASSERT_EQ(cmd.Prepare(), 0);
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(3, frame), 0);
    EXPECT_EQ(cmdtest::Decode(frame).entries.at("OFFSET"), "0");
}

TEST(ReadSettingsArea, ChunkSizeZeroIsRefusedBeforeSending) {
    CmdRSETF cmd;
    cmd.chunkSize = 0;
    // Starts non-empty, so the empty frame below proves that BuildRequest cleared it. Prepare is
    // left out on purpose: BuildRequest has to make the check itself, since a chunk of 0 bytes
    // would never move the offset.
    Bytes frame{1};
    EXPECT_EQ(cmd.BuildRequest(3, frame), kChunkSizeZero);
    EXPECT_TRUE(frame.empty());
}

// A command that has not run has no DATA entry; GetDATA must cope with that and give empty bytes.
TEST(ReadSettingsArea, GetDataIsEmptyWithoutDataKey) {
    CmdRSETF cmd;
    EXPECT_TRUE(cmd.GetDATA().empty());
}

// ------------------------------------------------------------------------ writing

struct Chunk {
    std::string key;    // "SAVE" or "OFFSET"
    // Decimal text. For OFFSET it is the position of the chunk; for SAVE it is 0 before the data
    // and the total length after it.
    std::string value;  // its value
    std::size_t from;   // DATA: bytes [from, from + count) of data; unused for SAVE
    std::size_t count;
};

struct WriteCase {
    const char* label;
    std::size_t length;
    std::uint32_t chunkSize;
    bool withSave;
    // Every request expected from the run, the SAVE ones included, in sending order.
    std::vector<Chunk> chunks;
};

class WriteChunks : public ::testing::TestWithParam<WriteCase> {};

TEST_P(WriteChunks, UnitSeesSaveChunksSaveInOrder) {
    const WriteCase& c = GetParam();
    CmdWSETF cmd;
    cmd.data = Pattern(0, c.length);
    cmd.chunkSize = c.chunkSize;
    cmd.withSave = c.withSave;

    const auto run = cmdtest::Drive(
        cmd, [](const SentRequest&, std::size_t) { return Reply("WSETF", Status(2, 0)); });

    ASSERT_EQ(run.failedAt, 0);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(run.sent.size(), c.chunks.size());
    for (std::size_t i = 0; i < c.chunks.size(); ++i) {
        SCOPED_TRACE(i);
        const Chunk& chunk = c.chunks[i];
        // The whole map is compared, so an additional key fails too: a SAVE request holds SAVE and
        // nothing else, a chunk holds OFFSET and DATA.
        ParamMap expected{{chunk.key, chunk.value}};
        if (chunk.key == "OFFSET") {
            expected.emplace("DATA", Text(Pattern(chunk.from, chunk.count)));
        }
        EXPECT_EQ(run.sent[i].name, "WSETF");
        EXPECT_EQ(run.sent[i].entries, expected);
    }
    // One wait of 1 between neighbouring requests: four requests give {1, 1, 1}. Each case lists
    // at least one request, so the subtraction cannot wrap.
    EXPECT_EQ(run.waits, std::vector<std::uint32_t>(c.chunks.size() - 1, 1));
    // sent counts bytes of data; the SAVE requests do not add to it.
    EXPECT_EQ(cmd.sent, c.length);
    EXPECT_EQ(cmd.NeedsPoll(), 0);
}

// With 1000 bytes in chunks of 512, the second chunk carries the remaining 488, and the closing
// SAVE names 1000. A length that divides evenly (1024 by 512) gets no empty chunk at the end. With
// no data at all there is still one exchange, at offset 0 with an empty DATA.
INSTANTIATE_TEST_SUITE_P(
    Cases, WriteChunks,
    ::testing::Values(WriteCase{"WithSave",
                                1000,
                                512,
                                true,
                                {{"SAVE", "0", 0, 0},
                                 {"OFFSET", "0", 0, 512},
                                 {"OFFSET", "512", 512, 488},
                                 {"SAVE", "1000", 0, 0}}},
                      WriteCase{"WithoutSave",
                                1000,
                                512,
                                false,
                                {{"OFFSET", "0", 0, 512}, {"OFFSET", "512", 512, 488}}},
                      WriteCase{"ExactChunks",
                                1024,
                                512,
                                false,
                                {{"OFFSET", "0", 0, 512}, {"OFFSET", "512", 512, 512}}},
                      WriteCase{"ChunkEqualsLength", 1000, 1000, false, {{"OFFSET", "0", 0, 1000}}},
                      WriteCase{"ChunkAboveLength", 1000, 4096, false, {{"OFFSET", "0", 0, 1000}}},
                      WriteCase{
                          "OneExchangeFramedBySave",
                          1000,
                          2048,
                          true,
                          {{"SAVE", "0", 0, 0}, {"OFFSET", "0", 0, 1000}, {"SAVE", "1000", 0, 0}}},
                      WriteCase{"NothingToWrite", 0, 2048, false, {{"OFFSET", "0", 0, 0}}},
                      WriteCase{"RegistrationTableIn512",
                                8192,
                                512,
                                false,
                                {{"OFFSET", "0", 0, 512},
                                 {"OFFSET", "512", 512, 512},
                                 {"OFFSET", "1024", 1024, 512},
                                 {"OFFSET", "1536", 1536, 512},
                                 {"OFFSET", "2048", 2048, 512},
                                 {"OFFSET", "2560", 2560, 512},
                                 {"OFFSET", "3072", 3072, 512},
                                 {"OFFSET", "3584", 3584, 512},
                                 {"OFFSET", "4096", 4096, 512},
                                 {"OFFSET", "4608", 4608, 512},
                                 {"OFFSET", "5120", 5120, 512},
                                 {"OFFSET", "5632", 5632, 512},
                                 {"OFFSET", "6144", 6144, 512},
                                 {"OFFSET", "6656", 6656, 512},
                                 {"OFFSET", "7168", 7168, 512},
                                 {"OFFSET", "7680", 7680, 512}}}),
    cmdtest::LabelOf<WriteCase>);

TEST(WriteSettingsArea, ARerunStartsAgainWithSaveZero) {
    // The unit may ask for the SAVE framing (20006); the caller then runs the same command
    // again with withSave set.
    CmdWSETF cmd;
    cmd.data = Pattern(0, 1000);
    cmd.chunkSize = 512;
    const auto unit = [](const SentRequest&, std::size_t) { return Reply("WSETF", Status(2, 0)); };
    // The first run leaves sent at 1000. Without a reset the second run would find nothing left to
    // write.
    ASSERT_EQ(cmdtest::Drive(cmd, unit).sent.size(), 2u);

    cmd.withSave = true;
    const auto again = cmdtest::Drive(cmd, unit);
    // SAVE 0, the chunks at 0 and 512, then SAVE 1000.
    ASSERT_EQ(again.sent.size(), 4u);
    EXPECT_EQ(again.sent[0].entries, (ParamMap{{"SAVE", "0"}}));
    EXPECT_EQ(again.sent[1].entries.at("OFFSET"), "0");
    EXPECT_EQ(again.sent[3].entries, (ParamMap{{"SAVE", "1000"}}));
}

TEST(WriteSettingsArea, ARefusedChunkStopsTheTransfer) {
    CmdWSETF cmd;
    cmd.data = Pattern(0, 1000);
    cmd.chunkSize = 512;
    cmd.withSave = true;
    const auto run = cmdtest::Drive(cmd, [](const SentRequest&, std::size_t n) {
        // Request 0 is SAVE 0, so request 1 is the first chunk of data.
        return Reply("WSETF", Status(2, n == 1 ? 3 : 0));
    });
    EXPECT_EQ(run.failedAt, 10);
    EXPECT_EQ(run.failure, 4);
    // Neither the second chunk nor the closing SAVE follows a refusal.
    EXPECT_EQ(run.sent.size(), 2u);
}

TEST(WriteSettingsArea, ChunksThatCannotAdvanceOrFitAreRefusedBeforeAnythingIsSent) {
    struct Case {
        const char* label;
        std::size_t length;
        std::uint32_t chunkSize;
        int prepare;
    };
    for (const Case c :
         {Case{"ChunkSizeZero", 1000, 0, kChunkSizeZero},
          Case{"OneChunkBeyondTheFrame", 70000, 70000, kRequestTooLong},
          Case{"AllAtOnceBeyondTheFrame", 70000, 100000, kRequestTooLong},
          // The fit allows for an offset of ten digits, the longest a 32-bit offset has:
          // "WSETF:" "DATA=" 2-byte length, chunk, "OFFSET=" 2-byte length, 10 digits
          // leaves 65535 - 32 = 65503 bytes for the chunk.
          Case{"LargestChunkThatFits", 70000, 65503, 0},
          Case{"OneByteMoreThanFits", 70000, 65504, kRequestTooLong},
          Case{"WholeAreaAtTheLimit", 65503, 70000, 0},
          Case{"WholeAreaOneByteOver", 65504, 70000, kRequestTooLong},
          Case{"ManyChunks", 70000, 2048, 0}, Case{"ChunkSizeZeroWithNothingToWrite", 0, 0, 0}}) {
        SCOPED_TRACE(c.label);
        CmdWSETF cmd;
        cmd.data = Pattern(0, c.length);
        cmd.chunkSize = c.chunkSize;
        cmd.withSave = true;
        EXPECT_EQ(cmd.Prepare(), c.prepare);
        Bytes frame{1};
        EXPECT_EQ(cmd.BuildRequest(3, frame), c.prepare);
        EXPECT_EQ(frame.empty(), c.prepare != 0);
        EXPECT_EQ(cmd.saveStarted, c.prepare == 0);
    }
}

TEST(WriteSettingsArea, NeverReadsPastDataWhenSentWasMovedBeyondIt) {
    CmdWSETF cmd;
    cmd.data = Pattern(0, 1000);
    cmd.chunkSize = 512;
    ASSERT_EQ(cmd.Prepare(), 0);
    // sent is a public field, so a caller can move it anywhere. BuildRequest pulls it back to the
    // data length of 1000 and sends an empty chunk from there instead of copying from beyond the
    // data.
    cmd.sent = 5000;
    Bytes frame;
    ASSERT_EQ(cmd.BuildRequest(7, frame), 0);
    EXPECT_EQ(cmdtest::Decode(frame).entries, (ParamMap{{"DATA", ""}, {"OFFSET", "1000"}}));
    EXPECT_EQ(cmd.sent, 1000u);
    EXPECT_EQ(cmd.NeedsPoll(), 0);
}

}  // namespace
}  // namespace vonnet
