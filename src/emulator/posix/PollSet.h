// Waiting for any of many descriptors at once: the daemon's one loop watches its listening
// socket, its wake-up pipes and every client that is between requests.
#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

struct pollfd;

namespace vonnet::emu::posix {

class PollSet {
  public:
    PollSet();
    ~PollSet();
    PollSet(const PollSet&) = delete;
    PollSet& operator=(const PollSet&) = delete;

    void Clear();
    // Watches fd for reading; the index its readiness is asked for by.
    std::size_t Add(int fd);

    // Waits up to span for one of them; false when the wait itself failed (an interrupted
    // wait returns true with nothing ready).
    bool Wait(std::chrono::milliseconds span);
    // Readable, hung up or in error after the last Wait: a read will not block.
    bool Ready(std::size_t index) const;

  private:
    std::vector<pollfd> entries_;
};

}  // namespace vonnet::emu::posix
