#include "emulator/posix/PollSet.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace vonnet::emu::posix {

PollSet::PollSet() = default;
PollSet::~PollSet() = default;

void PollSet::Clear() {
    entries_.clear();
}

std::size_t PollSet::Add(int fd) {
    entries_.push_back(pollfd{fd, POLLIN, 0});
    return entries_.size() - 1;
}

bool PollSet::Wait(std::chrono::milliseconds span) {
    for (pollfd& entry : entries_) {
        entry.revents = 0;
    }
    const auto longest = std::chrono::milliseconds(std::numeric_limits<int>::max());
    const int timeout =
        static_cast<int>(std::max(std::chrono::milliseconds(0), std::min(span, longest)).count());
    const int ready = ::poll(entries_.data(), static_cast<nfds_t>(entries_.size()), timeout);
    return ready >= 0 || errno == EINTR;
}

bool PollSet::Ready(std::size_t index) const {
    return index < entries_.size() && entries_[index].revents != 0;
}

}  // namespace vonnet::emu::posix
