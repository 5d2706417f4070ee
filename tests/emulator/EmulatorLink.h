// A test's link to the emulator daemon that its CTest fixture started: the emulator's USB
// library loaded as the program loads its own, and units plugged, faulted, read and pulled
// out through the control client. Whatever a test plugged is pulled out when this goes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/protocol/CommLibrary.h"
#include "core/text/Bytes.h"
#include "emulator/client/ControlClient.h"
#include "emulator/unit/EmulatedUnit.h"

namespace vonnet::test {

class EmulatorLink {
  public:
    // Loads the library and pulls out whatever an earlier test left plugged in: the daemon
    // belongs to one group of tests, taken one test at a time. ok() tells
    // whether both worked; error() says why not.
    EmulatorLink();
    ~EmulatorLink();
    EmulatorLink(const EmulatorLink&) = delete;
    EmulatorLink& operator=(const EmulatorLink&) = delete;

    bool ok() const noexcept { return library_ != nullptr && error_.empty(); }
    const std::string& error() const noexcept { return error_; }
    CommLibrary& library() { return *library_; }

    // The serial number plugged, 0 on failure (error() then says why).
    std::uint32_t Plug(emu::Model model, const std::vector<std::string>& options = {},
                       std::optional<std::uint32_t> serial = std::nullopt);
    bool Unplug(std::uint32_t serial);
    bool Fault(std::uint32_t serial, const std::vector<std::string>& args);
    // The daemon's dump of the unit (empty on failure) and one of its lines by prefix.
    std::string Dump(std::uint32_t serial);
    std::string DumpLine(std::uint32_t serial, const std::string& prefix);
    // How many exchanges of the command the unit has answered.
    int Exchanges(std::uint32_t serial, const std::string& command);

    // The same from a dump already taken: its line that starts with the prefix, without it
    // (empty when there is none), and the count of a command in its "exchanges:" line.
    static std::string LineOf(const std::string& dump, const std::string& prefix);
    static int ExchangesIn(const std::string& dump, const std::string& command);
    // The unit's settings area, read and written over the executor as the program does.
    Bytes ReadArea(std::uint32_t serial);
    bool FillArea(std::uint32_t serial, const Bytes& bytes, bool withSave);

  private:
    emu::ControlClient control_;
    std::unique_ptr<CommLibrary> library_;
    std::vector<std::uint32_t> plugged_;
    std::string error_;
};

}  // namespace vonnet::test
