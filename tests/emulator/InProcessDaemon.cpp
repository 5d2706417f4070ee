/*
 * Serves a Server from a background thread in a temporary folder made for one test. Construction
 * makes the folder, sets the socket path and starts the thread; destruction stops the server,
 * joins the thread and only then removes the folder.
 */
#include "InProcessDaemon.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace vonnet::emu::test {

ScratchFolder::ScratchFolder() {
    char pattern[] = "/tmp/vonnet-emu-test-XXXXXX";
    if (::mkdtemp(pattern) != nullptr) {
        path_ = pattern;
    }
}

ScratchFolder::~ScratchFolder() {
    if (!path_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
}

InProcessDaemon::InProcessDaemon(ServerOptions options) : options_(std::move(options)) {
    char pattern[] = "/tmp/vonnet-emu-test-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        error_ = "mkdtemp failed";
        return;
    }
    folder_ = pattern;
    socketPath_ = folder_ + "/socket";
    options_.socketPath = socketPath_;
    Start();
}

InProcessDaemon::~InProcessDaemon() {
    Stop();
    if (!folder_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
}

void InProcessDaemon::Start() {
    // A new stream for each start: after Restart(), log() no longer holds what the former daemon
    // reported.
    log_ = std::make_unique<std::ostringstream>();
    server_ = Server::Create(options_, *log_, error_);
    if (server_) {
        // The thread holds a bare pointer, so Stop() must join it before server_ is reset.
        thread_ = std::thread([server = server_.get()] { server->Run(); });
    }
}

void InProcessDaemon::Stop() {
    // After a failed start or an earlier Stop() there is no thread, and joining one would throw.
    if (server_) {
        server_->Stop();
        thread_.join();
        server_.reset();
    }
}

void InProcessDaemon::Restart() {
    Stop();
    Start();
}

std::string InProcessDaemon::log() const {
    return log_ ? log_->str() : std::string();
}

}  // namespace vonnet::emu::test
