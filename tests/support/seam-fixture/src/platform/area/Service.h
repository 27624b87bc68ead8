#pragma once
// A service header that wrongly pulls the host API in.
#include "platform/Runtime.h"
