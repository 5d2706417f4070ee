#include "emulator/daemon/TraceLog.h"

namespace vonnet::emu {

TraceLog::TraceLog(std::size_t capacity) : capacity_(capacity == 0 ? 1 : capacity) {}

void TraceLog::Add(std::string line) {
    if (line.size() > kMaxLineBytes) {
        line.resize(kMaxLineBytes);
    }
    {
        std::lock_guard lock(mutex_);
        lines_.push_back(std::move(line));
        if (lines_.size() > capacity_) {
            lines_.pop_front();
        }
        ++total_;
    }
    added_.notify_all();
}

std::vector<std::string> TraceLog::Since(std::uint64_t& next) const {
    std::lock_guard lock(mutex_);
    // With 1500 lines added and 1000 kept, first is 500: a reader at 200 resumes at 500 and misses
    // 300 lines.
    const std::uint64_t first = total_ - lines_.size();
    std::uint64_t from = next < first ? first : next;
    std::vector<std::string> lines;
    for (; from < total_; ++from) {
        lines.push_back(lines_[static_cast<std::size_t>(from - first)]);
    }
    next = from;
    return lines;
}

bool TraceLog::WaitFor(std::uint64_t next, std::chrono::milliseconds span) const {
    std::unique_lock lock(mutex_);
    ++waiting_;
    added_.wait_for(lock, span, [&] { return stopped_ || total_ > next; });
    --waiting_;
    return total_ > next;
}

void TraceLog::Stop() {
    {
        std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    added_.notify_all();
}

bool TraceLog::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

std::size_t TraceLog::waiting() const {
    std::lock_guard lock(mutex_);
    return waiting_;
}

}  // namespace vonnet::emu
