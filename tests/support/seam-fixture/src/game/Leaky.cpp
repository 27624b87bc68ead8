/*
 * Calls world() and runtime(), including only the area service header.
 */
#include "platform/area/Service.h"

void f() { world().log(); runtime().log(); }
