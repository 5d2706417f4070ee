// The main window's settings list: the fixed sequence of row factories for each base unit
// model, and the build that fills the grid from a loaded history.
#pragma once

#include <memory>
#include <vector>

#include "core/grid/FactoryPGP.h"
#include "core/identity/DeviceType.h"

namespace vonnet {

class PUPropertyGridCtrl;
class SettingsHistory;

// One model's layout: its rows and groups, top to bottom.
class UpdateProperty {
  public:
    virtual ~UpdateProperty() = default;
    virtual std::vector<std::unique_ptr<FactoryPGP>> Factories() const = 0;
};

// Model, serial number, remote units and repeaters.
class UpdateProperty_LX900DC : public UpdateProperty {
  public:
    std::vector<std::unique_ptr<FactoryPGP>> Factories() const override;
};

// Model, serial number, base unit, remote units, repeaters, time, network, e-mail, FTP,
// alarm / monitoring, recorded-data sending.
class UpdateProperty_LX900NW : public UpdateProperty {
  public:
    std::vector<std::unique_ptr<FactoryPGP>> Factories() const override;
};

// As the LX-900NW; the network group adds the wireless LAN of this model.
class UpdateProperty_LX900AW : public UpdateProperty {
  public:
    std::vector<std::unique_ptr<FactoryPGP>> Factories() const override;
};

// Model, serial number, base unit with mobile data, remote units, repeaters, time,
// e-mail, FTP, alarm / monitoring, recorded-data sending (no network group).
class UpdateProperty_LX900MBS : public UpdateProperty {
  public:
    std::vector<std::unique_ptr<FactoryPGP>> Factories() const override;
};

// The layout of a base unit's device type: 41 and 42 LX-900DC, 78 LX-900NW, 80 LX-900AW,
// 81 LX-900MBS; null for every other type.
std::unique_ptr<UpdateProperty> LayoutFor(DeviceType type);

// Fills the grid with the layout of the history's model: removes every row, then adds the
// row of each factory in order. Returns 0; -1, with the grid untouched, when the history's
// device type has no layout (a history without a serial number counts as type 0).
// A factory's ExceptionVNT ends the build at once and reaches the caller; the rows added
// before it stay in the grid.
int BuildSettingsGrid(PUPropertyGridCtrl& grid, const SettingsHistory& history);

}  // namespace vonnet
