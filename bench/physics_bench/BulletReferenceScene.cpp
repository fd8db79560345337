/*
 * Runs a Bullet world of boxes behind a private implementation, with bodies addressed by index.
 * The constructor reserves storage for bodies and statics, the Add methods place objects in it and
 * register them with the world, and Step advances the world by one fixed step. Boxes of equal size
 * share one shape. Bullet keeps raw pointers to shapes and objects, so neither may move or die
 * while registered.
 */
#include "BulletReferenceScene.h"

#include <cassert>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace bench {

namespace {

btVector3 ToBtVec(const glm::vec3& v) { return btVector3(v.x, v.y, v.z); }

btTransform PoseOf(const ReferenceBox& box) {
    // Bullet's quaternion takes w last, while glm's constructor takes it first.
    return btTransform(btQuaternion(box.rotation.x, box.rotation.y, box.rotation.z, box.rotation.w),
                       ToBtVec(box.position));
}

}  // namespace

struct BulletReferenceScene::Impl {
    explicit Impl(float step) : dispatcher(&config), world(&dispatcher, &broadphase, &solver, &config), dt(step) {
        world.setGravity(btVector3(0.0f, -9.81f, 0.0f));
        world.setForceUpdateAllAabbs(false);
    }
    ~Impl() {
        // Bodies and statics are declared after the world and so are destroyed before it; taking
        // them out here keeps the world's own destructor from reaching dead objects.
        for (btRigidBody& body : bodies) world.removeRigidBody(&body);
        for (btCollisionObject& object : statics) world.removeCollisionObject(&object);
    }

    btCollisionShape* Shape(const glm::vec3& size) {
        auto& shape = shapes[std::make_tuple(size.x, size.y, size.z)];
        if (!shape) shape = std::make_unique<btBoxShape>(ToBtVec(size * 0.5f));
        return shape.get();
    }
    btRigidBody& NewBody(const btRigidBody::btRigidBodyConstructionInfo& info) {
        // Bodies never move in memory: Bullet holds pointers to them.
        assert(bodies.size() < bodies.capacity());
        return bodies.emplace_back(info);
    }
    // Bullet scales velocity by (1 - damping)^dt each step; this solves for the damping that makes
    // that factor 1 / (1 + drag * dt). With drag 0.05 and dt 0.02 the damping is about 0.0488 and
    // the factor 1 / 1.001.
    float Damping(float drag) const {
        if (drag <= 0.0f) return 0.0f;
        return 1.0f - std::pow(1.0f + drag * dt, -1.0f / dt);
    }

    std::map<std::tuple<float, float, float>, std::unique_ptr<btBoxShape>> shapes;
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher;
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world;
    std::vector<btCollisionObject> statics;
    std::vector<btRigidBody> bodies;
    float dt;
};

BulletReferenceScene::BulletReferenceScene(size_t maxBodies, float fixedStep)
    : impl_(std::make_unique<Impl>(fixedStep)) {
    // Sets the capacity that NewBody and AddStatic assert against; growing past it would move the
    // objects.
    impl_->bodies.reserve(maxBodies);
    impl_->statics.reserve(16);
}

BulletReferenceScene::~BulletReferenceScene() = default;

void BulletReferenceScene::AddStatic(const ReferenceBox& box) {
    assert(impl_->statics.size() < impl_->statics.capacity());
    btCollisionObject& object = impl_->statics.emplace_back();
    object.setCollisionShape(impl_->Shape(box.size));
    object.setWorldTransform(PoseOf(box));
    object.setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    impl_->world.addCollisionObject(&object, btBroadphaseProxy::StaticFilter,
                                    btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    object.setActivationState(ISLAND_SLEEPING);
}

size_t BulletReferenceScene::AddKinematic(const ReferenceBox& box) {
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, impl_->Shape(box.size));
    info.m_startWorldTransform = PoseOf(box);
    btRigidBody& body = impl_->NewBody(info);
    body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    impl_->world.addRigidBody(&body);
    // Asleep from the start, so a resting kinematic body is not counted as awake.
    body.forceActivationState(ISLAND_SLEEPING);
    return impl_->bodies.size() - 1;
}

size_t BulletReferenceScene::AddDynamic(const ReferenceBox& box, float mass, float drag, float angularDrag) {
    btCollisionShape* shape = impl_->Shape(box.size);
    btVector3 inertia(0.0f, 0.0f, 0.0f);
    // Left at zero, the inertia would keep the body from rotating. A 0.6 box of mass 1 gets 0.06
    // per axis.
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = PoseOf(box);
    info.m_linearDamping = impl_->Damping(drag);
    info.m_angularDamping = impl_->Damping(angularDrag);
    btRigidBody& body = impl_->NewBody(info);
    impl_->world.addRigidBody(&body);
    return impl_->bodies.size() - 1;
}

void BulletReferenceScene::AddVelocity(size_t index, const glm::vec3& linear, const glm::vec3& angular) {
    btRigidBody& body = impl_->bodies[index];
    body.setLinearVelocity(body.getLinearVelocity() + ToBtVec(linear));
    body.setAngularVelocity(body.getAngularVelocity() + ToBtVec(angular));
    // A sleeping body is not integrated, so the new velocity needs it awake.
    body.activate(true);
}

// Zero substeps makes Bullet advance exactly once by dt, with no time accumulator.
void BulletReferenceScene::Step() { impl_->world.stepSimulation(impl_->dt, 0, impl_->dt); }

size_t BulletReferenceScene::bodyCount() const { return impl_->bodies.size(); }

size_t BulletReferenceScene::awakeBodyCount() const {
    size_t n = 0;
    for (const btRigidBody& body : impl_->bodies) n += body.isActive() ? 1 : 0;
    return n;
}

glm::vec3 BulletReferenceScene::position(size_t index) const {
    const btVector3& p = impl_->bodies[index].getWorldTransform().getOrigin();
    return glm::vec3(p.x(), p.y(), p.z());
}

}  // namespace bench
