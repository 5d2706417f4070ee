// The table of base models: every base device type belongs to exactly one model, found by
// its type and by its exact name.
#include "core/identity/BaseModels.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace vonnet {
namespace {

// Compares two tables in both directions: the types marked as base units in one, and the types
// listed by the models in the other.
TEST(BaseModels, EveryBaseDeviceTypeHasOneModelAndNoOtherTypeHasAny) {
    std::set<DeviceType> baseTypes;
    for (const DeviceTypeInfo& info : DeviceTypeTable()) {
        if (info.kind == UnitKind::Base) {
            baseTypes.insert(info.type);
        }
    }
    std::set<DeviceType> modelTypes;
    for (const BaseModelInfo& model : BaseModelTable()) {
        for (const DeviceType type : model.types) {
            // Zero fills an unused place in a model's list of types and is not itself a type.
            if (type != 0) {
                // The insertion fails if the type was already listed, by this model or an earlier
                // one.
                EXPECT_TRUE(modelTypes.insert(type).second) << int{type};
                // Compares addresses, so the lookup must return the table's own entry; this also
                // needs the loop to take model by reference.
                EXPECT_EQ(FindBaseModel(type), &model);
            }
        }
    }
    EXPECT_EQ(modelTypes, baseTypes);
    // Runs through the whole range of a seven-bit type, 0 to 127.
    for (int type = 0; type < 128; ++type) {
        if (!baseTypes.contains(static_cast<DeviceType>(type))) {
            EXPECT_EQ(FindBaseModel(static_cast<DeviceType>(type)), nullptr) << type;
        }
    }
}

TEST(BaseModels, KnownByExactNameAndByValue) {
    struct Case {
        const char* name;
        BaseModel model;
        DeviceType type;
        UsbFamily family;
        bool copy;
        bool radio;
    };
    for (const Case c :
         {Case{"LX-900C", BaseModel::LX900C, 77, UsbFamily::LX900, false, false},
          Case{"LX-900NW", BaseModel::LX900NW, 78, UsbFamily::LX900, true, true},
          Case{"LX-900GSM", BaseModel::LX900GSM, 79, UsbFamily::LX900, false, true},
          Case{"LX-900AW", BaseModel::LX900AW, 80, UsbFamily::LX900, true, true},
          Case{"LX-900MBS", BaseModel::LX900MBS, 81, UsbFamily::LX900, true, true},
          Case{"LX-900DC", BaseModel::LX900DC, 41, UsbFamily::LX900DC, true, true}}) {
        SCOPED_TRACE(c.name);
        const BaseModelInfo* found = FindBaseModel(std::string_view(c.name));
        ASSERT_NE(found, nullptr);
        EXPECT_EQ(found->model, c.model);
        EXPECT_EQ(&BaseModelOf(c.model), found);
        EXPECT_EQ(found->types[0], c.type);
        EXPECT_EQ(found->family, c.family);
        EXPECT_EQ(found->copy, c.copy);
        EXPECT_EQ(found->radio, c.radio);
    }
    // LX-900DC has two types: 41 stands first in its list, and 42 must lead to the same model.
    EXPECT_EQ(FindBaseModel(DeviceType{42})->model, BaseModel::LX900DC);
    // Wrong case, a bare prefix, a trailing space and an empty name all miss, and so does LX-911,
    // which is a remote unit's name.
    for (const char* other : {"lx-900aw", "LX-900", "LX-900AW ", "", "LX-911"}) {
        EXPECT_EQ(FindBaseModel(std::string_view(other)), nullptr) << other;
    }
}

}  // namespace
}  // namespace vonnet
