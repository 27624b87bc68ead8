// libFuzzer entry point: game level.
#include "GameLevelTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::gameLevel(data, size);
    return 0;
}
