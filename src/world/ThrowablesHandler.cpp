#include "world/ThrowablesHandler.h"

namespace Corvane {

void ThrowablesHandler::onCreate() { Instance.set(*this); }

void ThrowablesHandler::onDestroy() { Instance.clear(*this); }

}  // namespace Corvane
