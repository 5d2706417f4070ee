// A pipe that wakes a thread waiting in poll: Notify may be called from any thread and from
// a signal handler (it only writes one byte).
#pragma once

#include <chrono>

#include "emulator/posix/FileDescriptor.h"
#include "emulator/posix/UnixSocket.h"

namespace vonnet::emu::posix {

class WakePipe {
  public:
    WakePipe();

    // False when the pipe could not be made (the process is out of descriptors).
    bool valid() const { return read_.valid() && write_.valid(); }
    int readFd() const { return read_.get(); }
    int writeFd() const { return write_.get(); }

    void Notify() const;
    // Reads away every byte written so far, so that the next wait waits for a new one.
    void Drain() const;

  private:
    FileDescriptor read_;
    FileDescriptor write_;
};

// What woke a wait on a listening socket and a wake pipe.
struct Wakening {
    bool socket = false;  // a connection is waiting
    bool pipe = false;    // someone asked to stop
    bool failed = false;  // the wait itself failed
};

// Waits up to span for either; both false when the span passed.
Wakening WaitForSocketOrPipe(const UnixSocket& socket, const WakePipe& pipe,
                             std::chrono::milliseconds span);

// Writes one byte to a pipe descriptor; safe in a signal handler.
void NotifyPipe(int writeFd);

// Makes SIGINT and SIGTERM notify the pipe instead of ending the process, for the life of
// the object; the former handlers come back afterwards.
class StopOnSignals {
  public:
    explicit StopOnSignals(const WakePipe& pipe);
    ~StopOnSignals();
    StopOnSignals(const StopOnSignals&) = delete;
    StopOnSignals& operator=(const StopOnSignals&) = delete;
};

}  // namespace vonnet::emu::posix
