// A shared library loaded at run time by its full path, never through a search path,
// and unloaded with its owner.
//
// Error style of this layer: nothing is thrown. A call that fails gives none (a null
// pointer, an empty optional or path) or the system's error number, and the layers above
// word the failure for the user.
#pragma once

#include <cstring>
#include <memory>
#include <string>

namespace vonnet::platform {

class SharedLibrary {
  public:
    // Loads the library; none when the path is not absolute or loading fails (callers
    // report their own code).
    static std::unique_ptr<SharedLibrary> Open(const std::string& absolutePath);

    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The address of an exported C symbol, or null.
    void* Symbol(const char* name) const;

    // The exported function of that name with the given C signature, or null.
    template <typename Signature>
    Signature* Find(const char* name) const {
        void* address = Symbol(name);
        Signature* function = nullptr;
        static_assert(sizeof(function) == sizeof(address));
        std::memcpy(&function, &address, sizeof(function));
        return function;
    }

    const std::string& path() const { return path_; }

  private:
    SharedLibrary(void* handle, std::string path) : handle_(handle), path_(std::move(path)) {}

    void* handle_;
    std::string path_;
};

}  // namespace vonnet::platform
