#include "core/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace vonnet::platform {

std::unique_ptr<SharedLibrary> SharedLibrary::Open(const std::string& absolutePath) {
    // dlopen searches LD_LIBRARY_PATH and the system folders for a name without a slash;
    // a relative path would depend on the working folder. Only a full path is loaded.
    if (absolutePath.empty() || absolutePath.front() != '/') {
        return nullptr;
    }
    void* handle = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        return nullptr;
    }
    return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, absolutePath));
}

SharedLibrary::~SharedLibrary() {
    dlclose(handle_);
}

void* SharedLibrary::Symbol(const char* name) const {
    return dlsym(handle_, name);
}

}  // namespace vonnet::platform
