/*
 * Formats the history's own serial number into a single read-only row, with no group around it.
 */
#include "core/grid/FactoryPGPSerial.h"

#include "core/base/StringIds.h"
#include "core/history/SettingsHistory.h"
#include "core/identity/Serial.h"

namespace vonnet {

std::unique_ptr<PUPGPBase> FactoryPGPSerial::Build(const SettingsHistory& history) const {
    return MakeReadOnlyRow(ids::kSerialLabel, FormatSerial(history.GetHistorySerial()));
}

}  // namespace vonnet
