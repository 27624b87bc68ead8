// Object -> compact JSON text, built directly so that member order and number forms are exactly
// the documented ones.
#include <charconv>
#include <cmath>
#include <cstdint>

#include "platform/Component.h"
#include "platform/Runtime.h"
#include "platform/json/JsonRefs.h"
#include "platform/json/JsonSerializer.h"

namespace platform {

namespace detail {
Runtime* runtimeOfComponent(const Component& c) { return &c.runtime(); }
}  // namespace detail

namespace {

class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    bool value(const TypeDesc& t, const void* v, const std::string& where) {
        switch (t.kind) {
            case FieldKind::Bool: out_ += *static_cast<const bool*>(v) ? "true" : "false"; return true;
            case FieldKind::Int: integer(*static_cast<const int*>(v)); return true;
            case FieldKind::Enum: integer(t.getInt(v)); return true;
            case FieldKind::LayerMask: integer(static_cast<std::uint32_t>(t.getInt(v))); return true;
            case FieldKind::Float: return real(*static_cast<const float*>(v), where);
            case FieldKind::Double: return real(*static_cast<const double*>(v), where);
            case FieldKind::String: string(*static_cast<const std::string*>(v)); return true;
            case FieldKind::Vec2:
            case FieldKind::Vec3:
            case FieldKind::Quat:
            case FieldKind::Color: return floats(floatMembers(t.kind), v, where);
            case FieldKind::List: return list(t, v, where);
            case FieldKind::Record: return record(t, v, where);
            case FieldKind::ObjectRef:
            case FieldKind::ComponentRef:
            case FieldKind::Asset: appendIdentity(t, identityOf(t, v), out_); return true;
            case FieldKind::Curve:
            case FieldKind::Event: out_ += "null"; return true;  // only reached inside a list
        }
        return fail(where, "has a kind the serializer does not know");
    }

    std::string error;

private:
    bool fail(const std::string& where, const std::string& what) {
        error = (where.empty() ? std::string("value") : where) + " " + what;
        return false;
    }

    template <class I>
    void integer(I i) {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, i);
        out_.append(buf, r.ptr);
    }

    template <class F>
    bool real(F f, const std::string& where) {
        if (!std::isfinite(f)) return fail(where, "is not a finite number and cannot be written");
        if (f == 0 && std::signbit(f)) {
            out_ += "-0.0";  // "-0" would be read as the integer 0 and lose the sign
            return true;
        }
        char buf[40];
        auto r = std::to_chars(buf, buf + sizeof buf, f);  // shortest form that reads back the same
        out_.append(buf, r.ptr);
        return true;
    }

    void string(const std::string& s) { appendString(s, out_); }

    bool floats(std::span<const FloatMember> members, const void* v, const std::string& where) {
        out_ += '{';
        bool first = true;
        for (const FloatMember& m : members) {
            if (!first) out_ += ',';
            first = false;
            out_ += '"';
            out_ += m.name;
            out_ += "\":";
            if (!real(m.in(v), where + "." + m.name)) return false;
        }
        out_ += '}';
        return true;
    }

    bool list(const TypeDesc& t, const void* v, const std::string& where) {
        out_ += '[';
        std::size_t n = t.size(v);
        void* items = const_cast<void*>(v);
        for (std::size_t i = 0; i < n; ++i) {
            if (i) out_ += ',';
            if (!value(*t.element, t.at(items, i), where + "[" + std::to_string(i) + "]")) return false;
        }
        out_ += ']';
        return true;
    }

    bool record(const TypeDesc& t, const void* v, const std::string& where) {
        out_ += '{';
        bool first = true;
        for (const FieldDesc* f : t.allFields()) {
            if (!f->saved() || !savedKind(*f->type)) continue;
            if (!first) out_ += ',';
            first = false;
            string(f->name);
            out_ += ':';
            if (!value(*f->type, f->get(v), where.empty() ? f->name : where + "." + f->name)) return false;
        }
        out_ += '}';
        return true;
    }

    std::string& out_;
};

}  // namespace

bool toJsonText(const TypeDesc& type, const void* value, std::string& out, std::string* error) {
    std::string text;
    Writer w(text);
    if (!w.value(type, value, "")) {
        if (error) *error = w.error;
        return false;
    }
    out = std::move(text);
    return true;
}

}  // namespace platform
