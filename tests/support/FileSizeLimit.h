// Runs a piece of a test in a child process that may not write beyond a file size, as a
// nearly full disk would stop it: a write past the limit fails with EFBIG.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstddef>
#include <functional>

namespace vonnet::test {

// The child's exit status (body's result, kept to 0-255), or -1 when it did not exit.
inline int RunWithFileSizeLimit(std::size_t bytes, const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{static_cast<rlim_t>(bytes), static_cast<rlim_t>(bytes)};
        // Without SIGXFSZ ignored the child would be killed instead of seeing the error.
        std::signal(SIGXFSZ, SIG_IGN);
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            ::_exit(255);
        }
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace vonnet::test
