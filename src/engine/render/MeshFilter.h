#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Holds the mesh that the MeshRenderer on the same object draws (and that colliders may read).
// The mesh is shared: editing it changes every filter that holds it.
class MeshFilter final : public Component {
public:
    MeshFilter() = default;
    explicit MeshFilter(std::shared_ptr<Mesh> m) : mesh(std::move(m)) {}
    bool WantsUpdates() const override { return false; }

    std::shared_ptr<Mesh> mesh;
};

}  // namespace engine
