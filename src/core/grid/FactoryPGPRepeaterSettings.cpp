#include "core/grid/FactoryPGPRepeaterSettings.h"

#include "core/base/StringTable.h"
#include "core/grid/RemoteRows.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/Captions.h"
#include "core/registration/RegGroup.h"

namespace vonnet {

namespace {
constexpr int kRepeaterSettings = 2007;
constexpr int kSerial = 2001;
constexpr int kModel = 2000;
constexpr int kGroupName = 2123;
constexpr int kRepeaterNumber = 2188;
constexpr int kFrequencyChannel = 2125;
}  // namespace

std::unique_ptr<PUPGPBase> FactoryPGPRepeaterSettings::Build(const SettingsHistory& history) const {
    using remote_rows::AddRow;
    std::unique_ptr<PUPGPBase> settings = MakeGroupRow(LoadResString(kRepeaterSettings));
    for (const RegGroup& group : history.Registration.groups()) {
        for (const RegRepeater& repeater : group.repeaters()) {
            std::unique_ptr<PUPGPBase> row = MakeGroupRow(RepeaterCaption(group, repeater));
            AddRow(*row, kSerial, FormatSerial(repeater.unitSerial()));
            AddRow(*row, kModel, ModelNameBySerial(repeater.unitSerial()));
            AddRow(*row, kGroupName, GroupName(group));
            AddRow(*row, kRepeaterNumber, std::to_string(repeater.unitNumber()));
            AddRow(*row, kFrequencyChannel, std::to_string(group.frequencyChannel()));
            settings->AddSubItem(std::move(row));
        }
    }
    return settings;
}

}  // namespace vonnet
