// libFuzzer entry for the preferences reader; see DEVELOPERS.md.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::preferences(data, size);
    return 0;
}
