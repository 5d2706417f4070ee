// The settings list of a history whose registration table holds 10, 100 and 1000 remote
// units of every model: the remote unit group dominates, and its cost should grow linearly.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "grid/PUPropertyGridCtrl.h"
#include "grid/SettingsLayouts.h"
#include "history/SettingsHistory.h"

namespace {

constexpr std::size_t kRemotesPerGroup = 250;  // a group counts its remote units in 8 bits

void Put16(vonnet::Bytes& block, std::size_t at, std::uint16_t value) {
    block[at] = static_cast<std::uint8_t>(value);
    block[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void PutText(vonnet::Bytes& block, std::size_t at, const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        block[at + i] = static_cast<std::uint8_t>(text[i]);
    }
}

struct Model {
    std::uint8_t type;
    std::uint8_t kind;
    std::size_t length;
    std::uint8_t variant;  // byte 36 of the LX-915 family
};

// Every remote model, the LX-915 in its five variants.
constexpr Model kModels[] = {
    {92, 0xFE, 48, 0},     {93, 0xFE, 48, 0},     {94, 0xFE, 48, 0},     {99, 0xFE, 48, 0},
    {63, 0xF7, 48, 0},     {96, 0xF9, 64, 0},     {98, 0xF8, 64, 0},     {97, 0xFA, 128, 0xA1},
    {97, 0xFA, 128, 0xA2}, {97, 0xFA, 128, 0xA3}, {97, 0xFA, 128, 0xA4}, {97, 0xFA, 128, 0xA5},
};

// A remote unit with alarm monitoring on and its limits in use, so that every row is built.
vonnet::RegRemote MakeRemote(const Model& model, std::uint8_t number) {
    vonnet::Bytes block(model.length, 0);
    Put16(block, 0, static_cast<std::uint16_t>(model.length));
    block[2] = model.kind;
    block[3] = number;
    block[5] = 0x05;
    const std::uint32_t serial = (std::uint32_t{model.type} << 17) | number;
    Put16(block, 6, static_cast<std::uint16_t>(serial));
    Put16(block, 8, static_cast<std::uint16_t>(serial >> 16));
    Put16(block, 10, 600);
    if (model.type == 96 || model.type == 98) {
        PutText(block, 12, "Room");
        block[20] = 73;
        block[22] = 13;
        block[23] = 208;
        for (std::size_t word = 28; word <= 42; word += 2) {
            Put16(block, word, 1200);
        }
        block[58] = 0x0F;
    } else {
        block[12] = model.variant == 0xA3 ? 129 : model.variant == 0xA5 ? 77 : 13;
        block[13] = 208;
        block[14] = 5;
        PutText(block, 16, "Unit");
        Put16(block, 24, 1100);
        Put16(block, 26, 1300);
        Put16(block, 28, 1200);
        Put16(block, 30, 1800);
        block[32] = 0x0F;
    }
    if (model.variant != 0) {
        block[35] = 1;
        block[36] = model.variant;
        PutText(block, 64, "0.5\n-1.25\n1\nmA\n2\n0\n1\nL");
    }
    return vonnet::RegRemote(block);
}

void FillHistory(vonnet::SettingsHistory& history, std::size_t remotes) {
    history.setName("HISTORY");
    vonnet::XmlNode& uinf = history.AppendChild();
    uinf.setName("UINF");
    vonnet::XmlNode& ser = uinf.AppendChild();
    ser.setName("SER");
    ser.setText("50520C2E");  // an LX-900DC: model, serial and the two unit groups

    std::size_t made = 0;
    while (made < remotes) {
        vonnet::Bytes groupBlock(32, 0);
        Put16(groupBlock, 0, 32);
        groupBlock[2] = 0xFC;
        groupBlock[5] = 7;
        PutText(groupBlock, 16, "Group");
        vonnet::RegGroup group(groupBlock);
        for (std::size_t i = 0; i < kRemotesPerGroup && made < remotes; ++i, ++made) {
            group.remotes().push_back(
                MakeRemote(kModels[made % std::size(kModels)], static_cast<std::uint8_t>(i + 1)));
        }
        group.setRemoteCount(static_cast<std::uint8_t>(group.remotes().size()));
        history.Registration.groups().push_back(std::move(group));
    }
}

void BM_BuildSettingsGrid(benchmark::State& state) {
    const auto remotes = static_cast<std::size_t>(state.range(0));
    vonnet::SettingsHistory history{vonnet::DecoderSettings{}};
    FillHistory(history, remotes);
    vonnet::PUPropertyGridCtrl grid;
    for (auto _ : state) {
        // Each build first removes the rows of the previous one, as a reload does.
        benchmark::DoNotOptimize(vonnet::BuildSettingsGrid(grid, history));
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BuildSettingsGrid)
    ->Arg(10)
    ->Arg(30)
    ->Arg(100)
    ->Arg(300)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
