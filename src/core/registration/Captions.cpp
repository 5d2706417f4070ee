#include "core/registration/Captions.h"

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"
#include "core/registration/RegGroup.h"
#include "core/registration/RegRemote.h"
#include "core/registration/RegRepeater.h"

namespace vonnet {

namespace {
std::string Caption(int unitId, const RegGroup& group, int numberId, const std::string& number) {
    return LoadResString(unitId) + "(" + GroupName(group) + "," + LoadResString(numberId) + ":" +
           number + ")";
}
}  // namespace

std::string RemoteCaption(const RegGroup& group, const RegRemote& remote) {
    return Caption(ids::kRemoteUnit, group, ids::kRemoteNumberLabel, RemoteNumberText(remote));
}

std::string RepeaterCaption(const RegGroup& group, const RegRepeater& repeater) {
    return Caption(ids::kRepeater, group, ids::kRepeaterNumberLabel,
                   std::to_string(repeater.unitNumber()));
}

}  // namespace vonnet
