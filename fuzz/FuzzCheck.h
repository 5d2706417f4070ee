// The property checks of the fuzz targets: a broken property aborts, naming its condition and
// line, so that a finding says which property it broke.
#pragma once

#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition) \
    ((condition) ? static_cast<void>(0) : ::vonnet::fuzz::Broken(#condition, __FILE__, __LINE__))

namespace vonnet::fuzz {

[[noreturn]] inline void Broken(const char* condition, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, condition);
    std::abort();
}

}  // namespace vonnet::fuzz
