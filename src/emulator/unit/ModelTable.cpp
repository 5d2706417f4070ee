#include "emulator/unit/ModelTable.h"

#include <algorithm>
#include <array>

namespace vonnet::emu {

namespace {

// What each model is sent: its copy sequence's commands (with the probes RSUCP and RENCD
// that come before WSUCP and WENCD), RSETF/WSETF for the channel and band dialog, and
// EISET/EIREG for the remote channel dialog.
constexpr std::array<std::string_view, 15> kAwCommands{"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV",
                                                       "WWLAN", "WCURP", "WWARP", "RSUCP", "WSUCP",
                                                       "RENCD", "WENCD", "RSETF", "EISET", "EIREG"};
// The AW's commands without the wireless LAN: its sequence skips WWLAN.
constexpr std::array<std::string_view, 14> kNwCommands{"WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV",
                                                       "WCURP", "WWARP", "RSUCP", "WSUCP", "RENCD",
                                                       "WENCD", "RSETF", "EISET", "EIREG"};
// Mobile data instead of the network, wireless LAN and encoding settings.
constexpr std::array<std::string_view, 13> kMbsCommands{"WUINF", "EAPNS", "WGSMP", "WSETF", "WDTIM",
                                                        "WNSRV", "WCURP", "WWARP", "RSUCP", "WSUCP",
                                                        "RSETF", "EISET", "EIREG"};
// The DC gets only its unit information and its registration table.
constexpr std::array<std::string_view, 3> kDcCommands{"WUINF", "WSETF", "RSETF"};

constexpr std::size_t kWholeArea = 8192;
constexpr std::size_t kDcChunk = 512;

struct ModelRow {
    Model model;
    std::string_view name;
    std::uint8_t deviceType;
    UnitSelector selector;
    std::span<const std::string_view> commands;
    std::size_t largestChunk;
};

// The emulator's own table of the models, kept apart from the program's (core/identity/
// BaseModels.h) on purpose: a second opinion on the units, so that a fault in one table is
// not mirrored by the unit the tests copy into.
//
// The LX-900C is listed with the NW and AW and has no copy sequence: it takes what the NW
// takes. The LX-900GSM, the mobile-data unit whose time settings the MBS sequence borrows
// (FactoryWDTIM_LX900GSM), takes what the MBS takes; of these the program sends it RSETF,
// WSETF, EISET and EIREG. The DC is listed under types 41 and 42 and is made with 41.
constexpr std::array<ModelRow, 6> kModels{{
    {Model::LX900NW, "LX-900NW", 78, kSelectorLX900, kNwCommands, kWholeArea},
    {Model::LX900AW, "LX-900AW", 80, kSelectorLX900, kAwCommands, kWholeArea},
    {Model::LX900DC, "LX-900DC", 41, kSelectorLX900DC, kDcCommands, kDcChunk},
    {Model::LX900MBS, "LX-900MBS", 81, kSelectorLX900, kMbsCommands, kWholeArea},
    {Model::LX900C, "LX-900C", 77, kSelectorLX900, kNwCommands, kWholeArea},
    {Model::LX900GSM, "LX-900GSM", 79, kSelectorLX900, kMbsCommands, kWholeArea},
}};

constexpr std::array<Model, 6> kAllModels{Model::LX900NW,  Model::LX900AW, Model::LX900DC,
                                          Model::LX900MBS, Model::LX900C,  Model::LX900GSM};

// Every command above plus none other: the AW's set and the mobile-data pair.
constexpr std::array<std::string_view, 17> kAllCommands{
    "WUINF", "WSETF", "WDTIM", "WNETP", "WNSRV", "WWLAN", "WCURP", "WWARP", "RSUCP",
    "WSUCP", "RENCD", "WENCD", "RSETF", "EISET", "EIREG", "EAPNS", "WGSMP"};

const ModelRow& RowOf(Model model) {
    const auto it = std::find_if(kModels.begin(), kModels.end(),
                                 [model](const ModelRow& row) { return row.model == model; });
    return it == kModels.end() ? kModels.front() : *it;
}

}  // namespace

std::optional<Model> ParseModel(std::string_view name) {
    for (const ModelRow& row : kModels) {
        if (row.name == name) {
            return row.model;
        }
    }
    return std::nullopt;
}

std::string_view ModelName(Model model) {
    return RowOf(model).name;
}

std::uint8_t ModelDeviceType(Model model) {
    return RowOf(model).deviceType;
}

UnitSelector ModelSelector(Model model) {
    return RowOf(model).selector;
}

std::span<const std::string_view> AllCommandNames() {
    return kAllCommands;
}

bool IsKnownCommand(std::string_view name) {
    return std::find(kAllCommands.begin(), kAllCommands.end(), name) != kAllCommands.end();
}

bool WritesUnitStore(std::string_view name) {
    return IsKnownCommand(name) && (name.starts_with('W') || name == "EAPNS");
}

std::span<const std::string_view> ModelCommands(Model model) {
    return RowOf(model).commands;
}

bool ModelTakesCommand(Model model, std::string_view command) {
    const auto commands = ModelCommands(model);
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

std::size_t ModelLargestChunk(Model model) {
    return RowOf(model).largestChunk;
}

std::span<const Model> AllModels() {
    return kAllModels;
}

}  // namespace vonnet::emu
