// libvonnet-emu-comm.so: the USB communication library's seven functions, answered by the
// emulator daemon (socket from VONNET_EMULATOR_SOCKET, else the per-user default). The
// results are those of EmulatorCommLibrary; no exception ever leaves a function.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/protocol/VxLX900Comm.h"
#include "emulator/client/EmulatorCommLibrary.h"

namespace {

using vonnet::emu::EmulatorCommLibrary;

// Built on first use and destroyed when the library is unloaded, closing its connection.
EmulatorCommLibrary& Library() {
    static EmulatorCommLibrary library;
    return library;
}

}  // namespace

extern "C" {

VXLX900COMM_API int32_t VxLX900_GetConnectNum(uint8_t*, uint32_t, uint32_t selector, int32_t flag) {
    try {
        return Library().GetConnectNum({selector, flag});
    } catch (...) {
        return 0;
    }
}

VXLX900COMM_API int32_t VxLX900_GetSerial(uint32_t* serials, uint32_t capacity, uint32_t selector,
                                          int32_t flag) {
    if (serials == nullptr || capacity == 0) {
        return 0;
    }
    try {
        return Library().GetSerial(std::span<uint32_t>(serials, capacity), {selector, flag});
    } catch (...) {
        return 0;
    }
}

VXLX900COMM_API int32_t VxLX900_OpenUSBComm(uint32_t serial) {
    try {
        return Library().OpenUSBComm(serial);
    } catch (...) {
        return vonnet::kCommUsbOpenError;
    }
}

VXLX900COMM_API int32_t VxLX900_CloseComm(uint32_t serial) {
    try {
        return Library().CloseComm(serial);
    } catch (...) {
        return vonnet::kCommUsbOpenError;
    }
}

VXLX900COMM_API int32_t VxLX900_ClearCommBuf(uint32_t serial, int32_t direction) {
    try {
        return Library().ClearCommBuf(serial, direction);
    } catch (...) {
        return vonnet::kCommUsbOpenError;
    }
}

VXLX900COMM_API int32_t VxLX900_SendComm(uint32_t serial, const uint8_t* frame, uint32_t length) {
    if (frame == nullptr) {
        return vonnet::kCommSendError;
    }
    try {
        return Library().SendComm(serial, vonnet::ByteView(frame, length));
    } catch (...) {
        return vonnet::kCommSendError;
    }
}

VXLX900COMM_API int32_t VxLX900_RecvComm(uint32_t serial, uint8_t* buffer, uint32_t size,
                                         int32_t timeout) {
    if (buffer == nullptr) {
        return vonnet::kCommReceivedSizeInvalid;
    }
    try {
        return Library().RecvComm(serial, std::span<uint8_t>(buffer, size), timeout);
    } catch (...) {
        return vonnet::kCommReceiveTimeout;
    }
}

}  // extern "C"
