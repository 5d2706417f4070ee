// The whole copy of the LX-900AW sample into an LX-900AW, as Start runs it after the wait:
// the controller, the recovery sequence, the factories, the executor and the frames.
//
// - BM_CopyAwDirect: the emulated unit called in-process, without socket or daemon: the
//   program's own work plus the unit's.
// - BM_CopyAwThroughEmulator/D: through libvonnet-emu-comm.so and the daemon (on a thread
//   of the benchmark, on a socket of its own), every reply delayed by D ms with the
//   emulator's delay fault.
// - BM_SeriesAwThroughEmulator/20: a series of three units through the daemon, every reply
//   delayed by 20 ms: the program's own time per unit beside its exchanges'.
// Counters per copy (besides "ratio", the wall time over exchanges × D): "exchanges" (frames sent),
// "own_ms" (the copy's time less the injected delays: program, library and daemon) and "delay_ms"
// (exchanges × D, the time a unit answering in D ms adds), so the program's share beside the
// exchange time can be read off.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/app/CopyFlow.h"
#include "core/app/CopySeries.h"
#include "core/app/HistoryLoading.h"
#include "core/history/SettingsHistory.h"
#include "core/protocol/CommLibrarySettings.h"
#include "emulator/client/ControlClient.h"
#include "emulator/daemon/Server.h"
#include "emulator/posix/SocketPath.h"
#include "emulator/unit/EmulatedUnit.h"

namespace {

using namespace vonnet;

// Counts the frames sent through another library.
class CountingLibrary final : public CommLibrary {
  public:
    explicit CountingLibrary(CommLibrary& inner) : inner_(inner) {}

    std::uint64_t sends() const { return sends_; }

    std::int32_t GetConnectNum(UnitSelector family) override {
        return inner_.GetConnectNum(family);
    }
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override {
        return inner_.GetSerial(serials, family);
    }
    std::int32_t OpenUSBComm(std::uint32_t serial) override { return inner_.OpenUSBComm(serial); }
    std::int32_t CloseComm(std::uint32_t serial) override { return inner_.CloseComm(serial); }
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override {
        return inner_.ClearCommBuf(serial, direction);
    }
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override {
        ++sends_;
        return inner_.SendComm(serial, frame);
    }
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override {
        return inner_.RecvComm(serial, buffer, timeout);
    }

  private:
    CommLibrary& inner_;
    std::uint64_t sends_ = 0;
};

// One emulated unit reached by plain calls, as the daemon reaches it, without the socket.
class DirectUnitLibrary final : public CommLibrary {
  public:
    explicit DirectUnitLibrary(emu::EmulatedUnit& unit) : unit_(unit) {}

    std::int32_t GetConnectNum(UnitSelector /*family*/) override { return 1; }
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector /*family*/) override {
        if (serials.empty()) {
            return 0;
        }
        serials[0] = unit_.serial();
        return 1;
    }
    std::int32_t OpenUSBComm(std::uint32_t /*serial*/) override { return unit_.Open(); }
    std::int32_t CloseComm(std::uint32_t /*serial*/) override {
        unit_.Close();
        return 0;
    }
    std::int32_t ClearCommBuf(std::uint32_t /*serial*/, std::int32_t direction) override {
        unit_.ClearBuffers(direction);
        return 0;
    }
    std::int32_t SendComm(std::uint32_t /*serial*/, ByteView frame) override {
        return unit_.Send(frame);
    }
    std::int32_t RecvComm(std::uint32_t /*serial*/, std::span<std::uint8_t> buffer,
                          std::int32_t /*timeout*/) override {
        Bytes reply;
        const std::int32_t length = unit_.Receive(reply);
        if (length < 0) {
            return length;
        }
        if (reply.size() > buffer.size()) {
            return kCommReceivedSizeInvalid;
        }
        std::copy(reply.begin(), reply.end(), buffer.begin());
        return length;
    }

  private:
    emu::EmulatedUnit& unit_;
};

// Start after the wait: the unit is the one given, and the answer is yes.
class BenchCopyUi final : public CopyUi {
  public:
    explicit BenchCopyUi(std::uint32_t unit) : unit_(unit) {}
    bool IsEnabled(CopyControl /*control*/) override { return true; }
    void SetEnabled(CopyControl /*control*/, bool /*enabled*/) override {}
    std::string Caption() override { return "Vonnet"; }
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return unit_; }
    bool Confirm(const std::string& /*text*/, const std::string& /*caption*/) override {
        return true;
    }
    void ShowMessage(const std::string& text, const std::string& /*caption*/,
                     MessageStyle /*style*/) override {
        last = text;
    }
    std::string last;

  private:
    std::uint32_t unit_;
};

const SettingsHistory* AwHistory() {
    static const auto history = [] {
        auto loaded = std::make_unique<SettingsHistory>();
        const std::string path = std::string(VONNET_SOURCE_DIR) + "/samples/LX-900AW.dat";
        if (const auto failure = LoadHistoryForUser(*loaded, path)) {
            std::cerr << "copy bench: " << *failure << '\n';
            loaded.reset();
        }
        return loaded;
    }();
    return history.get();
}

// Runs the copies of one benchmark and sets its counters.
void RunCopies(benchmark::State& state, CommLibrary& library, std::uint32_t serial,
               double delayMs) {
    const SettingsHistory* history = AwHistory();
    if (history == nullptr) {
        state.SkipWithError("the sample history does not load");
        return;
    }
    CountingLibrary counting(library);
    BenchCopyUi ui(serial);
    double totalMs = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CopyFlow flow(ui, counting);
        const CopyOutcome outcome = flow.StartCopy(*history);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        if (outcome != CopyOutcome::Copied) {
            state.SkipWithError(("the copy failed: " + ui.last).c_str());
            return;
        }
    }
    const double copies = static_cast<double>(state.iterations());
    const double exchanges = static_cast<double>(counting.sends()) / copies;
    state.counters["exchanges"] = exchanges;
    state.counters["delay_ms"] = exchanges * delayMs;
    state.counters["own_ms"] = totalMs / copies - exchanges * delayMs;
    // The copy's wall time over the time its exchanges take at the delay.
    state.counters["ratio"] = delayMs > 0 ? totalMs / copies / (exchanges * delayMs) : 0;
}

void BM_CopyAwDirect(benchmark::State& state) {
    constexpr std::uint32_t kSerial = 0x00A00001;
    emu::EmulatedUnit unit(emu::Model::LX900AW, kSerial, emu::UnitOptions{});
    DirectUnitLibrary library(unit);
    RunCopies(state, library, kSerial, 0);
}
BENCHMARK(BM_CopyAwDirect)->Unit(benchmark::kMillisecond);

// The daemon, its unit and the loaded library, shared by the runs.
class Emulator {
  public:
    static Emulator& Get() {
        static Emulator emulator;
        return emulator;
    }

    bool ready() const { return library_ != nullptr && serial_ != 0; }
    CommLibrary& library() { return *library_; }
    std::uint32_t serial() const { return serial_; }

    bool SetDelay(int milliseconds) {
        emu::ControlClient control(socket_);
        return control.Fault(serial_, {"delay", std::to_string(milliseconds)}).ok();
    }

    // More units beside the first, each answering after the delay; their serials.
    std::vector<std::uint32_t> PlugUnits(int count, int delayMs) {
        emu::ControlClient control(socket_);
        std::vector<std::uint32_t> serials;
        for (int i = 0; i < count; ++i) {
            std::uint32_t serial = 0;
            if (!control.Plug("LX-900AW", std::nullopt, {}, serial).ok() ||
                !control.Fault(serial, {"delay", std::to_string(delayMs)}).ok()) {
                return {};
            }
            serials.push_back(serial);
        }
        return serials;
    }
    void Unplug(const std::vector<std::uint32_t>& serials) {
        emu::ControlClient control(socket_);
        for (const std::uint32_t serial : serials) {
            control.Unplug(serial);
        }
    }

    ~Emulator() {
        library_.reset();
        if (server_) {
            server_->Stop();
            thread_.join();
        }
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

  private:
    Emulator() {
        char pattern[] = "/tmp/vonnet-copy-bench-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        socket_ = folder_ + "/socket";
        emu::ServerOptions options;
        options.socketPath = socket_;
        std::string error;
        server_ = emu::Server::Create(options, log_, error);
        if (!server_) {
            std::cerr << "copy bench: " << error << '\n';
            return;
        }
        thread_ = std::thread([server = server_.get()] { server->Run(); });
        ::setenv(emu::posix::kSocketEnvironment, socket_.c_str(), 1);
        library_ = LoadCommLibrary(VONNET_EMU_COMM_LIBRARY);
        emu::ControlClient control(socket_);
        if (!control.Plug("LX-900AW", std::nullopt, {}, serial_).ok()) {
            serial_ = 0;
        }
    }

    std::string folder_;
    std::string socket_;
    std::ostringstream log_;
    std::unique_ptr<emu::Server> server_;
    std::thread thread_;
    std::unique_ptr<CommLibrary> library_;
    std::uint32_t serial_ = 0;
};

void BM_CopyAwThroughEmulator(benchmark::State& state) {
    Emulator& emulator = Emulator::Get();
    const auto delayMs = static_cast<int>(state.range(0));
    if (!emulator.ready() || !emulator.SetDelay(delayMs)) {
        state.SkipWithError("the emulator could not be started");
        return;
    }
    RunCopies(state, emulator.library(), emulator.serial(), delayMs);
}
BENCHMARK(BM_CopyAwThroughEmulator)
    ->Arg(0)
    ->Arg(5)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A series at the bench, the units plugged already: everything the program does per unit
// (the listing, the checks, the copy, the read-back, the record) beside the time the unit's
// replies take.
class BenchSeriesUi final : public SeriesUi {
  public:
    bool IsEnabled(CopyControl /*control*/) override { return true; }
    void SetEnabled(CopyControl /*control*/, bool /*enabled*/) override {}
    std::string Caption() override { return "Vonnet"; }
    std::uint32_t WaitForUnit(const std::string& /*caption*/) override { return 0; }
    bool Confirm(const std::string& /*text*/, const std::string& /*caption*/) override {
        return true;
    }
    void ShowMessage(const std::string& text, const std::string& /*caption*/,
                     MessageStyle /*style*/) override {
        last = text;
    }
    bool ConfirmSeries(const std::string& /*text*/, const std::string& /*caption*/) override {
        return true;
    }
    void SeriesNotice(const std::string& /*text*/) override {}
    std::string last;
};

// Counters per unit: "exchanges", "delay_ms" (exchanges × D), "own_ms" (the unit's time less
// that) and "own_share" (own_ms / delay_ms: the program's time as a share of the exchanges').
void BM_SeriesAwThroughEmulator(benchmark::State& state) {
    Emulator& emulator = Emulator::Get();
    const auto delayMs = static_cast<int>(state.range(0));
    const SettingsHistory* history = AwHistory();
    if (!emulator.ready() || history == nullptr) {
        state.SkipWithError("the emulator could not be started");
        return;
    }
    // The first unit stays out of the series.
    emulator.SetDelay(0);
    constexpr int kUnits = 3;
    CountingLibrary counting(emulator.library());
    BenchSeriesUi ui;
    double totalMs = 0;
    std::size_t units = 0;
    for (auto _ : state) {
        state.PauseTiming();
        emulator.Unplug({emulator.serial()});
        const std::vector<std::uint32_t> serials = emulator.PlugUnits(kUnits, delayMs);
        state.ResumeTiming();
        SeriesOptions options;
        options.count = kUnits;
        options.assumeYes = true;
        const auto start = std::chrono::steady_clock::now();
        const SeriesSummary summary =
            CopySeries(ui, counting, SystemClock(), std::move(options)).Run(*history);
        totalMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        state.PauseTiming();
        emulator.Unplug(serials);
        state.ResumeTiming();
        if (summary.Count(SeriesResult::Verified) != kUnits) {
            state.SkipWithError(("the series did not verify every unit: " + ui.last).c_str());
            return;
        }
        units += kUnits;
    }
    const double perUnit = static_cast<double>(units);
    const double exchanges = static_cast<double>(counting.sends()) / perUnit;
    const double delay = exchanges * delayMs;
    const double own = totalMs / perUnit - delay;
    state.counters["exchanges"] = exchanges;
    state.counters["delay_ms"] = delay;
    state.counters["own_ms"] = own;
    state.counters["own_share"] = delay > 0 ? own / delay : 0;
}
BENCHMARK(BM_SeriesAwThroughEmulator)
    ->Arg(20)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
