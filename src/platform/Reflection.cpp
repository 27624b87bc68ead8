/*
 * Looks up fields, operations and enum names in type descriptions, fires events and walks the
 * references inside a value. Name lookups start at the most derived type and climb the base chain.
 * For the walk, forEachRef passes a value to visitValue with a RefWalk, whose list and record
 * cases call forEachRef again for their parts. The registry stores pointers to descriptions, not
 * copies, so these must outlive it.
 */
#include "platform/Reflection.h"

#include <cstring>

#include "platform/Component.h"
#include "platform/ReflectionVisit.h"
#include "platform/SceneObject.h"

namespace platform {

// The pointers lead into the descriptions' own field vectors, so adding fields later can
// invalidate them.
std::vector<const FieldDesc*> TypeDesc::allFields() const {
    std::vector<const FieldDesc*> out;
    if (base) out = base->allFields();
    for (auto& f : fields) out.push_back(&f);
    return out;
}

// Own fields are tried before the base, so a derived field hides a base field of the same name.
const FieldDesc* TypeDesc::findField(std::string_view n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return base ? base->findField(n) : nullptr;
}

const OperationDesc* TypeDesc::findOperation(std::string_view n) const {
    for (auto& o : operations)
        if (o.name == n) return &o;
    return base ? base->findOperation(n) : nullptr;
}

const char* TypeDesc::enumName(int value) const {
    for (auto& [n, v] : enumValues)
        if (v == value) return n.c_str();
    return nullptr;
}

// Leaves out untouched when the name is unknown, so test the result before using it.
bool TypeDesc::enumValue(std::string_view n, int& out) const {
    for (auto& [name, v] : enumValues)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

void Event::invoke() const {
    // Copies: a called operation may change the bindings or listeners.
    auto bindings_copy = bindings;
    for (auto& b : bindings_copy) {
        // Resolved just before each call, so a target destroyed by an earlier operation in this
        // loop is skipped.
        Component* c = b.target.get();
        if (!c || !c->typeDesc()) continue;
        if (const OperationDesc* op = c->typeDesc()->findOperation(b.operation)) op->call(*c, b.arg);
    }
    // Copied after the bindings have run: a listener added by an operation is called this time,
    // one added by another listener waits for the next invoke.
    auto listeners_copy = listeners_;
    for (auto& l : listeners_copy) l();
}

const TypeDesc& TypeOf<Ref<SceneObject>>::get() {
    static const TypeDesc d = [] {
        TypeDesc t;
        t.kind = FieldKind::ObjectRef;
        t.name = "Ref<SceneObject>";
        t.copy = &detail::copyValue<Ref<SceneObject>>;
        t.getObject = [](const void* v) -> SceneObject* { return static_cast<const Ref<SceneObject>*>(v)->get(); };
        t.setObject = [](void* v, SceneObject* o) { *static_cast<Ref<SceneObject>*>(v) = Ref<SceneObject>(o); };
        return t;
    }();
    return d;
}

namespace {

using RefCallback = std::function<void(const TypeDesc&, void*)>;

// Only scene references are visited: assets are shared, never remapped.
struct RefWalk {
    const RefCallback& f;
    void operator()(ObjectRefValue<void*> r) const { f(r.type, r.value); }
    void operator()(ComponentRefValue<void*> r) const { f(r.type, r.value); }
    void operator()(ListValue<void*> list) const {
        auto k = list.element().kind;
        if (k != FieldKind::ObjectRef && k != FieldKind::ComponentRef && k != FieldKind::Record &&
            k != FieldKind::List && k != FieldKind::Event)
            return;  // a list of plain values holds no reference
        // The size is read once, so the callback may change elements but must not shrink the list.
        for (std::size_t i = 0, n = list.size(); i < n; ++i) forEachRef(list.element(), list.at(i), f);
    }
    void operator()(RecordValue<void*> record) const {
        if (record.type.isComponent) return;  // components are reached through their own fields
        for (const FieldDesc* fd : record.type.allFields()) forEachRef(*fd->type, fd->get(record.value), f);
    }
    void operator()(Event& e) const {
        for (auto& b : e.bindings) {
            f(typeOf<Ref<Component>>(), &b.target);
            if (b.arg.kind == EventArg::Kind::Object) f(typeOf<Ref<SceneObject>>(), &b.arg.object);
            if (b.arg.kind == EventArg::Kind::Component) f(typeOf<Ref<Component>>(), &b.arg.component);
        }
    }
    // Every other kind holds no reference.
    template <class V>
    void operator()(V&&) const {}
};

}  // namespace

void forEachRef(const TypeDesc& type, void* value, const RefCallback& f) { visitValue(type, value, RefWalk{f}); }

void Registry::addType(const TypeDesc& t) {
    // Compares addresses, so registering a type twice does nothing, while two descriptions sharing
    // a name are both kept and find() returns the earlier.
    for (auto* existing : types_)
        if (existing == &t) return;
    types_.push_back(&t);
}

const TypeDesc* Registry::find(std::string_view name) const {
    for (auto* t : types_)
        if (t->name == name) return t;
    return nullptr;
}

}  // namespace platform
