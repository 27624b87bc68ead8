// libFuzzer entry point: catalogue.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::catalogue(data, size);
    return 0;
}
