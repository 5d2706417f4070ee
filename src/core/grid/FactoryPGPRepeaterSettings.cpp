/*
 * Builds one sub-group per registered repeater by walking the groups and their repeaters in table
 * order. Each row is filled completely before it is moved into the settings group, which is
 * returned even when no repeater exists.
 */
#include "core/grid/FactoryPGPRepeaterSettings.h"

#include "core/base/StringIds.h"
#include "core/grid/RemoteRows.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/ModelName.h"
#include "core/identity/Serial.h"
#include "core/registration/Captions.h"
#include "core/registration/RegGroup.h"

namespace vonnet {

std::unique_ptr<PUPGPBase> FactoryPGPRepeaterSettings::Build(const SettingsHistory& history) const {
    using remote_rows::AddRow;
    std::unique_ptr<PUPGPBase> settings = MakeGroupRow(ids::kRepeaterSettingsGroup);
    for (const RegGroup& group : history.Registration.groups()) {
        for (const RegRepeater& repeater : group.repeaters()) {
            std::unique_ptr<PUPGPBase> row = MakeGroupRow(RepeaterCaption(group, repeater));
            // The heading is composed from the group and the repeater, so the label id is set
            // separately.
            row->SetLabelId(ids::kRepeater);
            AddRow(*row, ids::kSerialLabel, FormatSerial(repeater.unitSerial()));
            AddRow(*row, ids::kModelLabel, ModelNameBySerial(repeater.unitSerial()));
            AddRow(*row, ids::kGroupNameLabel, GroupName(group));
            AddRow(*row, ids::kRepeaterNumberLabel, std::to_string(repeater.unitNumber()));
            // The channel belongs to the group, so its repeaters all show the same number.
            AddRow(*row, ids::kFrequencyChannelLabel, std::to_string(group.frequencyChannel()));
            settings->AddSubItem(std::move(row));
        }
    }
    return settings;
}

}  // namespace vonnet
