// Whole wire messages over a connected socket: the length prefix written and checked here,
// so that no reader ever allocates more than kMaxMessageBytes for one message.
#pragma once

#include "core/text/Bytes.h"
#include "emulator/posix/UnixSocket.h"

namespace vonnet::emu::wire {

// kFailed for an empty body or one above the bound (nothing is written then).
posix::IoResult WriteMessage(const posix::UnixSocket& socket, ByteView body,
                             posix::Deadline deadline);

// kFailed for a declared length of 0 or above the bound; the connection is then out of
// step and must be dropped.
posix::IoResult ReadMessage(const posix::UnixSocket& socket, Bytes& body, posix::Deadline deadline);

}  // namespace vonnet::emu::wire
