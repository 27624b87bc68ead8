// Must not compile: the menus build on the saved games, which reach the menu audio manager only
// through persistence/MenuMusic.h.
#include "menus/MainMenuAudioManager.h"
