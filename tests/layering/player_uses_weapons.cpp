// Must not compile: the player reaches the weapons only through its face (player/WeaponInHands.h).
#include "weapons/gc_AmmoManager.h"
