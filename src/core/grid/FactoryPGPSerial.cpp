/*
 * Makes a single read-only row from the serial number of the history, formatted as text by
 * FormatSerial.
 */
#include "grid/FactoryPGPSerial.h"

#include "app/StringTable.h"
#include "history/SettingsHistory.h"
#include "identity/Serial.h"

namespace vonnet {

std::unique_ptr<PUPGPBase> FactoryPGPSerial::Build(const SettingsHistory& history) const {
    constexpr int kSerialLabel = 2001;
    return MakeReadOnlyRow(LoadResString(kSerialLabel), FormatSerial(history.GetHistorySerial()));
}

}  // namespace vonnet
