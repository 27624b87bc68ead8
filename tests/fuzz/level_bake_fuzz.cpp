// libFuzzer entry point: level bake.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::levelBake(data, size);
    return 0;
}
