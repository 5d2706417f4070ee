/*
 * Walks the registration table and lets a model-specific factory build the sub-group of each
 * remote unit it knows. The device type derived from the unit's serial number selects the factory
 * through FactoryFor.
 */
#include "core/grid/FactoryPGPRemoteSettings.h"

#include "core/base/StringIds.h"
#include "core/grid/FactoryPGPLX911.h"
#include "core/grid/FactoryPGPLX915.h"
#include "core/grid/FactoryPGPLX934.h"
#include "core/history/SettingsHistory.h"
#include "core/registration/RegGroup.h"

namespace vonnet {

// The factories are function-local statics, shared by all calls: the returned pointer stays valid
// until program exit and must not be deleted. Models with the same record layout share one, as
// types 92 and 93 do.
const FactoryPGPRemoteUnit* FactoryPGPRemoteSettings::FactoryFor(DeviceType type) {
    static const FactoryPGPLX911 lx911;
    static const FactoryPGPLX913 lx913;
    static const FactoryPGPLX934 lx934;
    static const FactoryPGPLX936 lx936;
    static const FactoryPGPLX961 lx961;
    static const FactoryPGPLX915 lx915;
    switch (type) {
        case 92:  // LX-911
        case 93:  // LX-912
            return &lx911;
        case 94:  // LX-913
        case 99:  // LX-917
            return &lx913;
        case 96:
            return &lx934;
        case 98:
            return &lx936;
        case 63:
            return &lx961;
        case 97:  // the LX-915 family, split by the sensor variant
            return &lx915;
        default:
            return nullptr;
    }
}

std::unique_ptr<PUPGPBase> FactoryPGPRemoteSettings::Build(const SettingsHistory& history) const {
    std::unique_ptr<PUPGPBase> settings = MakeGroupRow(ids::kRemoteSettingsGroup);
    for (const RegGroup& group : history.Registration.groups()) {
        for (const RegRemote& remote : group.remotes()) {
            // A null factory means that the unit is passed over without a placeholder row.
            if (const FactoryPGPRemoteUnit* factory =
                    FactoryFor(DeviceTypeOf(remote.unitSerial()))) {
                settings->AddSubItem(factory->Build(group, remote));
            }
        }
    }
    return settings;
}

}  // namespace vonnet
