/*
 * Looks once for a connected base unit that the accept switches and wanted allow. Check runs
 * Detect, which tries the non-DC listing before the DC one. Each try goes through FamilyUnits to
 * Enumerate, which asks the library, sorts and filters the answer, and leaves it in found for
 * FamilyUnits to narrow to the family. These calls share found, which holds the last listing that
 * gave an accepted unit.
 */
#include "core/wait/WaitUnit_BaseUnit.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "core/identity/BaseModels.h"

namespace vonnet {

namespace {

// The DC family is listed under its own selector of the USB library.
bool IsDC(DeviceType type) {
    const BaseModelInfo* model = FindBaseModel(type);
    return model != nullptr && model->family == UsbFamily::LX900DC;
}

}  // namespace

WaitUnit_BaseUnit::WaitUnit_BaseUnit(CommLibrary& library) : library_(library) {}

WaitUnit_BaseUnit::~WaitUnit_BaseUnit() = default;

// serial is written only on success, so a refused candidate leaves the caller's value alone.
bool WaitUnit_BaseUnit::Check(std::uint32_t& serial) {
    std::uint32_t candidate = 0;
    if (!Detect(candidate)) {
        return false;
    }
    if (confirm && !Confirm(candidate)) {
        return false;
    }
    serial = candidate;
    return true;
}

bool WaitUnit_BaseUnit::Accepts(DeviceType type) const {
    const BaseModelInfo* model = FindBaseModel(type);
    if (model == nullptr) {
        return false;
    }
    switch (model->model) {
        case BaseModel::LX900C:
            return acceptC;
        case BaseModel::LX900NW:
            return acceptNW;
        case BaseModel::LX900GSM:
            return acceptGSM;
        case BaseModel::LX900AW:
            return acceptAW;
        case BaseModel::LX900MBS:
            return acceptMBS;
        case BaseModel::LX900DC:
            return acceptDC;
    }
    return false;
}

bool WaitUnit_BaseUnit::Detect(std::uint32_t& serial) {
    // Each family's listing is searched for its own models only, so that a unit the
    // library lists under the other selector cannot upset the preference of non-DC units.
    const auto pick = [this, &serial](UnitSelector family) {
        const std::vector<std::uint32_t> units = FamilyUnits(family);
        if (units.empty()) {
            return false;
        }
        // FamilyUnits keeps the ascending order, so this is the lowest serial number.
        serial = units.front();
        return true;
    };
    if ((acceptC || acceptGSM || acceptMBS || acceptNW || acceptAW) && pick(kSelectorLX900)) {
        return true;
    }
    return acceptDC && pick(kSelectorLX900DC);
}

std::vector<std::uint32_t> WaitUnit_BaseUnit::FamilyUnits(UnitSelector family) {
    std::uint32_t first = 0;
    // Enumerate leaves found as it was when it fails, so found must not be read then: it could
    // still hold another family's units.
    if (!Enumerate(family, first)) {
        return {};
    }
    // Both fields must match. A DC unit listed under kSelectorLX900 has IsDC true against wantDC
    // false and is dropped.
    const bool wantDC =
        family.selector == kSelectorLX900DC.selector && family.flag == kSelectorLX900DC.flag;
    std::vector<std::uint32_t> units;
    std::copy_if(found.begin(), found.end(), std::back_inserter(units),
                 [wantDC](std::uint32_t unit) { return IsDC(DeviceTypeOf(unit)) == wantDC; });
    return units;
}

bool WaitUnit_BaseUnit::Enumerate(UnitSelector family, std::uint32_t& serial) {
    if (library_.GetConnectNum(family) == 0) {
        return false;
    }
    std::array<std::uint32_t, kListingCapacity> listed{};
    const std::int32_t written = library_.GetSerial(listed, family);
    // Zero and negative results end here, before the cast below could turn -1 into a huge count.
    if (written <= 0) {
        return false;
    }
    // A library that claims more entries than the array holds must not make us read past it.
    const std::size_t count = std::min(static_cast<std::size_t>(written), listed.size());
    std::vector<std::uint32_t> accepted(listed.begin(),
                                        listed.begin() + static_cast<std::ptrdiff_t>(count));
    std::sort(accepted.begin(), accepted.end());
    // Erasing keeps the sorted order: a listing of 7, 3, 5 with 3 refused leaves 5, 7.
    std::erase_if(accepted, [this](std::uint32_t unit) {
        return !Accepts(DeviceTypeOf(unit)) || (wanted != 0 && unit != wanted);
    });
    if (accepted.empty()) {
        return false;
    }
    found = std::move(accepted);
    serial = found.front();
    return true;
}

bool WaitUnit_BaseUnit::Confirm(std::uint32_t /*serial*/) {
    return true;
}

}  // namespace vonnet
