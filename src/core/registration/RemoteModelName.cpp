/*
 * Finds a remote unit's model name by looking up its device type and then loading the string of
 * that type.
 */
#include "core/registration/RemoteModelName.h"

#include "core/base/StringTable.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

std::string RemoteModelName(const RegRemote& remote) {
    const DeviceTypeInfo* info = FindDeviceType(DeviceTypeOf(remote.unitSerial()));
    if (info == nullptr || info->kind != UnitKind::Remote) {
        return {};
    }
    // A type marked kNamedByVariant has no string of its own.
    const int id = info->stringId == kNamedByVariant ? Lx915VariantStringId(remote.sensorVariant())
                                                     : info->stringId;
    return id == 0 ? std::string{} : LoadResString(id);
}

}  // namespace vonnet
