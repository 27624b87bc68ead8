// JSON text -> an existing object. Two passes over the parsed text: the first checks every member
// the object would take (types and ranges) without touching it, the second writes. So a bad
// text leaves the object exactly as it was, with no copy of the object needed (components have
// none).
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include <nlohmann/json.hpp>

#include "platform/ReflectionVisit.h"
#include "platform/Runtime.h"
#include "platform/json/JsonParsePath.h"
#include "platform/json/JsonRefs.h"
#include "platform/json/JsonSerializer.h"

namespace platform {

namespace {

using Json = nlohmann::json;

// Doubles below this magnitude round to a finite float (the largest float plus half its ulp, where
// rounding to even would go to infinity); "3.4028235e+38", the largest float's text, is inside.
const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);

const char* jsonTypeName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::object: return "an object";
        case Json::value_t::array: return "an array";
        case Json::value_t::string: return "a string";
        case Json::value_t::boolean: return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned: return "an integer";
        case Json::value_t::number_float: return "a number with a fraction";
        default: return "something else";
    }
}

std::string join(const std::string& where, const std::string& member) {
    return where.empty() ? member : where + "." + member;
}

// A reference's identity as written; false when the text is not a reference form.
bool parseIdentity(const TypeDesc& t, const Json& j, RefIdentity& id) {
    id = {};
    if (j.is_null()) return true;
    if (!j.is_object()) return false;
    auto text = [&](const char* name, std::string& out) {
        auto it = j.find(name);
        if (it == j.end() || !it->is_string()) return false;
        out = it->get<std::string>();
        return true;
    };
    id.none = false;
    if (t.kind == FieldKind::Asset) {
        id.root = "asset";
        return text("asset", id.component) && text("name", id.path);
    }
    for (const char* root : {"object", "template", "resource"})
        if (j.contains(root)) {
            id.root = root;
            if (!text(root, id.path)) return false;
            if (t.kind == FieldKind::ComponentRef && j.contains("component") && !text("component", id.component))
                return false;
            return true;
        }
    return false;
}

class Reader {
public:
    Reader(Runtime* runtime) : runtime_(runtime) {}
    std::string error;

    // Pass 1: would `j` be accepted by a value of type `t`? On the type alone: a list's elements
    // do not exist before pass 2 builds them.
    bool check(const TypeDesc& t, const Json& j, const std::string& where) {
        return visitKind(t, [&](auto kind) { return accepts(kind, t, j, where); });
    }

    // Pass 2: write `j` (already checked) into the value.
    void apply(const TypeDesc& t, const Json& j, void* v) {
        visitValue(t, v, [&](auto&& value) { write(value, j); });
    }

private:
    bool accepts(TypeTag<bool>, const TypeDesc&, const Json& j, const std::string& where) {
        return j.is_boolean() || expected(where, "a boolean", j);
    }
    bool accepts(TypeTag<int>, const TypeDesc&, const Json& j, const std::string& where) {
        return integerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), where);
    }
    bool accepts(TypeTag<LayerMaskField>, const TypeDesc&, const Json& j, const std::string& where) {
        return integerIn(j, 0, std::numeric_limits<std::uint32_t>::max(), where);
    }
    bool accepts(ViewTag<EnumValue>, const TypeDesc& t, const Json& j, const std::string& where) {
        if (!integerIn(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), where)) return false;
        if (t.enumValues.empty()) return true;
        int v = j.get<int>();
        for (auto& [name, value] : t.enumValues)
            if (value == v) return true;
        return fail(where, "is " + std::to_string(v) + ", which names no value of its enumeration");
    }
    bool accepts(TypeTag<float>, const TypeDesc&, const Json& j, const std::string& where) {
        return number(j, kFloatLimit, where);
    }
    bool accepts(TypeTag<double>, const TypeDesc&, const Json& j, const std::string& where) {
        return number(j, std::numeric_limits<double>::infinity(), where);
    }
    bool accepts(TypeTag<std::string>, const TypeDesc&, const Json& j, const std::string& where) {
        return j.is_string() || expected(where, "a string", j);
    }
    template <FloatTuple V>
    bool accepts(TypeTag<V>, const TypeDesc&, const Json& j, const std::string& where) {
        if (!j.is_object()) return expected(where, "an object", j);
        for (const FloatMember& m : floatMembers<V>()) {
            auto it = j.find(m.name);
            if (it != j.end() && !number(*it, kFloatLimit, join(where, m.name))) return false;
        }
        return true;
    }
    bool accepts(ViewTag<ListValue>, const TypeDesc& t, const Json& j, const std::string& where) {
        if (!j.is_array()) return expected(where, "an array", j);
        for (std::size_t i = 0; i < j.size(); ++i)
            if (!check(*t.element, j[i], where + "[" + std::to_string(i) + "]")) return false;
        return true;
    }
    bool accepts(ViewTag<RecordValue>, const TypeDesc& t, const Json& j, const std::string& where) {
        if (!j.is_object()) return expected(where, "an object", j);
        for (const FieldDesc* f : t.allFields()) {
            if (!f->saved() || !savedKind(*f->type)) continue;
            auto it = j.find(f->name);
            if (it != j.end() && !check(*f->type, *it, join(where, f->name))) return false;
        }
        return true;
    }
    template <template <class> class Ref>
        requires ReferenceView<Ref<void*>>
    bool accepts(ViewTag<Ref>, const TypeDesc& t, const Json& j, const std::string& where) {
        RefIdentity id;
        return parseIdentity(t, j, id) || expected(where, "a reference or null", j);
    }
    // Curves and events are never read (they are level data); one in a list is skipped.
    bool accepts(TypeTag<Curve>, const TypeDesc&, const Json&, const std::string&) { return true; }
    bool accepts(TypeTag<Event>, const TypeDesc&, const Json&, const std::string&) { return true; }

    void write(bool& v, const Json& j) { v = j.get<bool>(); }
    void write(int& v, const Json& j) { v = j.get<int>(); }
    void write(EnumValue<void*> v, const Json& j) { v.set(j.get<int>()); }
    void write(LayerMaskField& v, const Json& j) { v.value = j.get<std::uint32_t>(); }
    void write(float& v, const Json& j) { v = static_cast<float>(j.get<double>()); }
    void write(double& v, const Json& j) { v = j.get<double>(); }
    void write(std::string& v, const Json& j) { v = j.get<std::string>(); }
    template <FloatTuple V>
    void write(V& v, const Json& j) {
        for (const FloatMember& m : floatMembers<V>()) {
            auto it = j.find(m.name);
            if (it != j.end()) m.in(&v) = static_cast<float>(it->get<double>());
        }
    }
    void write(ListValue<void*> list, const Json& j) {
        list.clear();
        for (const Json& item : j) apply(list.element(), item, list.append());
    }
    void write(RecordValue<void*> record, const Json& j) {
        for (const FieldDesc* f : record.type.allFields()) {
            if (!f->saved() || !savedKind(*f->type)) continue;
            auto it = j.find(f->name);
            if (it != j.end()) apply(*f->type, *it, f->get(record.value));
        }
    }
    template <ReferenceView R>
    void write(R ref, const Json& j) {
        RefIdentity id;
        parseIdentity(ref.type, j, id);
        if (runtime_) {
            resolveInto(ref, id, *runtime_);
            return;
        }
        // No runtime to look in: only the target already held can be recognised.
        if (!(identityOf(readOnly(ref)) == id)) ref.set(nullptr);
    }
    void write(Curve&, const Json&) {}
    void write(Event&, const Json&) {}

    bool fail(const std::string& where, const std::string& what) {
        error = (where.empty() ? std::string("the text") : where) + " " + what;
        return false;
    }
    bool expected(const std::string& where, const char* what, const Json& j) {
        return fail(where, std::string("should be ") + what + ", not " + jsonTypeName(j));
    }
    bool integerIn(const Json& j, std::int64_t lo, std::int64_t hi, const std::string& where) {
        if (j.is_number_unsigned()) {
            if (j.get<std::uint64_t>() <= static_cast<std::uint64_t>(hi)) return true;
        } else if (j.is_number_integer()) {
            auto v = j.get<std::int64_t>();
            if (v >= lo && v <= hi) return true;
        } else {
            return expected(where, "an integer", j);
        }
        return fail(where, "is out of range");
    }
    // Accepts finite numbers whose magnitude is below `limit`.
    bool number(const Json& j, double limit, const std::string& where) {
        if (!j.is_number()) return expected(where, "a number", j);
        double d = j.get<double>();
        if (!std::isfinite(d) || !(std::fabs(d) < limit)) return fail(where, "is out of range");
        return true;
    }

    Runtime* runtime_;
};

}  // namespace

bool fromJsonText(std::string_view text, const TypeDesc& type, void* value, std::string* error, Runtime* runtime) {
    Json j;
    try {
        j = Json::parse(text.begin(), text.end());
    } catch (const Json::out_of_range& e) {
        // Rare, so only then is the text parsed again to find the member (following the path
        // costs every read a fifth of its time).
        json::ParsePath<Json> path;
        try {
            [[maybe_unused]] Json again = Json::parse(text.begin(), text.end(), std::ref(path));
        } catch (const Json::exception&) {  // expected: the same fault, with the path now where it is
        }
        const std::string where = path.where();
        if (error) *error = (where.empty() ? std::string("the text") : where) + " is out of range (" + e.what() + ")";
        return false;
    } catch (const Json::exception& e) {
        if (error) *error = std::string("malformed JSON: ") + e.what();
        return false;
    }
    Reader r(runtime);
    if (!r.check(type, j, "")) {
        if (error) *error = r.error;
        return false;
    }
    r.apply(type, j, value);
    return true;
}

}  // namespace platform
