// Runs a piece of a test in a child process of its own, for what must not touch the test's
// process: a lowered limit, a process that is killed.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace vonnet::test {

// The child's exit status (body's result, kept to 0-255), or -1 when it did not exit.
inline int ExitStatusInChild(const std::function<int()>& body) {
    const pid_t child = ::fork();
    if (child == 0) {
        ::_exit(body());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

}  // namespace vonnet::test
