// The base unit models of the family in one table: their names, the device types their
// serial numbers carry, the USB library family that lists them, and what this program
// does with each. The copy sequence and the settings-list layout of a model are looked up
// by its BaseModel in their own layers.
//
// Error style of this layer: nothing fails. A lookup of what the tables do not hold gives
// null (FindBaseModel, FindDeviceType) or the empty text (ModelNameBySerial).
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "core/identity/DeviceType.h"

namespace vonnet {

enum class BaseModel { LX900C, LX900NW, LX900GSM, LX900AW, LX900MBS, LX900DC };

// Which of the USB library's two unit families lists the model.
enum class UsbFamily { LX900, LX900DC };

struct BaseModelInfo {
    BaseModel model;
    std::string_view name;            // "LX-900AW", as the command line takes it
    std::array<DeviceType, 2> types;  // the second is 0 for a model with one type
    UsbFamily family;
    bool copy;   // a history can be copied into it, and it has a settings-list layout
    bool radio;  // the channel and band dialog works on it
};

std::span<const BaseModelInfo> BaseModelTable();

// The model whose serial numbers carry the type; null for a type of no base model.
const BaseModelInfo* FindBaseModel(DeviceType type);
// The model of exactly that name; null for any other text.
const BaseModelInfo* FindBaseModel(std::string_view name);
const BaseModelInfo& BaseModelOf(BaseModel model);

}  // namespace vonnet
