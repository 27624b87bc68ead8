// Contact evaluation and delivery: the touching pairs of a step against those of the previous one.
#include <algorithm>

#include "platform/Runtime.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

using namespace physics_detail;

namespace {

constexpr float kTriggerTouch = 0.0f;  // trigger pairs touch when they overlap
constexpr float kSolidTouch = 0.01f;   // solid pairs touch within this gap (resting contacts)

enum class ContactEvent : std::uint8_t { Enter, Stay, Leave, Collide };

struct Pending {
    ContactEvent kind;
    Ref<Collider> a, b;  // b empty for level geometry without a stand-in
    Vec3 point, normal;  // normal from b to a
};

// The objects told about a collider's contacts: its own and its body's.
void receivers(Collider& c, SceneObject* out[2]) {
    out[0] = &c.object();
    out[1] = nullptr;
    const ColliderData* d = dataOf(c);  // none for a level geometry stand-in
    if (Rigidbody* rb = d ? d->attached : nullptr)
        if (&rb->object() != &c.object()) out[1] = &rb->object();
}

template <class F>
void tell(Collider& self, F&& call) {
    SceneObject* targets[2];
    receivers(self, targets);
    for (SceneObject* o : targets) {
        if (!o) continue;
        std::vector<Ref<Component>> list;
        list.reserve(o->components().size());
        for (auto& comp : o->components()) list.emplace_back(comp.get());
        for (auto& r : list) {
            Component* comp = r.get();
            if (comp && !comp->pendingRemoval()) call(*comp);
        }
    }
}

bool live(const Ref<Collider>& c) {
    Collider* p = c.get();
    const ColliderData* d = p ? dataOf(*p) : nullptr;
    return d ? d->active : p && dynamic_cast<const GeometryStandIn*>(p);
}

// The body's velocity at the start of the step (the impact speed, before the solver stopped it).
Vec3 velocityOf(Collider* c) {
    if (!c || !dataOf(*c)) return {};
    Rigidbody* rb = dataOf(*c)->attached;
    auto* b = rb ? dataOf(*rb) : nullptr;
    return b && b->inWorld && !b->kinematic ? b->stepStartVelocity : Vec3{};
}

// The contact as told to one side: `other` is the collider on the far side (null for level
// geometry).
Collision collisionWith(Collider* other, Vec3 point, Vec3 normal, Vec3 relativeVelocity) {
    Collision c;
    c.collider = other;
    c.object = other ? &other->object() : nullptr;
    const ColliderData* d = other ? dataOf(*other) : nullptr;
    c.rigidbody = d ? d->attached : nullptr;
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

void PhysicsWorld::endOfPhysicsStep() {
    BulletWorld& m = *impl_;
    std::map<std::pair<std::uint64_t, std::uint64_t>, BulletWorld::Contact> now;
    const int manifolds = m.dispatcher->getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* man = m.dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = man->getBody0();
        const btCollisionObject* o1 = man->getBody1();
        const Entry* e0 = entryOf(o0);
        const Entry* e1 = entryOf(o1);
        if (!e0 || !e1) continue;
        for (int k = 0; k < man->getNumContacts(); ++k) {
            const btManifoldPoint& pt = man->getContactPoint(k);
            ColliderData* c0 = m.resolve(o0, pt.m_index0);
            ColliderData* c1 = m.resolve(o1, pt.m_index1);
            const bool s0 = e0->kind == EntryKind::Static, s1 = e1->kind == EntryKind::Static;
            if ((!c0 && !s0) || (!c1 && !s1)) continue;
            if ((c0 && c0->zero) || (c1 && c1->zero)) continue;
            if (c0 && c1 && c0->entry.owner && c0->entry.owner == c1->entry.owner) continue;
            // The broadphase judged the body by all its parts' layers; judge the parts here.
            const int l0 = c0 ? c0->layer : -1, l1 = c1 ? c1->layer : -1;
            if (l0 >= 0 && l1 >= 0 && !m.matrix.collides(l0, l1)) continue;
            if (l0 >= 0 && l1 < 0 && !(m.matrix.collidingWith(layerBit(l0)) & e1->layers)) continue;
            if (l1 >= 0 && l0 < 0 && !(m.matrix.collidingWith(layerBit(l1)) & e0->layers)) continue;
            const bool trigger = (c0 && c0->sig.trigger) || (c1 && c1->sig.trigger);
            // Triggers touch level geometry only where it has a stand-in to report, and only
            // those of simulated bodies (bullets), not the sensors of kinematic ones.
            if (trigger && (s0 || s1) && !(standInOf(s0 ? e0 : e1) && onSimulatedBody(s0 ? e1 : e0))) continue;
            if (pt.getDistance() > (trigger ? kTriggerTouch : kSolidTouch)) continue;
            const void* a = c0 ? static_cast<const void*>(c0) : static_cast<const void*>(e0);
            const void* b = c1 ? static_cast<const void*>(c1) : static_cast<const void*>(e1);
            std::uint64_t qa = c0 ? c0->seq : e0->seq, qb = c1 ? c1->seq : e1->seq;
            Vec3 normal = vec(pt.m_normalWorldOnB);  // from b towards a
            bool aStatic = s0, bStatic = s1;
            Vec3 point = vec(pt.getPositionWorldOnB());
            if (qa > qb) {
                std::swap(a, b);
                std::swap(qa, qb);
                std::swap(aStatic, bStatic);
                normal = -normal;
            }
            auto key = std::make_pair(qa, qb);
            if (now.count(key)) continue;
            now[key] = BulletWorld::Contact{a, b, aStatic, bStatic, trigger, point, normal};
        }
    }

    std::vector<Pending> events;
    auto colliderOf = [](const void* side, bool isStatic) -> Collider* {
        return isStatic ? standInOf(static_cast<const Entry*>(side)) : static_cast<const ColliderData*>(side)->collider;
    };
    auto raise = [&](ContactEvent kind, const BulletWorld::Contact& c) {
        events.push_back({kind, colliderOf(c.a, c.aStatic), colliderOf(c.b, c.bStatic), c.point, c.normal});
    };
    auto start = [](const BulletWorld::Contact& c) { return c.trigger ? ContactEvent::Enter : ContactEvent::Collide; };
    auto itOld = m.open.begin();
    auto itNew = now.begin();
    while (itOld != m.open.end() || itNew != now.end()) {
        bool takeNew = itOld == m.open.end() || (itNew != now.end() && itNew->first < itOld->first);
        bool takeOld = itNew == now.end() || (itOld != m.open.end() && itOld->first < itNew->first);
        if (takeNew) {
            raise(start(itNew->second), itNew->second);
            ++itNew;
        } else if (takeOld) {
            if (itOld->second.trigger) raise(ContactEvent::Leave, itOld->second);
            ++itOld;
        } else {
            const auto& c = itNew->second;
            if (c.trigger != itOld->second.trigger)  // the kind of contact changed: a new one
                raise(start(c), c);
            else if (c.trigger)
                raise(ContactEvent::Stay, c);
            ++itNew;
            ++itOld;
        }
    }
    for (const auto& kv : m.open) m.countContact(kv.second, -1);
    for (const auto& kv : now) m.countContact(kv.second, +1);
    m.open = std::move(now);

    for (const Pending& e : events) {
        const bool aLive = live(e.a);
        const bool bStatic = !e.b.token();
        const bool bLive = bStatic || live(e.b);
        if (!aLive || !bLive) continue;
        Collider& a = *e.a.get();
        Collider* b = e.b.get();
        // A trigger hook, to a's side and then b's, while both colliders stay live.
        auto tellBoth = [&](void (Component::*hook)(Collider&)) {
            tell(a, [&](Component& c) {
                if (live(e.a) && live(e.b)) (c.*hook)(*b);
            });
            if (live(e.a) && live(e.b))
                tell(*b, [&](Component& c) {
                    if (live(e.a) && live(e.b)) (c.*hook)(*e.a.get());
                });
        };
        switch (e.kind) {
            case ContactEvent::Enter: tellBoth(&Component::onTriggerEnter); break;
            case ContactEvent::Stay: tellBoth(&Component::onTriggerStay); break;
            case ContactEvent::Leave: tellBoth(&Component::onTriggerLeave); break;
            case ContactEvent::Collide: {
                const Vec3 va = velocityOf(&a), vb = velocityOf(b);
                const Collision forA = collisionWith(b, e.point, e.normal, va - vb);
                tell(a, [&](Component& c) {
                    if (live(e.a)) c.onCollisionEnter(forA);
                });
                if (bStatic || !live(e.a) || !live(e.b)) break;
                const Collision forB = collisionWith(&a, e.point, -e.normal, vb - va);
                tell(*b, [&](Component& c) {
                    if (live(e.a) && live(e.b)) c.onCollisionEnter(forB);
                });
                break;
            }
        }
    }
}

}  // namespace platform
