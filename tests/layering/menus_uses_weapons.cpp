// Compiles: the shop writes the keys whose suffixes the weapons' upgrade helper defines.
#include "weapons/WeaponUpgradesHelper.h"
