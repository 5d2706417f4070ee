#include "core/registration/Captions.h"

#include "core/base/StringTable.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"

namespace vonnet {

namespace {
constexpr int kRemoteUnit = 2121;
constexpr int kRemoteUnitNumber = 2122;
constexpr int kRepeaterNumber = 2188;
constexpr int kRepeater = 2189;

std::string Caption(int unitId, const RegGroup& group, int numberId, const std::string& number) {
    return LoadResString(unitId) + "(" + GroupName(group) + "," + LoadResString(numberId) + ":" +
           number + ")";
}
}  // namespace

std::string RemoteCaption(const RegGroup& group, const RegRemote& remote) {
    return Caption(kRemoteUnit, group, kRemoteUnitNumber, RemoteNumberText(remote));
}

std::string RepeaterCaption(const RegGroup& group, const RegRepeater& repeater) {
    return Caption(kRepeater, group, kRepeaterNumber, std::to_string(repeater.unitNumber()));
}

}  // namespace vonnet
