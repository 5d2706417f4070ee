// Encoding and decoding of a 2048-byte settings-area chunk, the largest frame of a copy, in
// both directions: the WSETF request and the RSETF-style reply taken by CmdBase.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/protocol/CmdBase.h"
#include "core/protocol/Frame.h"

namespace {

// Times the frame encoding and decoding in memory, with no communication library or unit involved.
// The entries or frames are built before each timed loop, so the loops measure only the
// conversion. Both decoding benchmarks take their input from EncodeFrame and stop with an error if
// it is not accepted. Throughput counts the bytes of the whole encoded frame, not the 2048 data
// bytes.
constexpr std::size_t kChunk = 2048;

std::string ChunkData() {
    std::string data(kChunk, '\0');
    for (std::size_t i = 0; i < data.size(); ++i) {
        // As 37 is odd, each run of 256 bytes holds every value from 0 to 255 once, zero included:
        // 11, 48, 85 and so on, with i = 7 wrapping from 270 to 14.
        data[i] = static_cast<char>((i * 37 + 11) & 0xFF);
    }
    return data;
}

vonnet::ParamMap WsetfEntries() {
    return {{"OFFSET", "2048"}, {"DATA", ChunkData()}};
}

// A reply as the unit sends it, status and the chunk of data.
vonnet::Bytes ReplyFrame() {
    return vonnet::EncodeFrame("RSETF", {{"STATUS", "0002 0000"}, {"DATA", ChunkData()}});
}

void BM_EncodeWsetf(benchmark::State& state) {
    const vonnet::ParamMap entries = WsetfEntries();
    std::size_t bytes = 0;
    for (auto _ : state) {
        vonnet::Bytes frame = vonnet::EncodeFrame("WSETF", entries);
        bytes += frame.size();
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_EncodeWsetf);

void BM_DecodeWsetf(benchmark::State& state) {
    const vonnet::Bytes frame = vonnet::EncodeFrame("WSETF", WsetfEntries());
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Fresh objects in each pass, so their allocation is timed too.
        vonnet::Bytes payload;
        vonnet::DecodedPayload decoded;
        if (vonnet::ExtractPayload(frame, payload) != 0 ||
            vonnet::DecodePayload(payload, decoded) != 0) {
            state.SkipWithError("the WSETF frame did not decode");
            break;
        }
        bytes += frame.size();
        benchmark::DoNotOptimize(decoded.entries.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DecodeWsetf);

void BM_ParseReply(benchmark::State& state) {
    const vonnet::Bytes reply = ReplyFrame();
    vonnet::CmdBase cmd(0, "RSETF");
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The status text "0002 0000" must come out as the number 20000.
        if (cmd.ParseResponse(4, reply) != 0 || cmd.resultCode() != 20000) {
            state.SkipWithError("the reply did not decode");
            break;
        }
        bytes += reply.size();
        benchmark::DoNotOptimize(cmd.response.size());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_ParseReply);

}  // namespace

BENCHMARK_MAIN();
