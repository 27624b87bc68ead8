// Must not compile: the menus build on the weapons; the weapons read the shop's stored values
// through their own WeaponUpgradesHelper.
#include "menus/MainMenuShopController.h"
