// The USB communication library loaded at run time from a full path, reached through its
// seven C functions (protocol/VxLX900Comm.h).
#pragma once

#include <memory>
#include <string>

#include "core/protocol/CommLibrary.h"
#include "core/protocol/VxLX900Comm.h"

namespace vonnet {

namespace platform {
class SharedLibrary;
}

class LoadedCommLibrary final : public CommLibrary {
  public:
    // The library at that full path; none when the path is not absolute, the file does not
    // load, or any of the seven functions is missing (a half library is never used).
    static std::unique_ptr<LoadedCommLibrary> Load(const std::string& absolutePath);

    ~LoadedCommLibrary() override;
    LoadedCommLibrary(const LoadedCommLibrary&) = delete;
    LoadedCommLibrary& operator=(const LoadedCommLibrary&) = delete;

    std::int32_t GetConnectNum(UnitSelector family) override;
    // A library that claims more serial numbers than the array holds is believed only up to
    // the array's size, so that callers never read entries nobody wrote.
    std::int32_t GetSerial(std::span<std::uint32_t> serials, UnitSelector family) override;
    std::int32_t OpenUSBComm(std::uint32_t serial) override;
    std::int32_t CloseComm(std::uint32_t serial) override;
    std::int32_t ClearCommBuf(std::uint32_t serial, std::int32_t direction) override;
    std::int32_t SendComm(std::uint32_t serial, ByteView frame) override;
    std::int32_t RecvComm(std::uint32_t serial, std::span<std::uint8_t> buffer,
                          std::int32_t timeout) override;

    const std::string& path() const;

  private:
    struct Functions {
        VxLX900GetConnectNumFunction* getConnectNum = nullptr;
        VxLX900GetSerialFunction* getSerial = nullptr;
        VxLX900OpenUSBCommFunction* openUSBComm = nullptr;
        VxLX900CloseCommFunction* closeComm = nullptr;
        VxLX900ClearCommBufFunction* clearCommBuf = nullptr;
        VxLX900SendCommFunction* sendComm = nullptr;
        VxLX900RecvCommFunction* recvComm = nullptr;
    };

    LoadedCommLibrary(std::unique_ptr<platform::SharedLibrary> library, Functions functions);

    std::unique_ptr<platform::SharedLibrary> library_;
    Functions functions_;
};

}  // namespace vonnet
