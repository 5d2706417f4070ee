/*
 * Both functions take the device type from the serial and look up its row; they differ in which
 * rows they accept before loading the string.
 */
#include "identity/ModelName.h"

#include "app/StringTable.h"
#include "identity/DeviceType.h"
#include "registration/RegRemote.h"

namespace vonnet {

std::string ModelNameBySerial(std::uint32_t serial) {
    const DeviceTypeInfo* info = FindDeviceType(DeviceTypeOf(serial));
    if (info == nullptr || !info->namedBySerial) {
        return {};
    }
    return LoadResString(info->stringId);
}

std::string RemoteModelName(const RegRemote& remote) {
    const DeviceTypeInfo* info = FindDeviceType(DeviceTypeOf(remote.unitSerial()));
    if (info == nullptr || info->kind != UnitKind::Remote) {
        return {};
    }
    // For type 97, variant 0xA4 gives 1022, while an unlisted variant gives 0 and so the empty
    // text.
    const int id = info->stringId == kNamedByVariant ? Lx915VariantStringId(remote.sensorVariant())
                                                     : info->stringId;
    return id == 0 ? std::string{} : LoadResString(id);
}

}  // namespace vonnet
