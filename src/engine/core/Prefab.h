#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Resources.h"

namespace engine {

class GameObject;
class Transform;

// Something that can be instantiated under a parent: JSON templates of the world, code builders
// for UI. Instances are built in one go: Awakes run after the whole tree exists.
class Prefab : public Asset {
public:
    // Builds the instance's objects; called inside an instantiation batch.
    virtual GameObject& Build(Transform* parent) const = 0;
};

// A prefab written as code.
class CodePrefab final : public Prefab {
public:
    using Builder = std::function<GameObject&(Transform* parent)>;
    explicit CodePrefab(Builder builder) : builder_(std::move(builder)) {}
    GameObject& Build(Transform* parent) const override { return builder_(parent); }

private:
    Builder builder_;
};

GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr);

}  // namespace engine
