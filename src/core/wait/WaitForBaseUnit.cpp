#include "core/wait/WaitForBaseUnit.h"

#include <algorithm>

#include "core/base/StringIds.h"
#include "core/base/StringTable.h"

namespace vonnet {

namespace {

bool CancelAsked(const WaitHooks& hooks) {
    return hooks.cancel != nullptr && hooks.cancel->load();
}

}  // namespace

std::shared_ptr<WaitUnit_BaseUnit> MakeBaseUnitStrategy(CommLibrary& library) {
    auto strategy = std::make_shared<WaitUnit_BaseUnit>(library);
    strategy->acceptC = false;
    strategy->acceptGSM = true;
    strategy->acceptMBS = true;
    strategy->acceptNW = true;
    strategy->acceptAW = true;
    strategy->acceptDC = true;
    strategy->wanted = 0;
    strategy->confirm = false;
    return strategy;
}

std::string BaseUnitWaitMessage() {
    return LoadResString(ids::kWaitForBaseUnit);
}

std::uint32_t WaitBlocking(WaitUnit_Poller& poller, Clock& clock, const WaitHooks& hooks) {
    poller.BeginWait();
    // Ticks fall every second after the start, like a window's timer; a look that takes
    // longer than a second makes the wait skip the ticks it covered.
    std::uint32_t nextTick = clock.TickCount() + kWaitTickMs;
    if (poller.PollOnce()) {
        return poller.result();
    }
    for (;;) {
        const std::uint32_t now = clock.TickCount();
        // Signed distance, so that the comparison survives the tick count wrapping.
        while (static_cast<std::int32_t>(nextTick - now) <= 0) {
            nextTick += kWaitTickMs;
        }
        clock.Sleep(nextTick - now);
        nextTick += kWaitTickMs;
        if (CancelAsked(hooks)) {
            poller.Cancel();
        }
        if (poller.cancelPressed()) {
            return 0;
        }
        if (hooks.onTick) {
            hooks.onTick();
        }
        if (poller.PollOnce()) {
            return poller.result();
        }
    }
}

std::uint32_t WaitForBaseUnit(CommLibrary& library, Clock& clock, const WaitHooks& hooks) {
    WaitUnit_Poller poller;
    const auto strategy = MakeBaseUnitStrategy(library);
    strategy->wanted = hooks.wanted;
    poller.AddStrategy(strategy);
    return WaitBlocking(poller, clock, hooks);
}

std::vector<std::uint32_t> ConnectedBaseUnits(CommLibrary& library) {
    const auto strategy = MakeBaseUnitStrategy(library);
    std::vector<std::uint32_t> units;
    for (const UnitSelector family : {kSelectorLX900, kSelectorLX900DC}) {
        const std::vector<std::uint32_t> listed = strategy->FamilyUnits(family);
        units.insert(units.end(), listed.begin(), listed.end());
    }
    // A library may list a unit twice; each is one unit.
    std::sort(units.begin(), units.end());
    units.erase(std::unique(units.begin(), units.end()), units.end());
    return units;
}

}  // namespace vonnet
