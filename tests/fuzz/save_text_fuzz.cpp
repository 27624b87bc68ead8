// libFuzzer entry point: save text.
#include "SaveTextTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::saveText(data, size);
    return 0;
}
