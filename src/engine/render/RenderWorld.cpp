/*
 * Turns the registered scene components into a FrameDescription and submits it to the backend.
 * OnRender decides whether a frame is needed, BuildFrame gathers what the cameras share, and
 * BuildCamera culls, collects and sorts the draws of one camera. Components sit in the lists as
 * raw pointers and hold a back pointer to this world, so Add and Remove must update both sides
 * together. The frame also refers to meshes, materials and property blocks by raw pointer, so they
 * must outlive its use.
 */
#include "engine/render/RenderWorld.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/UiFrame.h"

namespace engine {

namespace {

// Frustum planes (inward normals) of a GL view-projection matrix.
// Also the light's box of a shadow fit (an orthographic matrix).
struct Frustum {
    std::array<glm::vec4, 6> planes;
    std::array<glm::vec3, 6> absNormals;  // for the box's reach along each normal

    explicit Frustum(const glm::mat4& vp) {
        glm::mat4 m = glm::transpose(vp);  // rows of vp as columns
        // GL keeps a point when x, y and z lie between -w and w, so each plane is the w row plus
        // or minus another row. With an identity matrix the first is (1, 0, 0, 1), that is x + 1
        // >= 0. The planes need no normalising, because scaling one does not change the sign that
        // Intersects tests.
        planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (size_t i = 0; i < planes.size(); ++i) absNormals[i] = glm::abs(glm::vec3(planes[i]));
    }
    bool Intersects(const Bounds& b) const {
        for (size_t i = 0; i < planes.size(); ++i) {
            const glm::vec4& p = planes[i];
            // Centre distance plus the box's reach along the normal: negative means even the
            // innermost corner is outside. For plane (1, 0, 0, 1), a centre at x = -1.5 is
            // rejected with extent 0.4 (-0.1) and kept with extent 0.6 (0.1). A box near a frustum
            // corner may pass although it is outside, which costs a draw but drops nothing
            // visible.
            if (glm::dot(glm::vec3(p), b.center) + p.w + glm::dot(absNormals[i], b.extents) < 0.0f) return false;
        }
        return true;
    }
};

bool LayerVisible(const Camera& camera, const GameObject& go) {
    // The & 31 keeps the shift within 32 bits, so layer 33 tests the same bit as layer 1.
    return (camera.cullingMask & (1u << static_cast<uint32_t>(go.layer() & 31))) != 0;
}

// The order of an item, without the item: sorting these and gathering the items once moves far
// less memory than sorting thousands of whole DrawItems.
struct DrawOrder {
    int queue = 0;
    int sortingOrder = 0;
    float distance = 0.0f;
    bool transparent = false;
    uint32_t index = 0;
};

// Queue decides first. Transparent items then follow sortingOrder and go far to near, so that
// nearer ones blend over farther ones. Opaque items ignore sortingOrder and go near to far, which
// gives the depth test a chance to reject hidden pixels early.
bool DrawsBefore(const DrawOrder& a, const DrawOrder& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.transparent) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    }
    return a.distance < b.distance;
}

// Per-frame scratch of the sort, kept for its capacity (the render world runs on one thread).
std::vector<DrawOrder>& OrderScratch() {
    static std::vector<DrawOrder> order;
    return order;
}

// What the backend draws into the shadow map: lit, opaque materials (sprites, unlit surfaces,
// particles and anything transparent never cast).
bool CastsShadows(const Material& m) {
    return m.shader() == ShaderKind::Lit && m.renderQueue < RenderQueue::kTransparent && !m.isTransparent();
}

template <class T>
void EraseValue(std::vector<T*>& list, T* value) {
    if (auto it = std::find(list.begin(), list.end(), value); it != list.end()) list.erase(it);
}

}  // namespace

RenderWorld::RenderWorld() : backend_(std::make_unique<NullRenderBackend>()) {
    RegisterRenderAssetLoaders(Engine::Current().resources());
}

RenderWorld::~RenderWorld() {
    // Components that outlive the world must not call back into it.
    for (Renderer* r : renderers_) {
        r->world_ = nullptr;
        r->worldSlot_ = -1;
    }
    for (Camera* c : cameras_) c->world_ = nullptr;
    for (Light* l : lights_) l->world_ = nullptr;
    for (ParticleSystem* p : particleSystems_) p->world_ = nullptr;
}

void RenderWorld::SetBackend(std::unique_ptr<RenderBackend> backend) {
    backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void RenderWorld::Add(Renderer& r) {
    if (r.world_ == this) return;
    assert(!r.world_ && "renderer listed in another engine's render world");
    r.world_ = this;
    r.worldSlot_ = static_cast<int>(renderers_.size());
    renderers_.push_back(&r);
}

void RenderWorld::Remove(Renderer& r) {
    if (r.world_ != this) return;
    auto slot = static_cast<size_t>(r.worldSlot_);
    assert(slot < renderers_.size() && renderers_[slot] == &r && "render world list out of step");
    // Constant-time removal: with [A, B, C, D], removing B moves D into slot 1 and leaves [A, D,
    // C]. If r is itself the last entry, these lines assign it to itself, so its slot may be reset
    // to -1 only after them.
    renderers_[slot] = renderers_.back();
    renderers_[slot]->worldSlot_ = static_cast<int>(slot);
    renderers_.pop_back();
    r.world_ = nullptr;
    r.worldSlot_ = -1;
    r.visible_ = false;
}

void RenderWorld::Add(Camera& c) {
    if (c.world_ == this) return;
    c.world_ = this;
    cameras_.push_back(&c);
}

void RenderWorld::Remove(Camera& c) {
    if (c.world_ != this) return;
    // Erased in place rather than swapped, because mainCamera and the drawing order of cameras
    // with equal depth depend on the list order.
    EraseValue(cameras_, &c);
    c.world_ = nullptr;
}

void RenderWorld::Add(Light& l) {
    if (l.world_ == this) return;
    l.world_ = this;
    lights_.push_back(&l);
}

void RenderWorld::Remove(Light& l) {
    if (l.world_ != this) return;
    EraseValue(lights_, &l);
    l.world_ = nullptr;
}

void RenderWorld::Add(ParticleSystem& p) {
    if (p.world_ == this) return;
    p.world_ = this;
    particleSystems_.push_back(&p);
}

void RenderWorld::Remove(ParticleSystem& p) {
    if (p.world_ != this) return;
    EraseValue(particleSystems_, &p);
    p.world_ = nullptr;
}

// A live camera tagged MainCamera wins even over untagged ones enabled earlier. Otherwise the
// first live camera is returned, or null if there is none.
Camera* RenderWorld::mainCamera() const {
    Camera* first = nullptr;
    for (Camera* c : cameras_) {
        if (c->IsDestroying()) continue;
        if (c->gameObject().tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

const std::shared_ptr<Material>& RenderWorld::DefaultMaterial(ShaderKind kind) {
    auto i = static_cast<size_t>(kind);
    assert(i < defaultMaterials_.size() && "unknown shader kind");
    // Made on first use and then kept. The returned reference is to the array slot itself, so it
    // stays valid when other kinds are created.
    if (!defaultMaterials_[i]) {
        defaultMaterials_[i] = std::make_shared<Material>(kind);
        defaultMaterials_[i]->name = std::string("Default ") + ToString(kind);
    }
    return defaultMaterials_[i];
}

void RenderWorld::OnRender() {
    if (!renderingEnabled) return;
    if (!captureFrames && !backend_->DrawsFrames()) {
        // Nothing would read the frame. Once, so that no stale frame or visibility is left
        // to mislead: nothing is visible and the last frame is empty.
        if (!skipping_) {
            for (Renderer* r : renderers_) r->visible_ = false;
            frame_ = FrameDescription();
            skipping_ = true;
        }
        return;
    }
    skipping_ = false;
    BuildFrame(frame_);
    ++framesBuilt_;
    backend_->Submit(frame_);
}

void RenderWorld::BuildFrame(FrameDescription& out) {
    out.frame = Time::frameCount();
    out.screenWidth = Screen::width();
    out.screenHeight = Screen::height();
    out.settings = settings;

    out.lights.clear();
    for (const Light* l : lights_) {
        if (l->IsDestroying()) continue;
        const Transform& t = l->transform();
        LightDescription& d = out.lights.emplace_back();
        d.type = l->type;
        d.position = t.position();
        d.direction = t.forward();
        d.color = l->color;
        d.intensity = l->intensity;
        d.range = l->range;
        d.spotAngle = l->spotAngle;
        d.shadows = l->shadows != LightShadows::None;
    }

    // Cleared once for all cameras, because BuildCamera only sets the flag to true. Clearing it
    // per camera would keep just the last camera's result.
    for (Renderer* r : renderers_) r->visible_ = false;

    std::vector<const Camera*> order;
    for (const Camera* c : cameras_) {
        if (!c->IsDestroying()) order.push_back(c);
    }
    std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // Keep each camera's vectors (and their capacity) from frame to frame.
    out.cameras.resize(order.size());
    // The backend lights the world with the first directional light; only it casts shadows.
    const LightDescription* sun = nullptr;
    // sun points into out.lights, so that vector must not change until the cameras are built.
    for (const LightDescription& l : out.lights) {
        if (l.type == LightType::Directional) {
            sun = &l;
            break;
        }
    }
    for (size_t i = 0; i < order.size(); ++i) BuildCamera(*order[i], sun, out.cameras[i]);

    out.ui.Clear();
    if (uiSource_) uiSource_->BuildUiFrame(out.ui);
}

// Tests each renderer against two volumes independently: the light's box for shadowCasters and the
// view frustum for items. An object behind the camera can therefore cast a shadow without being
// drawn or marked visible.
void RenderWorld::BuildCamera(const Camera& camera, const LightDescription* sun, CameraFrame& out) {
    const Transform& ct = camera.transform();
    out.camera = &camera;
    out.view = camera.worldToCameraMatrix();
    out.projection = camera.projectionMatrix();
    out.viewProjection = out.projection * out.view;
    out.position = ct.position();
    out.forward = ct.forward();
    out.pixelRect = camera.pixelRect();
    out.clearFlags = camera.clearFlags;
    out.backgroundColor = camera.backgroundColor;
    out.items.clear();
    out.particles.clear();
    out.shadowCasters.clear();
    // Without a shadowing sun or a positive distance the fit stays at its default. shadowVolume is
    // still built from it but not consulted, since out.shadows is tested first.
    out.shadows = sun && sun->shadows && settings.shadowDistance > 0.0f;
    out.shadowFit = ShadowFit();
    if (out.shadows) {
        out.shadowFit = FitShadow(glm::inverse(out.viewProjection), out.position, out.forward,
                                  glm::normalize(sun->direction), settings.shadowDistance, kShadowMapSize);
    }

    const Frustum frustum(out.viewProjection);
    // The light's box: whatever is inside it may shade what the camera sees, on screen or not.
    const Frustum shadowVolume(out.shadowFit.viewProjection);
    // Depth along the view direction, not straight-line distance: from the origin looking along
    // (0, 0, 1), the point (3, 0, 4) gives 4, not 5. Points behind the camera come out negative.
    auto distanceTo = [&](const glm::vec3& p) { return glm::dot(p - out.position, out.forward); };

    RendererDraw draw;
    // The count is read once and the list is indexed directly, so PrepareDraw must not add or
    // remove renderers.
    const size_t count = renderers_.size();
    for (size_t i = 0; i < count; ++i) {
        // Renderers, their objects and transforms lie all over the heap, and after the GPU's work
        // they are rarely in cache: fetch a few renderers ahead so the misses overlap.
        if (i + 16 < count) __builtin_prefetch(renderers_[i + 16]);
        if (i + 8 < count) __builtin_prefetch(&renderers_[i + 8]->gameObject());
        if (i + 4 < count) __builtin_prefetch(&renderers_[i + 4]->gameObject().transform());
        Renderer* r = renderers_[i];
        // Destroyed this frame: still listed until freed at the frame's end, but gone from view.
        if (r->IsDestroying() || !LayerVisible(camera, r->gameObject())) continue;
        // Reset so that fields PrepareDraw leaves alone do not carry over the previous renderer's
        // tint, texture or uvRect.
        draw = RendererDraw();
        // Returning true obliges a renderer to set the mesh, which is dereferenced right after.
        if (!r->PrepareDraw(draw)) continue;
        // One bounds per renderer serves both tests.
        Bounds world = draw.mesh->bounds().Transformed(draw.model);
        if (out.shadows && r->castShadows && draw.mesh->triangleCount() > 0 && shadowVolume.Intersects(world)) {
            bool casts = false;
            if (r->sharedMaterials().empty()) {
                casts = CastsShadows(*DefaultMaterial(r->defaultShader()));
            } else {
                // One casting material is enough, and the mesh is listed once however many
                // materials it has. A null entry counts as the default material.
                for (const auto& m : r->sharedMaterials()) casts = casts || CastsShadows(m ? *m : *DefaultMaterial(r->defaultShader()));
            }
            if (casts) out.shadowCasters.push_back({draw.mesh, draw.model});
        }
        if (!frustum.Intersects(world)) continue;
        r->visible_ = true;
        const MaterialPropertyBlock* block = r->propertyBlock();
        // Adds one item per material. They share one distance, taken at the centre of the world
        // bounds, and point at the renderer's own property block rather than a copy.
        auto emit = [&](const Material* m) {
            DrawItem& item = out.items.emplace_back();
            item.kind = DrawKind::Mesh;
            item.mesh = draw.mesh;
            item.material = m;
            item.model = draw.model;
            item.properties = block;
            item.color = draw.color;
            item.texture = draw.texture;
            item.uvRect = draw.uvRect;
            item.queue = m->renderQueue;
            item.sortingOrder = r->sortingOrder;
            item.distance = distanceTo(world.center);
            item.castShadows = r->castShadows;
            item.receiveShadows = r->receiveShadows;
        };
        if (r->sharedMaterials().empty()) {
            emit(DefaultMaterial(r->defaultShader()).get());
        } else {
            for (const auto& m : r->sharedMaterials()) emit(m ? m.get() : DefaultMaterial(r->defaultShader()).get());
        }
    }

    // Particle systems are not tested against the frustum: a live one with particles on a visible
    // layer is listed wherever it is.
    for (const ParticleSystem* ps : particleSystems_) {
        if (ps->particles().empty() || ps->IsDestroying() || !LayerVisible(camera, ps->gameObject())) continue;
        // The systems of a camera share one particle array, and each item addresses a run in it:
        // after a system of 10 particles, one of 5 gets firstParticle 10 and particleCount 5.
        auto first = static_cast<uint32_t>(out.particles.size());
        for (const Particle& p : ps->particles()) {
            ParticleQuad& q = out.particles.emplace_back();
            q.position = ps->WorldPosition(p);
            q.size = p.size;
            q.color = p.color;
            q.rotation = p.rotation;
        }
        const Material* m = ps->material ? ps->material.get() : DefaultMaterial(ShaderKind::Particle).get();
        DrawItem& item = out.items.emplace_back();
        item.kind = DrawKind::Particles;
        item.material = m;
        item.model = ps->transform().localToWorldMatrix();
        item.firstParticle = first;
        item.particleCount = static_cast<uint32_t>(out.particles.size()) - first;
        item.queue = m->renderQueue;
        item.sortingOrder = ps->sortingOrder;
        item.distance = distanceTo(ps->transform().position());
    }

    std::vector<DrawOrder>& order = OrderScratch();
    order.resize(out.items.size());
    for (size_t i = 0; i < out.items.size(); ++i) {
        const DrawItem& item = out.items[i];
        order[i] = {item.queue, item.sortingOrder, item.distance,
                    item.queue >= RenderQueue::kTransparent || (item.material && item.material->isTransparent()),
                    static_cast<uint32_t>(i)};
    }
    // Stable, so that equal items, such as those of one renderer with several like materials, keep
    // the order in which they were collected. Three opaque items of one queue at distances 5, 2
    // and 9 yield the indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), DrawsBefore);
    sortScratch_.clear();
    sortScratch_.reserve(out.items.size());
    // The indices refer to the unsorted out.items, so the gathering must finish before the swap.
    for (const DrawOrder& o : order) sortScratch_.push_back(out.items[o.index]);
    out.items.swap(sortScratch_);
}

}  // namespace engine
