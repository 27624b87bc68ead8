// Level readers of the plain kinds: bool, integer, float, double, string, enumeration, layer mask.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/Layers.h"
#include "platform/Runtime.h"
#include "platform/level/ValueReaders.h"

namespace platform::level {

namespace {

// Compares in 64 bits, before any narrowing could change the value.
bool inIntRange(std::int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

// Leaves `out` untouched on failure. The limit is checked while the value is still a double: 1e39
// is refused, 7 is taken as 7.0, and 1e-50 rounds to 0.
bool toFloat(const Json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(FLT_MAX)) return false;
    out = static_cast<float>(d);
    return true;
}

bool read(bool& v, const ReadSite& at) {
    if (!at.j.is_boolean()) return at.wrong("true or false");
    v = at.j.get<bool>();
    return true;
}

bool read(int& v, const ReadSite& at) {
    const Json& j = at.j;
    // A number written with a fraction, such as 3.0, is a float to the JSON library and is
    // refused.
    if (!j.is_number_integer()) return at.wrong("an integer");
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would become -1 and pass the range check.
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                               : !inIntRange(j.get<std::int64_t>()))
        return at.fault("integer out of range");
    v = j.get<int>();
    return true;
}

bool read(float& v, const ReadSite& at) {
    // Tested ahead of toFloat(), whose single false would not tell a wrong type from a number too
    // large.
    if (!at.j.is_number()) return at.wrong("a number");
    if (!toFloat(at.j, v)) return at.fault("number out of range of a 32-bit float");
    return true;
}

bool read(double& v, const ReadSite& at) {
    if (!at.j.is_number()) return at.wrong("a number");
    v = at.j.get<double>();
    return true;
}

bool read(std::string& v, const ReadSite& at) {
    if (!at.j.is_string()) return at.wrong("a string");
    v = at.j.get<std::string>();
    return true;
}

bool read(EnumValue<void*> v, const ReadSite& at) {
    const Json& j = at.j;
    if (j.is_string()) {
        int number = 0;
        if (!v.type.enumValue(j.get<std::string>(), number)) {
            std::string names;
            // Lists the accepted names for the message; a type without names advises a number
            // instead.
            for (auto& [n, num] : v.type.enumValues) names += (names.empty() ? "" : ", ") + n;
            return at.fault("unknown value \"" + j.get<std::string>() + "\"" +
                            (names.empty() ? std::string(" (use a number)") : " (one of: " + names + ")"));
        }
        v.set(number);
        return true;
    }
    if (!j.is_number_integer() || !inIntRange(j.get<std::int64_t>())) return at.wrong("a value name or an integer");
    v.set(j.get<int>());
    return true;
}

bool read(LayerMaskField& mask, const ReadSite& at) {
    const Json& j = at.j;
    // A bare integer is the mask's raw bits, while inside a list it is a layer number: 5 sets bits
    // 0 and 2, [5] means layer 5.
    if (j.is_number_integer()) {
        auto v = j.get<std::int64_t>();
        if (v < 0 || v > 0xFFFFFFFFll) return at.fault("layer mask out of range");
        mask.value = static_cast<std::uint32_t>(v);
        return true;
    }
    if (j.is_string()) {
        // These two words work only as a bare string; in a list they are looked up as layer names.
        if (j.get<std::string>() == "Everything") {
            mask.value = kAllLayers;
            return true;
        }
        if (j.get<std::string>() == "Nothing") {
            mask.value = 0;
            return true;
        }
        // A single name is wrapped in a one-element list, so the recursion goes straight to the
        // list branch and ends there.
        const Json one = Json::array({j});
        return read(mask, ReadSite{one, at.scope, at.field});
    }
    if (!j.is_array())
        return at.fault("expected a layer mask (an integer, or a list of layer names or numbers), got " + describe(j));
    // Bits gather in a local, so an unknown layer leaves the mask unchanged. An empty list gives
    // 0, and repeated layers do no harm.
    std::uint32_t bits = 0;
    for (const Json& e : j) {
        const int layer = layerOf(e, at.scope.runtime);
        if (layer < 0) return at.fault("unknown layer " + e.dump());
        bits |= layerBit(layer);
    }
    mask.value = bits;
    return true;
}

}  // namespace platform::level
