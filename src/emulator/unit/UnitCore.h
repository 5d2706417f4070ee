// What an emulated unit holds apart from its link and its faults: model, serial, options,
// settings sections, settings area, clock, the remote unit in optical contact and the
// progress of an APN write.
#pragma once

#include <cstdint>
#include <optional>

#include "core/protocol/ParamMap.h"
#include "emulator/unit/EmulatedUnit.h"
#include "emulator/unit/RemoteUnit.h"
#include "emulator/unit/SettingsArea.h"
#include "emulator/unit/SettingsStore.h"
#include "emulator/unit/UnitClock.h"

namespace vonnet::emu {

// An EAPNS request being worked on: it is answered "still working" `remaining` more times,
// then taken. A different request starts the work again.
struct ApnWork {
    ParamMap request;
    std::uint32_t remaining = 0;
};

struct UnitCore {
    UnitCore(Model unitModel, std::uint32_t unitSerial, UnitOptions unitOptions)
        : model(unitModel), serial(unitSerial), options(std::move(unitOptions)), area(unitSerial) {
        if (options.remote) {
            remote.emplace(*options.remote);
        }
    }

    Model model;
    std::uint32_t serial;
    UnitOptions options;
    SettingsStore settings;
    SettingsArea area;
    UnitClock clock;
    std::optional<RemoteUnit> remote;
    std::optional<ApnWork> apnWork;
};

}  // namespace vonnet::emu
