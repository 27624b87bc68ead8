// libFuzzer entry point: preferences file.
#include "PreferencesFileTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::preferencesFile(data, size);
    return 0;
}
