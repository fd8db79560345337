#pragma once

#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class Space { Self, World };

class Transform;

// The transforms one consumer (the physics world) watches that changed since it last looked:
// their world pose (also through an ancestor or a new parent) or their object's layer. Lets it
// skip the thousands of resting ones instead of checking each every step.
class TransformChangeList {
public:
    TransformChangeList() = default;
    ~TransformChangeList();
    TransformChangeList(const TransformChangeList&) = delete;
    TransformChangeList& operator=(const TransformChangeList&) = delete;

    // Counted: a transform is watched until every Watch has its Unwatch. A newly watched
    // transform starts out changed.
    void Watch(const Transform& t);
    void Unwatch(const Transform& t);
    bool IsWatching(const Transform& t) const { return watchers_.count(&t) != 0; }
    // Moves the changed transforms, each once, into `out`; null where one was destroyed since.
    void Take(std::vector<Transform*>& out);
    // Puts a transform back for the next Take (a watched one only).
    void Requeue(const Transform& t);
    // Takes a transform off the list: its watcher made (and has seen) that change itself.
    void Drop(const Transform& t);

private:
    friend class Transform;
    void Add(Transform& t);
    void Forget(Transform& t);
    std::vector<Transform*> changed_;
    std::unordered_map<const Transform*, int> watchers_;
};

// Position, rotation and scale of an object, relative to its parent. World values are derived
// and cached; setting any local value invalidates this transform and its descendants.
class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;

    bool WantsUpdates() const override { return false; }

    glm::vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p);
    glm::quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    glm::vec3 localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s);
    // Degrees, each in [0, 360).
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    // World scale, ignoring skew.
    glm::vec3 lossyScale() const;

    glm::vec3 forward() const;
    glm::vec3 right() const;
    glm::vec3 up() const;
    // Turns so that forward points along `direction`.
    void SetForward(const glm::vec3& direction);

    void Translate(const glm::vec3& delta, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void Rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void LookAt(const glm::vec3& worldPosition, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const;  // rotation only
    glm::vec3 InverseTransformDirection(const glm::vec3& d) const;
    glm::vec3 TransformVector(const glm::vec3& v) const;  // rotation and scale
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    Transform* parent() const { return parent_; }
    // With worldPositionStays the world pose is kept; otherwise the local values are kept.
    // A null parent makes the object a root of its scene.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // Child by name, or by a "a/b/c" path of names under this transform.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& other) const;

    // Bumped (to a global counter) whenever this transform's world pose may have changed, so a
    // consumer such as physics can tell whether to resync without a per-frame walk.
    uint64_t worldVersion() const { return worldVersion_; }

protected:
    // Subclasses (RectTransform) hear about every world change.
    virtual void OnWorldChanged() {}

private:
    friend class GameObject;
    friend class Engine;
    friend class TransformChangeList;
    // Tells the watcher, if any: one branch for the unwatched majority.
    void NoteChange() {
        if (changeList_ && changeSlot_ < 0) changeList_->Add(*this);
    }
    void MarkWorldDirty();
    void MarkWorldDirty(uint64_t version);
    void DetachFromParent();
    void AttachTo(Transform* newParent, int index);

    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool worldDirty_ = true;
    TransformChangeList* changeList_ = nullptr;
    int changeSlot_ = -1;  // index in changeList_'s changed list, or -1
    uint64_t worldVersion_ = 0;
};

}  // namespace engine
