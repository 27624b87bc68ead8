#pragma once
// The level reader's one reader per field kind, behind readValue() (internal to ValueReader*.cpp
// and ReferencePaths.cpp). Each reader overwrites its value from the site's JSON, or reports a
// fault at the site and returns false. People write this form, so it takes more spellings than
// the save form on purpose (arrays or members, names for enums and layers, hex colours, paths).
#include <string>

#include "platform/ReflectionVisit.h"
#include "platform/level/ValueReader.h"

namespace platform::level {

// The JSON being read, and where: the scope and the field name that messages carry.
struct ReadSite {
    const Json& j;
    const ReadScope& scope;
    const std::string& field;
    bool fault(const std::string& message) const {
        scope.fault(field, message);
        return false;
    }
    bool wrong(const std::string& expected) const {
        return fault("wrong type: expected " + expected + ", got " + describe(j));
    }
};

// The component a reference names on `target` (ReferencePaths.cpp): by registered type name in
// {"component": "Type"}, or else the first component that `accepts` takes (any, when null).
Component* pickComponent(SceneObject& target, const Json& j, const ReadScope& scope, bool (*accepts)(const Component*),
                         std::string& problem);

// The argument `op` takes, from `j` (null when none is given); faults are reported at `field`.
bool readEventArg(const Json* j, const OperationDesc& op, EventArg& arg, const ReadScope& scope,
                  const std::string& field);

// A finite number in range of a 32-bit float.
bool toFloat(const Json& j, float& out);

bool read(bool& v, const ReadSite& at);
bool read(int& v, const ReadSite& at);
bool read(float& v, const ReadSite& at);
bool read(double& v, const ReadSite& at);
bool read(std::string& v, const ReadSite& at);
bool read(EnumValue<void*> v, const ReadSite& at);
bool read(LayerMaskField& v, const ReadSite& at);

bool read(Vec2& v, const ReadSite& at);
bool read(Vec3& v, const ReadSite& at);
bool read(Quat& v, const ReadSite& at);
bool read(Color& v, const ReadSite& at);
bool read(Curve& v, const ReadSite& at);

bool read(ObjectRefValue<void*> v, const ReadSite& at);
bool read(ComponentRefValue<void*> v, const ReadSite& at);
bool read(AssetValue<void*> v, const ReadSite& at);
bool read(Event& v, const ReadSite& at);

}  // namespace platform::level
