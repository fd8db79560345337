/*
 * Keeps each transform's local pose as the source of truth and derives world values from it on
 * demand. Setters write local values, with world input first converted into the parent's space,
 * then mark the whole subtree dirty under one new version. World getters go the other way: they
 * climb to the nearest clean ancestor and rebuild the cached matrices on the way back. The same
 * dirty pass queues watched transforms in their change list, which stores each one's slot in the
 * transform itself.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace engine {

namespace {
// One counter serves every transform and starts at 1, so version 0 means never marked dirty.
uint64_t NextWorldVersion() {
    static uint64_t counter = 0;
    return ++counter;
}
}  // namespace

Transform::~Transform() {
    // Nulls the queued entry, so a later Take cannot hand out a pointer to this destroyed
    // transform.
    if (changeList_) changeList_->Forget(*this);
}

TransformChangeList::~TransformChangeList() {
    // Transforms may outlive the list; without this their destructors would call Forget on a dead
    // one.
    for (auto& [t, count] : watchers_) const_cast<Transform*>(t)->changeList_ = nullptr;
    for (Transform* t : changed_) {
        if (t) t->changeSlot_ = -1;
    }
}

// The list only keeps its own bookkeeping in a watched transform, never its pose.
void TransformChangeList::Watch(const Transform& watched) {
    // The first Watch creates the count at 0 and raises it to 1; later ones only add to it.
    if (++watchers_[&watched] > 1) return;
    auto& t = const_cast<Transform&>(watched);
    t.changeList_ = this;
    Add(t);
}

void TransformChangeList::Unwatch(const Transform& watched) {
    // A transform destroyed first has already left (Forget): nothing of it is touched then.
    auto it = watchers_.find(&watched);
    if (it == watchers_.end() || --it->second > 0) return;
    auto& t = const_cast<Transform&>(watched);
    watchers_.erase(it);
    // The entry is nulled, not erased, because erasing would shift the indices that other
    // transforms hold in changeSlot_.
    if (t.changeSlot_ >= 0) changed_[static_cast<size_t>(t.changeSlot_)] = nullptr;
    t.changeSlot_ = -1;
    t.changeList_ = nullptr;
}

void TransformChangeList::Take(std::vector<Transform*>& out) {
    out.clear();
    // The swap empties the queue and keeps the caller's old buffer for reuse. Once taken, entries
    // are no longer nulled when a transform dies, so use them before anything is destroyed.
    out.swap(changed_);
    for (Transform* t : out) {
        // With its slot cleared, a transform that changes again is queued for the next Take.
        if (t) t->changeSlot_ = -1;
    }
}

void TransformChangeList::Requeue(const Transform& t) {
    if (t.changeList_ == this) Add(const_cast<Transform&>(t));
}

// The transform stays watched: its next change queues it again.
void TransformChangeList::Drop(const Transform& watched) {
    if (watched.changeList_ != this || watched.changeSlot_ < 0) return;
    auto& t = const_cast<Transform&>(watched);
    changed_[static_cast<size_t>(t.changeSlot_)] = nullptr;
    t.changeSlot_ = -1;
}

void TransformChangeList::Add(Transform& t) {
    if (t.changeSlot_ >= 0) return;
    t.changeSlot_ = static_cast<int>(changed_.size());
    changed_.push_back(&t);
}

void TransformChangeList::Forget(Transform& t) {
    if (t.changeSlot_ >= 0) changed_[static_cast<size_t>(t.changeSlot_)] = nullptr;
    // Drops the whole count at once, however many Watch calls are still open.
    watchers_.erase(&t);
}

void Transform::MarkWorldDirty() {
    // Every descendant gets the new version so that physics and layout see the move.
    MarkWorldDirty(NextWorldVersion());
}

// Does not stop at children that are already dirty: they still need the new version, or a consumer
// comparing versions would miss this move. The flag is set before OnWorldChanged, so an override
// that reads the world pose gets fresh values.
void Transform::MarkWorldDirty(uint64_t version) {
    worldDirty_ = true;
    worldVersion_ = version;
    NoteChange();
    OnWorldChanged();
    for (Transform* c : children_) c->MarkWorldDirty(version);
}

const glm::mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Scale applies first, then rotation, then translation: with scale 2, no rotation and
        // position (5,0,0), the local point (1,0,0) lands at (7,0,0).
        glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                          glm::scale(glm::mat4(1.0f), localScale_);
        if (parent_) {
            localToWorld_ = parent_->localToWorldMatrix() * local;
            // Rotation is cached apart from the matrix, whose columns also carry scale.
            // Normalizing keeps rounding errors from building up along deep chains.
            worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        } else {
            localToWorld_ = local;
            worldRotation_ = localRotation_;
        }
        worldDirty_ = false;
    }
    return localToWorld_;
}

glm::mat4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = glm::normalize(q);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    MarkWorldDirty();
}

glm::vec3 Transform::localEulerAngles() const { return math::ToEuler(localRotation_); }
void Transform::SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(math::Euler(degrees)); }

glm::vec3 Transform::position() const { return glm::vec3(localToWorldMatrix()[3]); }

void Transform::SetPosition(const glm::vec3& p) {
    localPosition_ = parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p;
    MarkWorldDirty();
}

glm::quat Transform::rotation() const {
    // Called only for its side effect of refreshing worldRotation_.
    localToWorldMatrix();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent times local, so local is the parent's inverse times q: under a
    // parent turned 90 degrees about Y, a world turn of 120 about Y is stored as 30.
    localRotation_ = glm::normalize(parent_ ? glm::inverse(parent_->rotation()) * q : q);
    MarkWorldDirty();
}

glm::vec3 Transform::eulerAngles() const { return math::ToEuler(rotation()); }
void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(math::Euler(degrees)); }

// Sets both values before a single dirty pass, so the subtree is walked once and gets one version.
void Transform::SetPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    if (parent_) {
        localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = glm::normalize(q);
    }
    MarkWorldDirty();
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    // Multiplies per axis and leaves rotation out: a local scale of 3 under a parent of 2 gives 6.
    for (Transform* p = parent_; p; p = p->parent_) s *= p->localScale_;
    return s;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::SetForward(const glm::vec3& direction) { SetRotation(math::LookRotation(direction)); }

void Transform::Translate(const glm::vec3& delta, Space space) {
    if (space == Space::Self) {
        // The offset is only rotated, so the distance moved in world units does not depend on
        // scale.
        SetPosition(position() + TransformDirection(delta));
    } else {
        SetPosition(position() + delta);
    }
}

void Transform::Rotate(const glm::vec3& eulerDegrees, Space space) {
    glm::quat r = math::Euler(eulerDegrees);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; on the left, as below, about
        // the world's.
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::Rotate(const glm::vec3& axis, float degrees, Space space) {
    glm::quat r = math::AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp) {
    glm::vec3 dir = worldPosition - position();
    // Closer than about one millionth of a unit there is no usable direction, so the rotation is
    // kept.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) { LookAt(target.position(), worldUp); }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }
glm::vec3 Transform::InverseTransformDirection(const glm::vec3& d) const { return glm::inverse(rotation()) * d; }
glm::vec3 Transform::TransformVector(const glm::vec3& v) const {
    // The zero w drops the translation.
    return glm::vec3(localToWorldMatrix() * glm::vec4(v, 0.0f));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

// Does not leave an old parent, so call DetachFromParent first. An index past the end appends.
void Transform::AttachTo(Transform* newParent, int index) {
    parent_ = newParent;
    index = std::clamp(index, 0, static_cast<int>(newParent->children_.size()));
    newParent->children_.insert(newParent->children_.begin() + index, this);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless.
    if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
        Log::Error("Cannot parent '" + name() + "' under itself or one of its children");
        return;
    }
    GameObject& go = gameObject();
    // World values must be read before detaching, while the old parent still counts.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    const bool wasRoot = parent_ == nullptr;
    const int oldScene = go.sceneId_;

    DetachFromParent();
    if (newParent) {
        AttachTo(newParent, newParent->childCount());
        // A child always lives in its parent's scene.
        const int scene = newParent->gameObject().sceneId_;
        const bool survivor = newParent->gameObject().dontDestroyOnLoad_;
        std::vector<GameObject*> tree;
        go.CollectHierarchy(true, tree);
        for (GameObject* g : tree) {
            g->sceneId_ = scene;
            g->dontDestroyOnLoad_ = survivor;
        }
    }
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(worldPos, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * worldRot);
            glm::vec3 ps = parent_->lossyScale();
            // Divides out the parent's scale: world 6 under a parent of 2 gives 3. A zero parent
            // axis gives 0 instead of a division by zero.
            localScale_ = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                    ps.z != 0 ? worldScale.z / ps.z : 0);
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // Needed even when the local values are kept, because the new parent changes the world pose.
    MarkWorldDirty();
    Engine::Current().OnRootChanged(go, oldScene, wasRoot);
    go.RefreshActiveInHierarchy();
    // The whole moved subtree hears it, as its ancestry changed too.
    std::vector<GameObject*> moved;
    go.CollectHierarchy(true, moved);
    // Listeners are gathered as handles before any is called, since a callback may destroy
    // components or change the hierarchy being walked.
    std::vector<Handle<Component>> listeners;
    for (GameObject* g : moved) {
        for (auto& c : g->components()) listeners.emplace_back(c.get());
    }
    for (auto& h : listeners) {
        if (Component* c = h.Get()) c->OnTransformParentChanged();
    }
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child index " + std::to_string(index) + " out of range on '" + name() + "'");
        return nullptr;
    }
    return children_[index];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    auto roots = gameObject().scene().GetRootGameObjects();
    auto it = std::find(roots.begin(), roots.end(), &gameObject());
    // A root that is not in its scene's list reports 0.
    return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    // Does nothing for roots, which have no parent list to reorder.
    if (!parent_) return;
    auto& list = parent_->children_;
    std::erase(list, this);
    // The index counts after removal: moving A to 2 in A, B, C leaves B, C, then gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
    MarkWorldDirty();
}

void Transform::SetAsLastSibling() {
    // The size is one too many once this is removed; the clamp brings it back to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// An empty path returns this transform. Among children of the same name the first wins and there
// is no backtracking: "a/b" gives null if the first "a" has no "b", even if a second one does.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_) {
            if (c->gameObject().name == part) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform& other) const {
    // Starts at this transform, so it counts as a child of itself; SetParent relies on finding any
    // ancestor this way.
    for (const Transform* t = this; t; t = t->parent_) {
        if (t == &other) return true;
    }
    return false;
}

}  // namespace engine
