#include "core/identity/BaseModels.h"

namespace vonnet {

namespace {

// The emulator keeps a table of its own (src/emulator/unit/ModelTable.cpp), as a second
// opinion on the units: a fault here does not pass unseen through both.
constexpr std::array<BaseModelInfo, 6> kBaseModels{{
    {BaseModel::LX900C, "LX-900C", {77, 0}, UsbFamily::LX900, false, false},
    {BaseModel::LX900NW, "LX-900NW", {78, 0}, UsbFamily::LX900, true, true},
    {BaseModel::LX900GSM, "LX-900GSM", {79, 0}, UsbFamily::LX900, false, true},
    {BaseModel::LX900AW, "LX-900AW", {80, 0}, UsbFamily::LX900, true, true},
    {BaseModel::LX900MBS, "LX-900MBS", {81, 0}, UsbFamily::LX900, true, true},
    {BaseModel::LX900DC, "LX-900DC", {41, 42}, UsbFamily::LX900DC, true, true},
}};

}  // namespace

std::span<const BaseModelInfo> BaseModelTable() {
    return kBaseModels;
}

const BaseModelInfo* FindBaseModel(DeviceType type) {
    if (type == 0) {
        return nullptr;
    }
    for (const BaseModelInfo& info : kBaseModels) {
        if (info.types[0] == type || info.types[1] == type) {
            return &info;
        }
    }
    return nullptr;
}

const BaseModelInfo* FindBaseModel(std::string_view name) {
    for (const BaseModelInfo& info : kBaseModels) {
        if (info.name == name) {
            return &info;
        }
    }
    return nullptr;
}

const BaseModelInfo& BaseModelOf(BaseModel model) {
    for (const BaseModelInfo& info : kBaseModels) {
        if (info.model == model) {
            return info;
        }
    }
    return kBaseModels[0];
}

}  // namespace vonnet
