#include "platform/World.h"
#include <vector>
