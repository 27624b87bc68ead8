// Level readers of the float-tuple kinds (vectors, rotations, colours) and of curves.
#include <span>

#include "platform/level/ValueReaders.h"

namespace platform::level {

namespace {

// The members of a float tuple from an array of `minCount` up to all members, in order, or from
// an object with member names (missing members keep their values). Reads into `out` only when
// every number is good.
template <FloatTuple V>
bool readFloats(const Json& j, V& out, std::size_t minCount) {
    // Array positions and member names both go through this one table, so its order decides which
    // number lands in which member.
    const std::span<const FloatMember> members = floatMembers<V>();
    // Starting from `out` is what lets a missing member keep its value: {"y": 2} read over (1, 5,
    // 3) gives (1, 2, 3).
    V v = out;
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > members.size()) return false;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!toFloat(j[i], members[i].in(&v))) return false;
    } else if (j.is_object()) {
        // A name outside the table runs k to members.size() and fails the whole read, so a
        // misspelt member is reported and not skipped. An empty object passes and changes nothing.
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::size_t k = 0;
            while (k < members.size() && it.key() != members[k].name) ++k;
            if (k == members.size() || !toFloat(it.value(), members[k].in(&v))) return false;
        }
    } else {
        return false;
    }
    out = v;
    return true;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readHexColor(const std::string& s, Color& c) {
    // Seven characters are '#' and three digit pairs, nine add an alpha pair. The exact sizes also
    // keep s[i + 1] below in range.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    // Alpha starts at 1, so the short form is opaque.
    float parts[4] = {0, 0, 0, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = hexDigit(s[i]), lo = hexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        // A pair gives 0 to 255, scaled to 0 to 1: "80" is 8 * 16 + 0 = 128, about 0.502.
        parts[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    c = Color(parts[0], parts[1], parts[2], parts[3]);
    return true;
}

// [time, value], [time, value, inTangent, outTangent], or an object with "time" and "value".
bool readCurveKey(const Json& j, CurveKey& k) {
    float v[4] = {0, 0, 0, 0};
    if (j.is_array()) {
        // Three numbers are refused, as they would give one tangent without the other. The object
        // form does accept a single tangent and leaves the other at 0.
        if (j.size() != 2 && j.size() != 4) return false;
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!toFloat(j[i], v[i])) return false;
    } else {
        static const char* const names[] = {"time", "value", "inTangent", "outTangent"};
        if (!j.is_object() || !j.contains("time") || !j.contains("value")) return false;
        for (auto it = j.begin(); it != j.end(); ++it) {
            std::size_t n = 0;
            while (n < 4 && it.key() != names[n]) ++n;
            if (n == 4 || !toFloat(it.value(), v[n])) return false;
        }
    }
    k = {v[0], v[1], v[2], v[3]};
    return true;
}

}  // namespace

bool read(Vec2& v, const ReadSite& at) { return readFloats(at.j, v, 2) || at.wrong("[x, y]"); }

bool read(Vec3& v, const ReadSite& at) { return readFloats(at.j, v, 3) || at.wrong("[x, y, z]"); }

bool read(Quat& q, const ReadSite& at) {
    const char* expected = "Euler angles [x, y, z] or a quaternion";
    // The array's length picks the form: three numbers are Euler angles, four are quaternion
    // members.
    if (at.j.is_array() && at.j.size() == 3) {
        Vec3 e;
        if (!readFloats(at.j, e, 3)) return at.wrong(expected);
        q = Quat::euler(e);
        return true;
    }
    // An object that names only some members is merged with the current rotation before the result
    // is normalized.
    Quat r = q;
    if (!readFloats(at.j, r, 4)) return at.wrong(expected);
    // The limit is on the squared length, so lengths below about 1e-6 are refused before
    // normalized() would divide by them.
    if (r.x * r.x + r.y * r.y + r.z * r.z + r.w * r.w < 1e-12f) return at.fault("a zero quaternion is not a rotation");
    q = r.normalized();
    return true;
}

bool read(Color& c, const ReadSite& at) {
    const char* expected = "[r, g, b, a] or \"#RRGGBB\"";
    if (at.j.is_string()) return readHexColor(at.j.get<std::string>(), c) || at.wrong(expected);
    Color v = c;
    // An object without an alpha member keeps the current alpha instead.
    if (at.j.is_array()) v.a = 1.0f;  // [r, g, b] is opaque
    if (!readFloats(at.j, v, 3)) return at.wrong(expected);
    c = v;
    return true;
}

bool read(Curve& v, const ReadSite& at) {
    const char* expected = "a list of keys [time, value] or [time, value, inTangent, outTangent]";
    const Json& j = at.j;
    // {"keys": [...]} is unwrapped only when "keys" is its sole member; an object with more in it
    // fails the array test below.
    const Json& keys = j.is_object() && j.contains("keys") && j.size() == 1 ? j["keys"] : j;
    if (!keys.is_array()) return at.wrong(expected);
    Curve curve;
    for (const Json& k : keys) {
        CurveKey key;
        if (!readCurveKey(k, key)) return at.wrong(expected);
        curve.keys.push_back(key);
    }
    // Keys may be written in any time order. An empty list is valid and gives a curve without
    // keys.
    curve.sortKeys();
    v = std::move(curve);
    return true;
}

}  // namespace platform::level
