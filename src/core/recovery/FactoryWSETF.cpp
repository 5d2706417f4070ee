// The registration write factory and its three model variants, with the weight table
// they share.
#include "core/recovery/FactoryWSETF.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "core/identity/DeviceType.h"
#include "core/recovery/FactoryWSETF_LX900DC.h"
#include "core/recovery/FactoryWSETF_LX900MBS.h"
#include "core/recovery/FactoryWSETF_LX900W.h"
#include "core/registration/Registration.h"

namespace vonnet {

namespace {

// Columns of the weight table, one per model variant.
enum WeightColumn : std::size_t { kLX900W, kLX900DC, kLX900MBS };

struct RemoteWeightRow {
    DeviceType type;
    std::array<std::uint8_t, 3> weight;  // by WeightColumn
};

// Remote unit numbers a remote unit takes on each base unit model; a type not listed
// takes 0, which the model does not accept. The LX-934 and LX-936 take two numbers
// everywhere, the LX-915 family on the LX-900DC only.
constexpr std::array<RemoteWeightRow, 8> kRemoteWeights{{
    {63, {1, 0, 0}},  // LX-961
    {92, {1, 1, 1}},  // LX-911
    {93, {1, 1, 1}},  // LX-912
    {94, {1, 1, 1}},  // LX-913
    {96, {2, 2, 2}},  // LX-934
    {97, {1, 2, 1}},  // LX-915 family
    {98, {2, 2, 2}},  // LX-936
    {99, {1, 1, 1}},  // LX-917
}};

std::uint32_t WeightOn(WeightColumn column, const RegRemote& remote) {
    const DeviceType type = DeviceTypeOf(remote.unitSerial());
    const auto row = std::find_if(kRemoteWeights.begin(), kRemoteWeights.end(),
                                  [type](const RemoteWeightRow& r) { return r.type == type; });
    return row == kRemoteWeights.end() ? 0 : row->weight[column];
}

}  // namespace

std::shared_ptr<CmdWSETF> FactoryWSETF::Create(const SettingsHistory& history,
                                               std::uint32_t serial) const {
    const RegInfoHeader table = FittedRegistration(history, serial);
    auto cmd = std::make_shared<CmdWSETF>();
    cmd->chunkSize = ChunkSize();
    SerializeRegistration(table, cmd->data);
    return cmd;
}

void FactoryWSETF::FitToModel(RegInfoHeader& table, std::vector<FitDrop>* drops) const {
    FitRegistrationToModel(table, *this, drops);
}

std::uint32_t FactoryWSETF::ChunkSize() const {
    return 2048;
}

RegInfoHeader FactoryWSETF::FittedRegistration(const SettingsHistory& history, std::uint32_t serial,
                                               std::vector<FitDrop>* drops) const {
    // A copy: the history keeps the table as it was loaded, for the grid and the next copy.
    RegInfoHeader table = history.Registration;
    SetBaseSerial(table, serial);
    FitToModel(table, drops);
    return table;
}

std::uint32_t FactoryWSETF_LX900W::MaxGroups() const {
    return 10;
}
std::uint32_t FactoryWSETF_LX900W::RemoteUnitLimit() const {
    return 100;
}
std::uint32_t FactoryWSETF_LX900W::RemoteNumbersPerGroup() const {
    return 100;
}
std::uint32_t FactoryWSETF_LX900W::RepeaterLimit() const {
    return 100;
}
std::uint32_t FactoryWSETF_LX900W::RepeatersPerGroup() const {
    return 10;
}
std::uint32_t FactoryWSETF_LX900W::RemoteWeight(const RegRemote& remote) const {
    return WeightOn(kLX900W, remote);
}

std::uint32_t FactoryWSETF_LX900DC::ChunkSize() const {
    return 512;
}
std::uint32_t FactoryWSETF_LX900DC::MaxGroups() const {
    return 7;
}
std::uint32_t FactoryWSETF_LX900DC::RemoteUnitLimit() const {
    return 224;
}
std::uint32_t FactoryWSETF_LX900DC::RemoteNumbersPerGroup() const {
    return 32;
}
std::uint32_t FactoryWSETF_LX900DC::RepeaterLimit() const {
    return 105;
}
std::uint32_t FactoryWSETF_LX900DC::RepeatersPerGroup() const {
    return 15;
}
std::uint32_t FactoryWSETF_LX900DC::RemoteWeight(const RegRemote& remote) const {
    return WeightOn(kLX900DC, remote);
}

std::uint32_t FactoryWSETF_LX900MBS::MaxGroups() const {
    return 4;
}
std::uint32_t FactoryWSETF_LX900MBS::RemoteUnitLimit() const {
    return 20;
}
std::uint32_t FactoryWSETF_LX900MBS::RemoteNumbersPerGroup() const {
    return 20;
}
std::uint32_t FactoryWSETF_LX900MBS::RepeaterLimit() const {
    return 20;
}
std::uint32_t FactoryWSETF_LX900MBS::RepeatersPerGroup() const {
    return 5;
}
std::uint32_t FactoryWSETF_LX900MBS::RemoteWeight(const RegRemote& remote) const {
    return WeightOn(kLX900MBS, remote);
}

}  // namespace vonnet
