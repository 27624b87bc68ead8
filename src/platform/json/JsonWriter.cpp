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
// JsonSerializer.h only forward-declares Component, so its fromJson template needs this body where
// the class is complete.
Runtime* runtimeOfComponent(const Component& c) { return &c.runtime(); }
}  // namespace detail

namespace {

// Walks a value depth first and appends its text to `out_`. visitValue picks the write overload
// for the field's kind, and lists and records call value() again for their parts with a longer
// `where`. The first false stops the whole walk and leaves half-written text behind, which
// toJsonText throws away.
class Writer {
public:
    explicit Writer(std::string& out) : out_(out) {}

    bool value(const TypeDesc& t, const void* v, const std::string& where) {
        return visitValue(t, v, [&](auto&& typed) { return write(typed, where); });
    }

    std::string error;

private:
    // Returns false so that a caller can fail and return in one statement.
    bool fail(const std::string& where, const std::string& what) {
        error = (where.empty() ? std::string("value") : where) + " " + what;
        return false;
    }

    bool write(const bool& b, const std::string&) {
        out_ += b ? "true" : "false";
        return true;
    }
    bool write(const int& i, const std::string&) { return integer(i); }
    bool write(EnumValue<const void*> e, const std::string&) { return integer(e.get()); }  // by value, never by name
    bool write(const LayerMaskField& m, const std::string&) { return integer(m.value); }
    bool write(const float& f, const std::string& where) { return real(f, where); }
    bool write(const double& d, const std::string& where) { return real(d, where); }
    bool write(const std::string& s, const std::string&) {
        appendString(s, out_);
        return true;
    }
    template <FloatTuple V>
    bool write(const V& v, const std::string& where) {
        out_ += '{';
        bool first = true;
        for (const FloatMember& m : floatMembers<V>()) {
            if (!first) out_ += ',';
            first = false;
            out_ += '"';
            out_ += m.name;
            out_ += "\":";
            // Members go through the same real() as plain floats, so a NaN in one of them fails
            // the whole value.
            if (!real(m.in(&v), where + "." + m.name)) return false;
        }
        out_ += '}';
        return true;
    }
    bool write(ListValue<const void*> list, const std::string& where) {
        out_ += '[';
        for (std::size_t i = 0, n = list.size(); i < n; ++i) {
            if (i) out_ += ',';
            if (!value(list.element(), list.at(i), where + "[" + std::to_string(i) + "]")) return false;
        }
        out_ += ']';
        return true;
    }
    bool write(RecordValue<const void*> record, const std::string& where) {
        out_ += '{';
        bool first = true;
        for (const FieldDesc* f : record.type.allFields()) {
            // Tested before the comma is written, so a skipped field leaves no stray comma. The
            // reader skips by the same test, and the two must stay alike.
            if (!f->saved() || !savedKind(*f->type)) continue;
            if (!first) out_ += ',';
            first = false;
            appendString(f->name, out_);
            out_ += ':';
            if (!value(*f->type, f->get(record.value), where.empty() ? f->name : where + "." + f->name)) return false;
        }
        out_ += '}';
        return true;
    }
    template <ReferenceView R>
    bool write(R ref, const std::string&) {
        appendIdentity(ref.type, identityOf(ref), out_);
        return true;
    }
    // Curves and events are level data; only one inside a list gets here.
    bool write(const Curve&, const std::string&) {
        // A placeholder keeps the array's length. The reader appends one element per array item,
        // so dropping this one would shorten the list.
        out_ += "null";
        return true;
    }
    bool write(const Event&, const std::string&) {
        out_ += "null";
        return true;
    }

    template <class I>
    bool integer(I i) {
        // Room for any 64-bit integer: the longest, -9223372036854775808, takes 20 characters.
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, i);
        out_.append(buf, r.ptr);
        return true;
    }

    // F must stay the field's own type. The float 0.1f gives "0.1", but widened to double first it
    // would give "0.10000000149011612".
    template <class F>
    bool real(F f, const std::string& where) {
        // to_chars would print "inf" or "nan" here, which JSON does not have.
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

    // Owned by the caller and must outlive the Writer.
    std::string& out_;
};

}  // namespace

bool toJsonText(const TypeDesc& type, const void* value, std::string& out, std::string* error) {
    // Built in a local string, so `out` keeps its old content on failure and is replaced, not
    // appended to, on success.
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
