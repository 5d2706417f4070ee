/*
 * Looks up the device type behind the history's serial number and, if it is a base unit, returns
 * one read-only row with the model name.
 */
#include "core/grid/FactoryPGPDeviceType.h"

#include "core/base/ExceptionVNT.h"
#include "core/base/StringIds.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/DeviceType.h"
#include "core/identity/ModelName.h"

namespace vonnet {

namespace {

constexpr std::int32_t kUnknownModel = 2000;

}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPDeviceType::Build(const SettingsHistory& history) const {
    const std::uint32_t serial = history.GetHistorySerial();
    const DeviceTypeInfo* info = FindDeviceType(DeviceTypeOf(serial));
    // The null test comes first, so kind is read only when the type was found.
    Require(info != nullptr && info->kind == UnitKind::Base, "", kUnknownModel);
    return MakeReadOnlyRow(ids::kModelLabel, ModelNameBySerial(serial));
}

}  // namespace vonnet
