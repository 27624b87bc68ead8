// libFuzzer entry point: input script.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::inputScript(data, size);
    return 0;
}
