#pragma once
// The preference keys of saved games and the run counters of saving and loading.
//
//   <slot>                 the player's record (compact JSON text of PlayerSaver)
//   <slot>_LoadedScene     the scene that was active when it was saved
//   <slot>_ProgressMsg     the save point's progress message, shown on the slot buttons
//   LastSavedKey           the slot the next enabled player resumes from
// Slot keys are level-design strings, one per slot; nothing is derived from them.
#include <string>
#include <string_view>

namespace Corvane::SaveKeys {

inline constexpr const char* kLastSavedKey = "LastSavedKey";
inline std::string loadedScene(std::string_view slot) { return std::string(slot) + "_LoadedScene"; }
inline std::string progressMessage(std::string_view slot) { return std::string(slot) + "_ProgressMsg"; }

inline constexpr const char* kSavesCounter = "saves";  // records written
inline constexpr const char* kLoadsCounter = "loads";  // records applied to a player

}  // namespace Corvane::SaveKeys
