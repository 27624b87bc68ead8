// libFuzzer entry point for the input-script parser.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::inputScript(data, size);
    return 0;
}
