#include "core/identity/ModelName.h"

#include "core/base/StringTable.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

std::string ModelNameBySerial(std::uint32_t serial) {
    const DeviceTypeInfo* info = FindDeviceType(DeviceTypeOf(serial));
    if (info == nullptr || !info->namedBySerial) {
        return {};
    }
    return LoadResString(info->stringId);
}

}  // namespace vonnet
