// libFuzzer entry point: a stored player record read into the game's PlayerSaver.
#include "PlayerSaverTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::playerSaver(data, size);
    return 0;
}
