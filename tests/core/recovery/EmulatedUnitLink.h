// An emulated base unit of the emulator's own unit module, in the test's process, behind the
// USB library interface: whole copies and read-backs against the unit as vonnet-emu plays it,
// with no daemon. The raw frames sent are kept.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/identity/BaseModels.h"
#include "core/protocol/CommLibrary.h"
#include "core/text/Bytes.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::recoverytest {

// The emulator's model of a base model with a copy sequence.
inline emu::Model EmulatorModel(BaseModel model) {
    return *emu::ParseModel(BaseModelOf(model).name);
}

class EmulatedUnitLink final : public CommLibrary {
  public:
    EmulatedUnitLink(BaseModel model, std::uint32_t serial, emu::UnitOptions options = {})
        : unit(EmulatorModel(model), serial, std::move(options)) {}

    std::int32_t GetConnectNum(UnitSelector family) override { return Listed(family) ? 1 : 0; }
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override {
        if (!Listed(family) || serials.empty()) {
            return 0;
        }
        serials[0] = unit.serial();
        return 1;
    }
    std::int32_t OpenUSBComm(std::uint32_t serial) override {
        if (serial != unit.serial()) {
            return kCommUsbOpenError;
        }
        const std::int32_t result = unit.Open();
        opens += result == 0 ? 1 : 0;
        return result;
    }
    std::int32_t CloseComm(std::uint32_t /*serial*/) override {
        unit.Close();
        ++closes;
        return 0;
    }
    std::int32_t ClearCommBuf(std::uint32_t /*serial*/, std::int32_t direction) override {
        unit.ClearBuffers(direction);
        return 0;
    }
    std::int32_t SendComm(std::uint32_t /*serial*/, ByteView frame) override {
        sent.emplace_back(frame.begin(), frame.end());
        return unit.Send(frame);
    }
    std::int32_t RecvComm(std::uint32_t /*serial*/, std::span<std::uint8_t> buffer,
                          std::int32_t /*timeout*/) override {
        Bytes reply;
        const std::int32_t result = unit.Receive(reply);
        if (result < 0) {
            return result;
        }
        if (reply.size() > buffer.size()) {
            return kCommReceivedSizeInvalid;
        }
        std::copy(reply.begin(), reply.end(), buffer.begin());
        return result;
    }

    bool LinkClosed() const { return opens > 0 && opens == closes; }

    emu::EmulatedUnit unit;
    std::vector<Bytes> sent;  // every frame, as sent
    int opens = 0;
    int closes = 0;

  private:
    bool Listed(UnitSelector family) const {
        const UnitSelector own = emu::ModelSelector(unit.model());
        return own.selector == family.selector && own.flag == family.flag;
    }
};

}  // namespace vonnet::recoverytest
