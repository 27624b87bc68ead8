#pragma once
// One dispatch over field kinds for every codec of described values (the level reader, the save
// reader and writer, the state dump, the reference walks). visitValue() hands the visitor the
// value typed by its kind, so a codec is a set of overloads, one per kind or per family of kinds,
// and a kind that a codec forgets fails to compile instead of falling into a default.
//
//   visitValue(type, value, [&](auto&& v) { return write(v); });
//
// Kinds with a fixed C++ type arrive as that type (bool&, int&, float&, double&, std::string&,
// Vec2&, Vec3&, Quat&, Color&, Curve&, LayerMaskField&, Event&), const when the value pointer is
// const. The kinds whose C++ type varies arrive as a small view that carries the type description:
// EnumValue, ListValue, RecordValue (components too), ObjectRefValue, ComponentRefValue,
// AssetValue.
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <span>
#include <type_traits>

#include "platform/Reflection.h"

namespace platform {

// P is void* for a value that may be written, const void* for one that is only read.
template <class P>
struct ValueView {
    static_assert(std::is_same_v<P, void*> || std::is_same_v<P, const void*>);
    const TypeDesc& type;
    P value;
};

template <class P>
struct EnumValue : ValueView<P> {
    int get() const { return this->type.getInt(this->value); }
    void set(int i) const { this->type.setInt(this->value, i); }
};

template <class P>
struct ListValue : ValueView<P> {
    const TypeDesc& element() const { return *this->type.element; }
    std::size_t size() const { return this->type.size(this->value); }
    P at(std::size_t i) const { return this->type.at(const_cast<void*>(this->value), i); }
    void clear() const { this->type.clear(this->value); }
    void* append() const { return this->type.append(this->value); }
};

template <class P>
struct RecordValue : ValueView<P> {};

template <class P>
struct ObjectRefValue : ValueView<P> {
    SceneObject* get() const { return this->type.getObject(this->value); }
    void set(SceneObject* o) const { this->type.setObject(this->value, o); }
};

template <class P>
struct ComponentRefValue : ValueView<P> {
    Component* get() const { return this->type.getComponent(this->value); }
    bool set(Component* c) const { return this->type.setComponent(this->value, c); }  // false: wrong type
    bool accepts(const Component* c) const { return this->type.accepts(c); }
};

template <class P>
struct AssetValue : ValueView<P> {
    std::shared_ptr<Asset> get() const { return this->type.getAsset(this->value); }
    bool set(std::shared_ptr<Asset> a) const {
        return this->type.setAsset(this->value, std::move(a));
    }  // false: wrong kind
    const std::string& kind() const { return this->type.assetKind; }
};

// The read-only view of the same value.
template <template <class> class View>
View<const void*> readOnly(View<void*> v) {
    return View<const void*>{{v.type, v.value}};
}

// Is V one of the reference views (of either constness)?
template <class V>
inline constexpr bool kIsReferenceView = false;
template <class P>
inline constexpr bool kIsReferenceView<ObjectRefValue<P>> = true;
template <class P>
inline constexpr bool kIsReferenceView<ComponentRefValue<P>> = true;
template <class P>
inline constexpr bool kIsReferenceView<AssetValue<P>> = true;
template <class V>
concept ReferenceView = kIsReferenceView<std::remove_cvref_t<V>>;

// The vector-like kinds: a fixed set of float members.
template <class V>
concept FloatTuple = std::is_same_v<std::remove_cvref_t<V>, Vec2> || std::is_same_v<std::remove_cvref_t<V>, Vec3> ||
    std::is_same_v<std::remove_cvref_t<V>, Quat> || std::is_same_v<std::remove_cvref_t<V>, Color>;

// The float members of a vector-like value, in their written order (x, y, z, w; r, g, b, a).
struct FloatMember {
    const char* name;
    std::size_t offset;  // of the float within the value
    float& in(void* value) const { return *reinterpret_cast<float*>(static_cast<char*>(value) + offset); }
    float in(const void* value) const {
        return *reinterpret_cast<const float*>(static_cast<const char*>(value) + offset);
    }
};

template <FloatTuple V>
std::span<const FloatMember> floatMembers() {
    using T = std::remove_cvref_t<V>;
    if constexpr (std::is_same_v<T, Vec2>) {
        static const FloatMember m[] = {{"x", offsetof(Vec2, x)}, {"y", offsetof(Vec2, y)}};
        return m;
    } else if constexpr (std::is_same_v<T, Vec3>) {
        static const FloatMember m[] = {{"x", offsetof(Vec3, x)}, {"y", offsetof(Vec3, y)}, {"z", offsetof(Vec3, z)}};
        return m;
    } else if constexpr (std::is_same_v<T, Quat>) {
        static const FloatMember m[] = {
            {"x", offsetof(Quat, x)}, {"y", offsetof(Quat, y)}, {"z", offsetof(Quat, z)}, {"w", offsetof(Quat, w)}};
        return m;
    } else {
        static const FloatMember m[] = {
            {"r", offsetof(Color, r)}, {"g", offsetof(Color, g)}, {"b", offsetof(Color, b)}, {"a", offsetof(Color, a)}};
        return m;
    }
}

// What visitKind() hands over: the kind's C++ type, or the view template of a kind whose type varies.
template <class T>
struct TypeTag {};
template <template <class> class View>
struct ViewTag {};

// The dispatch itself, on the type alone: for walks that have no value yet (checking text
// against a type before anything is written).
template <class Visitor>
decltype(auto) visitKind(const TypeDesc& t, Visitor&& visit) {
    switch (t.kind) {
        case FieldKind::Bool: return visit(TypeTag<bool>{});
        case FieldKind::Int: return visit(TypeTag<int>{});
        case FieldKind::Float: return visit(TypeTag<float>{});
        case FieldKind::Double: return visit(TypeTag<double>{});
        case FieldKind::String: return visit(TypeTag<std::string>{});
        case FieldKind::Enum: return visit(ViewTag<EnumValue>{});
        case FieldKind::Vec2: return visit(TypeTag<Vec2>{});
        case FieldKind::Vec3: return visit(TypeTag<Vec3>{});
        case FieldKind::Quat: return visit(TypeTag<Quat>{});
        case FieldKind::Color: return visit(TypeTag<Color>{});
        case FieldKind::Curve: return visit(TypeTag<Curve>{});
        case FieldKind::LayerMask: return visit(TypeTag<LayerMaskField>{});
        case FieldKind::List: return visit(ViewTag<ListValue>{});
        case FieldKind::Record: return visit(ViewTag<RecordValue>{});
        case FieldKind::ObjectRef: return visit(ViewTag<ObjectRefValue>{});
        case FieldKind::ComponentRef: return visit(ViewTag<ComponentRefValue>{});
        case FieldKind::Asset: return visit(ViewTag<AssetValue>{});
        case FieldKind::Event: return visit(TypeTag<Event>{});
    }
    std::abort();  // a kind outside the enumeration: a corrupt type description
}

namespace detail {
template <class T, class P>
auto& valueAs(TypeTag<T>, const TypeDesc&, P value) {
    if constexpr (std::is_same_v<P, const void*>)
        return *static_cast<const T*>(value);
    else
        return *static_cast<T*>(value);
}
template <template <class> class View, class P>
View<P> valueAs(ViewTag<View>, const TypeDesc& t, P value) {
    return View<P>{{t, value}};
}
}  // namespace detail

// The dispatch on a value: P is void* for a value the visitor may write, const void* otherwise.
template <class P, class Visitor>
decltype(auto) visitValue(const TypeDesc& t, P value, Visitor&& visit) {
    static_assert(std::is_same_v<P, void*> || std::is_same_v<P, const void*>, "visitValue takes void* or const void*");
    return visitKind(t, [&](auto tag) -> decltype(auto) { return visit(detail::valueAs(tag, t, value)); });
}

}  // namespace platform
