// libFuzzer entry point: level check.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::levelCheck(data, size);
    return 0;
}
