// Turns one decoded request into the rack's operation and its reply. Trace and Stop are
// the server's own (they concern the connection and the daemon, not a unit).
#pragma once

#include "emulator/daemon/UnitRack.h"
#include "emulator/wire/WireProtocol.h"

namespace vonnet::emu {

// Never throws: a unit that fails unexpectedly answers as a unit that is not there (-22,
// or -28 for a reply), a control request with a failure.
wire::Reply HandleRequest(UnitRack& rack, const wire::Request& request, ConnectionId connection);

}  // namespace vonnet::emu
