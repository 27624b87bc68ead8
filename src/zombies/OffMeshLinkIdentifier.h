#pragma once
// OffMeshLinkIdentifier: on an off-mesh link's object, the animator bools a zombie holds while
// crossing from the link's start side and from its end side.
#include <string>

#include "platform/Component.h"
#include "platform/Reflection.h"

namespace Morvid {

class OffMeshLinkIdentifier : public platform::Component {
public:
    std::string startBoolName;
    std::string endBoolName;

    PLATFORM_TYPE(OffMeshLinkIdentifier) {
        FIELD(startBoolName);
        FIELD(endBoolName);
    }
};

}  // namespace Morvid
