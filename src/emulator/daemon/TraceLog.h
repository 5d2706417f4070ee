// The daemon's trace: the most recent lines the units and the daemon wrote, kept in a
// bounded ring, and a way for followers to wait for the next ones.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace vonnet::emu {

class TraceLog {
  public:
    static constexpr std::size_t kDefaultCapacity = 1000;
    // A longer line is cut to this length, so one unit cannot fill the ring with one frame.
    static constexpr std::size_t kMaxLineBytes = 4096;

    explicit TraceLog(std::size_t capacity = kDefaultCapacity);

    void Add(std::string line);

    // The lines from number next on that are still kept (all of them for 0), and next moved
    // past them. Lines are numbered from 0 in the order they came.
    std::vector<std::string> Since(std::uint64_t& next) const;

    // Waits until there is a line numbered next or later, the span passes, or Stop;
    // true when there is such a line.
    bool WaitFor(std::uint64_t next, std::chrono::milliseconds span) const;

    // Wakes every waiter for good.
    void Stop();
    bool stopped() const;

    // Followers inside WaitFor now: lets a test add a line only once a follower waits.
    std::size_t waiting() const;

  private:
    const std::size_t capacity_;
    mutable std::mutex mutex_;
    mutable std::condition_variable added_;
    std::deque<std::string> lines_;
    std::uint64_t total_ = 0;  // lines ever added
    bool stopped_ = false;
    mutable std::size_t waiting_ = 0;
};

}  // namespace vonnet::emu
