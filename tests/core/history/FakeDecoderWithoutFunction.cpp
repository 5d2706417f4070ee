// A library that loads but lacks the decoding function.
#include <cstdint>

extern "C" __attribute__((visibility("default"))) std::int32_t VxCryptFunc_Other() {
    return 0;
}
