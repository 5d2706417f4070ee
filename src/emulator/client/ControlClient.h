// The control side of the emulator: plugging and unplugging units, listing, dumping and
// faulting them, reading the trace and stopping the daemon. vonnet-emu's commands and the
// end-to-end tests call it; each call is one exchange on the client's connection.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "emulator/client/DaemonConnection.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu {

struct ControlOutcome {
    wire::OutcomeStatus status = wire::OutcomeStatus::kOk;
    std::string error;  // for the user, when status is not kOk

    bool ok() const { return status == wire::OutcomeStatus::kOk; }
};

class ControlClient {
  public:
    explicit ControlClient(std::string socketPath);

    // The serial of the new unit in plugged: the one asked for, or one the daemon chose.
    // With after (0 to wire::kMaxWaitMilliseconds) the daemon plugs the unit in, or pulls it
    // out, that long later; the call returns at once, plugged holding the serial the unit is
    // to have.
    ControlOutcome Plug(std::string_view model, std::optional<std::uint32_t> serial,
                        const std::vector<std::string>& options, std::uint32_t& plugged,
                        std::chrono::milliseconds after = {});
    ControlOutcome Unplug(std::uint32_t serial, std::chrono::milliseconds after = {});
    ControlOutcome List(std::vector<wire::UnitEntry>& units);
    ControlOutcome Dump(std::uint32_t serial, bool json, bool showSecrets, std::string& text);
    // args: KIND and its arguments.
    ControlOutcome Fault(std::uint32_t serial, const std::vector<std::string>& args);
    // Hands each trace line to line (the recent ones, then with follow the new ones as they
    // come) until line returns false, the daemon ends, or without follow the recent lines
    // are out.
    ControlOutcome Trace(bool follow, const std::function<bool(const std::string&)>& line);
    // Returns once the daemon has hung up, its socket removed.
    ControlOutcome Stop();

  private:
    ControlOutcome Exchange(const wire::Request& request, wire::Reply& reply);
    ControlOutcome ConnectionFailure();

    DaemonConnection connection_;
};

}  // namespace vonnet::emu
