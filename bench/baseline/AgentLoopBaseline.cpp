/*
 * Moves agents with a crowd and mirrors them into a Bullet world, then casts a ray from each agent
 * to the target. The constructor turns the geometry into static objects once; addAgent ties a
 * crowd id to a capsule and a sensor; step copies the crowd's positions to both before physics and
 * rays use them. Targets go to agents already present, so setTarget has to follow addAgent. Bullet
 * keeps raw pointers to the shapes and objects, which Impl owns.
 */
#include "baseline/AgentLoopBaseline.h"

#include <btBulletDynamicsCommon.h>

namespace benchsupport {

namespace {
// Bullet pairs two objects only when each one's group is in the other's mask. Bodies (group 2,
// mask 2) meet each other; the level (group 1, mask 2) accepts bodies, but their mask 2 lacks
// group 1, so that pair is dropped.
constexpr int kStaticGroup = 1, kBodyGroup = 2, kSensorGroup = 4;
constexpr float kEyeHeight = 1.0f;
}  // namespace

struct AgentLoopBaseline::Impl {
    CrowdBaseline crowd;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    // Declared after the four objects it points to, so that it is destroyed before them.
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> levelShape;
    btCollisionObject level;
    // 1.1 m is the cylinder between the caps: with two radii of 0.35 m the capsule stands 1.8 m
    // tall, and half of that is the 0.9 m added to an agent's position to get its centre.
    btCapsuleShape capsule{0.35f, 1.1f};
    btSphereShape sensorShape{10.0f};
    struct Agent {
        int id = -1;
        std::unique_ptr<btDefaultMotionState> motion;
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btCollisionObject> sensor;
    };
    std::vector<Agent> agents;
    Vec3 target;

    // Boxes as boxes, the remaining triangles as one mesh: the representation the runtime's
    // physics uses for the same geometry.
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;

    Impl(const NavigationWorld& w, const platform::StaticGeometry& g, int maxAgents) : crowd(w, maxAgents) {
        std::vector<bool> inBox(g.triangleCount(), false);
        for (const platform::StaticGeometry::Box& b : g.boxes) {
            // A box stands for 12 consecutive triangles, two per face: firstTriangle 24 marks 24
            // to 35, which the mesh below then skips.
            for (std::size_t k = 0; k < 12; ++k) inBox[b.firstTriangle + k] = true;
            boxShapes.push_back(
                std::make_unique<btBoxShape>(btVector3(b.halfExtents.x, b.halfExtents.y, b.halfExtents.z)));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxShapes.back().get());
            o->setWorldTransform(btTransform(btQuaternion(b.rotation.x, b.rotation.y, b.rotation.z, b.rotation.w),
                                             btVector3(b.center.x, b.center.y, b.center.z)));
            world.addCollisionObject(o.get(), kStaticGroup, kBodyGroup);
            boxes.push_back(std::move(o));
        }
        for (std::size_t t = 0; t < g.triangleCount(); ++t) {
            if (inBox[t]) continue;
            auto v = [&](std::size_t k) {
                const Vec3 p = g.vertices[static_cast<std::size_t>(g.indices[3 * t + k])];
                return btVector3(p.x, p.y, p.z);
            };
            mesh.addTriangle(v(0), v(1), v(2));
        }
        // A level made of boxes alone leaves no triangles and gets no mesh object. The shape
        // builds its tree on construction, so all triangles must be added first.
        if (mesh.getNumTriangles() > 0) {
            levelShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
            level.setCollisionShape(levelShape.get());
            world.addCollisionObject(&level, kStaticGroup, kBodyGroup);
        }
        world.setGravity({0, -9.81f, 0});
    }
    // agents and boxes are declared after world and so are freed before it; their objects must
    // leave the world here, while they still exist.
    ~Impl() {
        for (Agent& a : agents) {
            world.removeRigidBody(a.body.get());
            world.removeCollisionObject(a.sensor.get());
        }
        if (levelShape) world.removeCollisionObject(&level);
        for (auto& o : boxes) world.removeCollisionObject(o.get());
    }
};

AgentLoopBaseline::AgentLoopBaseline(const NavigationWorld& world, const platform::StaticGeometry& geometry,
                                     int maxAgents)
    : impl_(std::make_unique<Impl>(world, geometry, maxAgents)) {}

AgentLoopBaseline::~AgentLoopBaseline() = default;

int AgentLoopBaseline::addAgent(Vec3 position) {
    Impl::Agent a;
    a.id = impl_->crowd.addAgent(position);
    if (a.id < 0) return -1;
    btTransform t;
    t.setIdentity();
    t.setOrigin({position.x, position.y + 0.9f, position.z});
    a.motion = std::make_unique<btDefaultMotionState>(t);
    a.body = std::make_unique<btRigidBody>(0.0f, a.motion.get(), &impl_->capsule);
    a.body->setCollisionFlags(a.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    // Keeps the body awake for good: Bullet does not read a sleeping kinematic body's motion
    // state, and two sleeping bodies get no contacts, which would spoil the touching count.
    a.body->setActivationState(DISABLE_DEACTIVATION);
    impl_->world.addRigidBody(a.body.get(), kBodyGroup, kBodyGroup);
    a.sensor = std::make_unique<btCollisionObject>();
    a.sensor->setCollisionShape(&impl_->sensorShape);
    a.sensor->setCollisionFlags(a.sensor->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    a.sensor->setWorldTransform(t);
    // The game's matrix keeps sensors off each other, off the zombie bodies and off the level.
    impl_->world.addCollisionObject(a.sensor.get(), kSensorGroup, 0);
    impl_->agents.push_back(std::move(a));
    return static_cast<int>(impl_->agents.size()) - 1;
}

void AgentLoopBaseline::setTarget(Vec3 target) {
    impl_->target = target;
    for (const Impl::Agent& a : impl_->agents) impl_->crowd.setTarget(a.id, target);
}

int AgentLoopBaseline::step(float delta) {
    Impl& m = *impl_;
    m.crowd.update(delta);
    for (Impl::Agent& a : m.agents) {
        const Vec3 p = m.crowd.position(a.id);
        btTransform t;
        t.setIdentity();
        t.setOrigin({p.x, p.y + 0.9f, p.z});
        // The body takes this transform from its motion state when the world steps; the sensor has
        // no motion state and is placed directly.
        a.motion->setWorldTransform(t);
        a.sensor->setWorldTransform(t);
    }
    // Zero substeps makes Bullet take one step of exactly delta instead of collecting time into
    // fixed ones.
    m.world.stepSimulation(delta, 0);
    // A manifold can exist for two capsules whose bounds overlap without contact, so those without
    // contact points are not counted.
    touching_ = 0;
    for (int i = 0; i < m.dispatcher.getNumManifolds(); ++i)
        touching_ += m.dispatcher.getManifoldByIndexInternal(i)->getNumContacts() > 0;
    int hits = 0;
    const btVector3 to(m.target.x, m.target.y + kEyeHeight, m.target.z);
    for (const Impl::Agent& a : m.agents) {
        const Vec3 p = m.crowd.position(a.id);
        const btVector3 from(p.x, p.y + kEyeHeight, p.z);
        btCollisionWorld::ClosestRayResultCallback ray(from, to);
        // The level's group 1 is in the ray's mask while groups 2 and 4 are not, so neither
        // capsules nor sensors block the ray.
        ray.m_collisionFilterGroup = kBodyGroup;
        ray.m_collisionFilterMask = kStaticGroup;
        m.world.rayTest(from, to, ray);
        hits += ray.hasHit();
    }
    return hits;
}

}  // namespace benchsupport
