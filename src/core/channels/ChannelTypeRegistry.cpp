#include "core/channels/ChannelTypeRegistry.h"

#include "core/channels/VxChTypeCelsiusFamily.h"
#include "core/channels/VxChTypeFloatingPointFamily.h"
#include "core/channels/VxChTypeIlluminanceFamily.h"
#include "core/channels/VxChTypeNull.h"
#include "core/channels/VxChTypePrimitiveFamily.h"

namespace vonnet {
namespace {

// A function-local static per type: built on first use, and safely so from any thread.
template <typename Type>
const VxChTypeBase& Shared() {
    static const Type instance;
    return instance;
}

}  // namespace

const VxChTypeBase& ChannelTypeFor(std::int32_t code) {
    switch (code) {
        case 13:
            return Shared<VxChTypeCELSIUS>();
        case 14:
            return Shared<VxChTypeFAHRENHEIT>();
        case 208:
            return Shared<VxChTypeHUMIDITY>();
        case 209:
            return Shared<VxChTypeHUMIDITY_H>();
        case 65:
            return Shared<VxChTypeATMOSPHERIC_PRESSURE>();
        case 73:
            return Shared<VxChTypeILLUMINANCE>();
        case 85:
            return Shared<VxChTypeUV_INTENSITY>();
        case 329:
            return Shared<VxChTypeILLUMINANCE_CUMULATIVE>();
        case 341:
            return Shared<VxChTypeUV_INTENSITY_CUMULATIVE>();
        case 77:
        case 78:
            return Shared<VxChTypePULSE_LX915>();
        case 352:
            return Shared<VxChTypePULSE_LW62>();
        case 384:
            return Shared<VxChTypeVOLTAGE_LW62>();
        case 146:
            return Shared<VxChTypeVOLTAGE_100_MICRO_V>();
        case 129:
            return Shared<VxChTypeCURRENT_10_MICRO_A>();
        case 66:
            return Shared<VxChTypeCO2>();
        case 333:
        case 334:
        case 589:
        case 590:
            return Shared<VxChTypePULSE_LX915_CUMULATIVE>();
        // Callers receive a reference and need no null check, so codes not listed above, negative
        // ones included, must still yield an object.
        default:
            return Shared<VxChTypeNull>();
    }
}

std::string FormatChannelValue(std::int32_t code, std::int32_t raw) {
    std::string text;
    // Nothing is caught here: an exception thrown by the type's Format reaches the caller, and no
    // partial text is returned.
    ChannelTypeFor(code).Format(raw, true, text);
    return text;
}

}  // namespace vonnet
