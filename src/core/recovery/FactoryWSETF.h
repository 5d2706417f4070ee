// The registration information of a history as the WSETF command: a copy of the history's
// table, named after the connected base unit and fitted to its model's limits, written into
// the unit's settings area in chunks. The model variants have their own headers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/history/SettingsHistory.h"
#include "core/protocol/CmdSETF.h"
#include "core/recovery/FitToModel.h"
#include "core/registration/RegInfoHeader.h"
#include "core/registration/RegRemote.h"

namespace vonnet {

// The model variants give the constants and RemoteWeight; the base gives the rest.
class FactoryWSETF {
  public:
    virtual ~FactoryWSETF() = default;

    // A new WSETF (never none) with chunkSize = ChunkSize() and data = the fitted table's
    // bytes; withSave stays off. The history is not changed. 9015 when the history's
    // registration header is empty (or too short to hold the serial).
    virtual std::shared_ptr<CmdWSETF> Create(const SettingsHistory& history,
                                             std::uint32_t serial) const;

    // Fits the table in place (see FitRegistrationToModel); with drops, every group,
    // repeater and remote unit left out is appended to it with its reason.
    virtual void FitToModel(RegInfoHeader& table, std::vector<FitDrop>* drops) const;

    // Bytes per WSETF exchange: 2048.
    virtual std::uint32_t ChunkSize() const;
    // Most groups kept.
    virtual std::uint32_t MaxGroups() const = 0;
    // Compared with a single remote unit's weight.
    virtual std::uint32_t RemoteUnitLimit() const = 0;
    // Most remote unit numbers taken in one group.
    virtual std::uint32_t RemoteNumbersPerGroup() const = 0;
    // Compared with the count of repeaters kept in one group.
    virtual std::uint32_t RepeaterLimit() const = 0;
    // Most repeaters kept in one group.
    virtual std::uint32_t RepeatersPerGroup() const = 0;
    // The remote unit numbers the unit takes on this model, by the device type of its
    // serial number: 0 (not accepted), 1 or 2.
    virtual std::uint32_t RemoteWeight(const RegRemote& remote) const = 0;

    void FitToModel(RegInfoHeader& table) const { FitToModel(table, nullptr); }

    // What Create writes, as a table: a copy of the history's Registration with the serial
    // set into it (9015 for an empty header), fitted to the model.
    RegInfoHeader FittedRegistration(const SettingsHistory& history, std::uint32_t serial,
                                     std::vector<FitDrop>* drops = nullptr) const;
};

}  // namespace vonnet
