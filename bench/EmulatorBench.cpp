// Round trips through the emulator: one exchange as the executor makes it (clear both ways,
// send, receive) through libvonnet-emu-comm.so and the daemon's socket, and a whole 8 KB
// settings-area read. The daemon runs on a thread of the benchmark, on a socket in a fresh
// private folder; the library is loaded by its full path as the program loads it.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "core/protocol/CmdExecuter.h"
#include "core/protocol/CmdSETF.h"
#include "core/protocol/CmdUINF.h"
#include "core/protocol/CommLibrarySettings.h"
#include "emulator/client/ControlClient.h"
#include "emulator/daemon/Server.h"
#include "emulator/posix/SocketPath.h"

namespace {

using namespace vonnet;

// The daemon, its unit and the loaded library, shared by every benchmark of the run.
class Bench {
  public:
    static Bench& Get() {
        static Bench bench;
        return bench;
    }

    bool ready() const { return library_ != nullptr && serial_ != 0; }
    CommLibrary& library() { return *library_; }
    std::uint32_t serial() const { return serial_; }

    ~Bench() {
        library_.reset();
        if (server_) {
            server_->Stop();
            thread_.join();
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    Bench() {
        char pattern[] = "/tmp/vonnet-emu-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        emu::ServerOptions options;
        options.socketPath = folder_ + "/socket";
        std::string error;
        server_ = emu::Server::Create(options, log_, error);
        if (!server_) {
            std::cerr << "emulator bench: " << error << '\n';
            return;
        }
        thread_ = std::thread([server = server_.get()] { server->Run(); });
        ::setenv(emu::posix::kSocketEnvironment, options.socketPath.c_str(), 1);
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        emu::ControlClient control(options.socketPath);
        if (!control.Plug("LX-900AW", std::nullopt, {}, serial_).ok()) {
            serial_ = 0;
        }
    }

    std::string folder_;
    std::ostringstream log_;
    std::unique_ptr<emu::Server> server_;
    std::thread thread_;
    std::unique_ptr<CommLibrary> library_;
    std::uint32_t serial_ = 0;
};

// The library's calls of one exchange, on a WUINF request.
void BM_ExchangeThroughLibrary(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.ready()) {
        state.SkipWithError("the emulator could not be started");
        return;
    }
    CommLibrary& library = bench.library();
    CmdWUINF command;
    command.SetNAME("BENCH");
    Bytes frame;
    command.BuildRequest(3, frame);
    Bytes reply(kReceiveBufferSize);
    library.OpenUSBComm(bench.serial());
    for (auto _ : state) {
        library.ClearCommBuf(bench.serial(), 1);
        library.ClearCommBuf(bench.serial(), 0);
        if (library.SendComm(bench.serial(), frame) != 0 ||
            library.RecvComm(bench.serial(), reply, 5) <= 0) {
            state.SkipWithError("the exchange failed");
            break;
        }
        benchmark::DoNotOptimize(reply.data());
    }
    library.CloseComm(bench.serial());
}
BENCHMARK(BM_ExchangeThroughLibrary)->Unit(benchmark::kMicrosecond);

// The same exchange run by the executor: frame built, sent, received and decoded.
void BM_ExecutorWuinf(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.ready()) {
        state.SkipWithError("the emulator could not be started");
        return;
    }
    CmdExecuter executer(bench.library());
    executer.Open(bench.serial());
    for (auto _ : state) {
        // A completed run leaves the reply's entries in the command, so each run gets a
        // fresh one, as each step of a copy does.
        auto command = std::make_shared<CmdWUINF>();
        command->SetNAME("BENCH");
        executer.Run(command);
        if (command->resultCode() != 20000) {
            state.SkipWithError(("WUINF failed: " + std::to_string(command->resultCode())).c_str());
            break;
        }
    }
}
BENCHMARK(BM_ExecutorWuinf)->Unit(benchmark::kMicrosecond);

// A whole read of the 8192-byte settings area in chunks of the given size. The command waits
// 10 ms before each repeated exchange, so the time is mostly those waits,
// (8192 / chunk - 1) × 10 ms; the counter "transfer_us" is the rest per read (the sleeps'
// own overshoot included).
void BM_ReadSettingsArea(benchmark::State& state) {
    Bench& bench = Bench::Get();
    if (!bench.ready()) {
        state.SkipWithError("the emulator could not be started");
        return;
    }
    const auto chunk = static_cast<std::uint32_t>(state.range(0));
    CmdExecuter executer(bench.library());
    executer.Open(bench.serial());
    const double waitsUs = (8192.0 / chunk - 1) * 10000.0;
    double transferUs = 0;
    for (auto _ : state) {
        auto read = std::make_shared<CmdRSETF>();
        read->chunkSize = chunk;
        const auto start = std::chrono::steady_clock::now();
        executer.Run(read);
        transferUs +=
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count() -
            waitsUs;
        if (read->resultCode() != 20000 || read->GetDATA().size() != kSettingsAreaReadBytes) {
            state.SkipWithError("RSETF failed");
            break;
        }
    }
    state.counters["transfer_us"] =
        benchmark::Counter(transferUs, benchmark::Counter::kAvgIterations);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * 8192);
}
BENCHMARK(BM_ReadSettingsArea)->Arg(4096)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
