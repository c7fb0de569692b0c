// libFuzzer entry for the scene reader; see DEVELOPERS.md.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::scene(data, size);
    return 0;
}
