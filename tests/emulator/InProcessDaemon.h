// A daemon served on a thread of the test itself, on a socket in a fresh private folder
// under /tmp (short enough for a socket address whatever the build path), so that a test
// sees exactly the units it plugged.
#pragma once

#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "emulator/daemon/Server.h"

namespace vonnet::emu::test {

class InProcessDaemon {
  public:
    // Starts at once; started() says whether it could.
    explicit InProcessDaemon(ServerOptions options = {});
    ~InProcessDaemon();
    InProcessDaemon(const InProcessDaemon&) = delete;
    InProcessDaemon& operator=(const InProcessDaemon&) = delete;

    bool started() const { return server_ != nullptr; }
    const std::string& error() const { return error_; }
    const std::string& socketPath() const { return socketPath_; }
    const std::string& folder() const { return folder_; }

    // Stops and waits until the daemon has let every client go and removed its socket.
    void Stop();
    // A new daemon on the same socket, as after a restart.
    void Restart();
    // What the daemon reported (refused clients...); read it once the daemon is stopped.
    std::string log() const;

  private:
    void Start();

    ServerOptions options_;
    std::string folder_;
    std::string socketPath_;
    std::string error_;
    std::unique_ptr<std::ostringstream> log_;
    std::unique_ptr<Server> server_;
    std::thread thread_;
};

// A fresh folder "/tmp/vonnet-emu-test-XXXXXX" (mode 0700), removed with its contents.
class ScratchFolder {
  public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

  private:
    std::string path_;
};

}  // namespace vonnet::emu::test
