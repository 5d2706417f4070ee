// The main window's settings list: the fixed sequence of row factories for each base unit
// model, and the build that fills the grid from a loaded history.
//
// Error style of this layer: a group's factory raises ExceptionVNT with its code (1101 to
// 4500, or the history's 9210 and 9211) when a section it needs is missing; the build
// catches it and reports every ending in its GridBuildResult, never by exception.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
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

// How a build of the settings list ended.
enum class GridBuildOutcome {
    Built,     // every group of the layout is in the grid
    NoLayout,  // the history's device type has no layout: the grid is untouched
    Failed,    // a group's factory failed: the rows added before it stay in the grid
};

struct GridBuildResult {
    GridBuildOutcome outcome = GridBuildOutcome::Built;
    std::int32_t code = 0;  // Failed: the factory's failure code
    std::string message;    // Failed: the text the user is shown
};

// Fills the grid with the layout of the history's model: removes every row, then adds the
// row of each factory in order, up to the first factory that fails (a history without a
// serial number counts as type 0, which has no layout). A factory's ExceptionVNT is caught
// here and becomes the result; nothing else is caught.
[[nodiscard]] GridBuildResult BuildSettingsGrid(PUPropertyGridCtrl& grid,
                                                const SettingsHistory& history);

}  // namespace vonnet
