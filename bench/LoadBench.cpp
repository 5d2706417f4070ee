// Loading a plain history from its bytes beside libxml2's own streaming read of the same bytes,
// side by side in one run, so that the reader's cost over the parser's shows as one ratio:
// the LX-900AW sample and LX-900DC histories of 1000 and 10000 remote units over all twelve
// remote models (groups of 250), and the last of these cut short inside its closing tags, so
// that reading ends in a syntax error after the whole table.
//
// Each iteration times, on the same bytes:
// - "ours_us": SettingsHistory::TryLoadBytes, the whole load (the XML read into the tree, the
//   sections, the registration table decoded from its Base64);
// - "xml_us": XmlLiteHelper::ReadBytes alone, the XML read into the tree;
// - "libxml2_us": xmlReaderForMemory and xmlTextReaderRead to the end, nothing kept (no
//   network, no entities, the same Shift_JIS decoder, whose alias the reader installs).
// "ratio" is ours_us / libxml2_us and "xml_ratio" xml_us / libxml2_us; after the run a line
// "ours/libxml2 ratio: X.XX" is printed per history.
#include <benchmark/benchmark.h>
#include <libxml/xmlreader.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>

#include "core/history/SettingsHistory.h"
#include "core/history/XmlLiteHelper.h"
#include "core/history/XmlNode.h"
#include "tests/support/LargeHistory.h"

namespace {

namespace lh = vonnet::test::large_history;
using Clock = std::chrono::steady_clock;

std::string ReadSample(const std::string& name) {
    std::ifstream in(std::string(VONNET_SOURCE_DIR) + "/samples/" + name, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read samples/" + name);
    }
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An LX-900DC history file whose table holds `remotes` remote units (a multiple of 250) of
// every remote model in turn.
std::string LargeHistoryFile(std::size_t remotes) {
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    vonnet::test::FillTable(history, remotes / lh::kRemotesPerGroup, lh::kRemotesPerGroup,
                            lh::kModels);
    return vonnet::test::HistoryFileText(history);
}

// The history that ends inside "</SETF>": every element before it whole.
constexpr std::int64_t kCutShort = -10000;

std::string CutShort(std::string file) {
    file.resize(file.size() - 15);
    return file;
}

const std::string& HistoryBytes(std::int64_t which) {
    static const std::map<std::int64_t, std::string> files = {
        {0, ReadSample("LX-900AW.dat")},
        {1000, LargeHistoryFile(1000)},
        {10000, LargeHistoryFile(10000)},
        {kCutShort, CutShort(LargeHistoryFile(10000))},
    };
    return files.at(which);
}

std::string HistoryLabel(std::int64_t which) {
    if (which == 0) {
        return "LX-900AW sample";
    }
    const std::string bytes = " (" + std::to_string(HistoryBytes(which).size()) + " bytes)";
    return which == kCutShort ? "large-10000 cut short" + bytes
                              : "large-" + std::to_string(which) + bytes;
}

double Micros(Clock::duration elapsed) {
    return std::chrono::duration<double, std::micro>(elapsed).count();
}

// A history cut short loads what came before the break, as any does.
void LoadOurs(const std::string& bytes) {
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    if (history.TryLoadBytes(vonnet::ByteView(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                              bytes.size())) != 0) {
        throw std::runtime_error("the history did not load");
    }
    benchmark::DoNotOptimize(history.Registration.groups().size());
}

void ReadXmlOurs(const std::string& bytes, bool whole) {
    vonnet::XmlLiteHelper reader;
    vonnet::XmlNode root;
    const vonnet::XmlStop expected = whole ? vonnet::XmlStop::None : vonnet::XmlStop::SyntaxError;
    if (reader.ReadBytes(bytes, root) != 0 || reader.readEnd().stop != expected) {
        throw std::runtime_error("the reader did not end the history as expected");
    }
    benchmark::DoNotOptimize(root.children().size());
}

// libxml2's read ends with -1 at an error, which is how a history cut short must end.
void ReadLibxml2(const std::string& bytes, bool whole) {
    xmlTextReaderPtr reader = xmlReaderForMemory(
        bytes.data(), static_cast<int>(bytes.size()), nullptr, nullptr,
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_HUGE);
    if (reader == nullptr) {
        throw std::runtime_error("libxml2 made no reader");
    }
    int result = 0;
    std::size_t nodes = 0;
    while ((result = xmlTextReaderRead(reader)) == 1) {
        ++nodes;
    }
    xmlFreeTextReader(reader);
    if (result != (whole ? 0 : -1)) {
        throw std::runtime_error("libxml2 did not end the history as expected");
    }
    benchmark::DoNotOptimize(nodes);
}

std::map<std::int64_t, double>& Ratios() {
    static std::map<std::int64_t, double> ratios;
    return ratios;
}

void BM_LoadVsLibxml2(benchmark::State& state) {
    const std::string& bytes = HistoryBytes(state.range(0));
    const bool whole = state.range(0) != kCutShort;
    // The first load installs the reader's Shift_JIS alias, which libxml2's read then uses too.
    LoadOurs(bytes);
    double ours = 0;
    double xml = 0;
    double libxml2 = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        LoadOurs(bytes);
        auto stop = Clock::now();
        ours += Micros(stop - start);
        start = Clock::now();
        ReadXmlOurs(bytes, whole);
        stop = Clock::now();
        xml += Micros(stop - start);
        start = Clock::now();
        ReadLibxml2(bytes, whole);
        stop = Clock::now();
        libxml2 += Micros(stop - start);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["ours_us"] = ours / runs;
    state.counters["xml_us"] = xml / runs;
    state.counters["libxml2_us"] = libxml2 / runs;
    state.counters["ratio"] = ours / libxml2;
    state.counters["xml_ratio"] = xml / libxml2;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetLabel(HistoryLabel(state.range(0)));
    Ratios()[state.range(0)] = ours / libxml2;
}
// 0: the LX-900AW sample; otherwise the remote units of a large history (negative: cut short).
constexpr std::int64_t kHistories[] = {0, 1000, 10000, kCutShort};
BENCHMARK(BM_LoadVsLibxml2)
    ->Apply([](benchmark::internal::Benchmark* bench) {
        for (const std::int64_t which : kHistories) {
            bench->Arg(which);
        }
    })
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // In the order measured; with repetitions, the last one's.
    for (const std::int64_t which : kHistories) {
        if (const auto found = Ratios().find(which); found != Ratios().end()) {
            std::cout << HistoryLabel(which) << ": ours/libxml2 ratio: " << std::fixed
                      << std::setprecision(2) << found->second << '\n';
        }
    }
    return 0;
}
