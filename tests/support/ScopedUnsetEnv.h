// Removes an environment variable for the life of the object and restores it afterwards.
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace vonnet::test {

class ScopedUnsetEnv {
  public:
    explicit ScopedUnsetEnv(const char* name) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        unsetenv(name);
    }
    ~ScopedUnsetEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        }
    }
    ScopedUnsetEnv(const ScopedUnsetEnv&) = delete;
    ScopedUnsetEnv& operator=(const ScopedUnsetEnv&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace vonnet::test
