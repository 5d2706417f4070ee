/*
 * Chooses the row factories for a base unit's model and runs them to fill the settings grid.
 * BuildSettingsGrid gets the serial from the history, derives the device type and asks LayoutFor
 * for the matching layout object. That object creates a new list of factories on each call, and
 * each factory builds its row from the same history. The order of the type arguments given to
 * Sequence is therefore the order of the rows.
 */
#include "core/grid/SettingsLayouts.h"

#include "core/base/ExceptionVNT.h"
#include "core/grid/FactoryPGPBaseSettings.h"
#include "core/grid/FactoryPGPDeviceType.h"
#include "core/grid/FactoryPGPEMailSettings.h"
#include "core/grid/FactoryPGPFTPSettings.h"
#include "core/grid/FactoryPGPMoniWarSettings.h"
#include "core/grid/FactoryPGPNetworkSettings.h"
#include "core/grid/FactoryPGPRecSendSettings.h"
#include "core/grid/FactoryPGPRemoteSettings.h"
#include "core/grid/FactoryPGPRepeaterSettings.h"
#include "core/grid/FactoryPGPSerial.h"
#include "core/grid/FactoryPGPTimeSettings.h"
#include "core/grid/PUPropertyGridCtrl.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/BaseModels.h"

namespace vonnet {

namespace {

using Factories = std::vector<std::unique_ptr<FactoryPGP>>;

// The comma fold runs left to right, which keeps the order of the type arguments. The elements are
// pushed one by one because a vector of unique_ptr cannot be filled from an initializer list,
// which would have to copy them.
template <typename... Factory>
Factories Sequence() {
    Factories factories;
    (factories.push_back(std::make_unique<Factory>()), ...);
    return factories;
}

// The LX-900NW and LX-900AW show the same groups.
Factories WirelessLanFamily() {
    return Sequence<FactoryPGPDeviceType, FactoryPGPSerial, FactoryPGPBaseSettings_LX900W,
                    FactoryPGPRemoteSettings, FactoryPGPRepeaterSettings, FactoryPGPTimeSettings,
                    FactoryPGPNetworkSettings, FactoryPGPEMailSettings, FactoryPGPFTPSettings,
                    FactoryPGPMoniWarSettings_LX900W, FactoryPGPRecSendSettings>();
}

}  // namespace

// The leading Factories is the alias above; inside the class the same name means the method.
Factories UpdateProperty_LX900DC::Factories() const {
    return Sequence<FactoryPGPDeviceType, FactoryPGPSerial, FactoryPGPRemoteSettings,
                    FactoryPGPRepeaterSettings>();
}

Factories UpdateProperty_LX900NW::Factories() const {
    return WirelessLanFamily();
}

Factories UpdateProperty_LX900AW::Factories() const {
    return WirelessLanFamily();
}

Factories UpdateProperty_LX900MBS::Factories() const {
    return Sequence<FactoryPGPDeviceType, FactoryPGPSerial, FactoryPGPBaseSettings_LX900MBS,
                    FactoryPGPRemoteSettings, FactoryPGPRepeaterSettings,
                    FactoryPGPTimeSettings_LX900MBS, FactoryPGPEMailSettings, FactoryPGPFTPSettings,
                    FactoryPGPMoniWarSettings_LX900MBS, FactoryPGPRecSendSettings_LX900MBS>();
}

std::unique_ptr<UpdateProperty> LayoutFor(DeviceType type) {
    // Goes through the model because several device types can share one, as 41 and 42 do.
    const BaseModelInfo* model = FindBaseModel(type);
    if (model == nullptr) {
        return nullptr;
    }
    switch (model->model) {
        case BaseModel::LX900DC:
            return std::make_unique<UpdateProperty_LX900DC>();
        case BaseModel::LX900NW:
            return std::make_unique<UpdateProperty_LX900NW>();
        case BaseModel::LX900AW:
            return std::make_unique<UpdateProperty_LX900AW>();
        case BaseModel::LX900MBS:
            return std::make_unique<UpdateProperty_LX900MBS>();
        // These models are known but have no layout, so they end in the same null as an unknown
        // type. With no default label, a compiler that warns about unhandled enumerators can point
        // out a newly added model.
        case BaseModel::LX900C:
        case BaseModel::LX900GSM:
            break;
    }
    return nullptr;
}

GridBuildResult BuildSettingsGrid(PUPropertyGridCtrl& grid, const SettingsHistory& history) {
    // Looked up before RemoveAll, so a type without a layout leaves the old rows in place.
    const std::unique_ptr<UpdateProperty> layout =
        LayoutFor(DeviceTypeOf(history.GetHistorySerial()));
    if (!layout) {
        return {GridBuildOutcome::NoLayout, 0, {}};
    }
    grid.RemoveAll();
    try {
        for (const std::unique_ptr<FactoryPGP>& factory : layout->Factories()) {
            // A null row is not a failure: it is skipped and the build continues with the next
            // factory.
            if (std::unique_ptr<PUPGPBase> row = factory->Build(history)) {
                grid.AddProperty(std::move(row));
            }
        }
    } catch (const ExceptionVNT& failure) {
        return {GridBuildOutcome::Failed, failure.code(), failure.message()};
    }
    return {};
}

}  // namespace vonnet
