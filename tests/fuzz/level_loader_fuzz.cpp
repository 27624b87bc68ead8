// libFuzzer entry point: level loader.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::levelLoader(data, size);
    return 0;
}
