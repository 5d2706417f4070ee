#include "core/channels/VxChTypeBase.h"

namespace vonnet {

bool VxChTypeBase::IsUsable() const {
    return true;
}

VxChTypeBase::~VxChTypeBase() = default;

}  // namespace vonnet
