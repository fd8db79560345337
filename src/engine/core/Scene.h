#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

// A value handle to a loaded (or once loaded) scene. Cheap to copy; every query goes to the
// engine's scene manager, so a handle to an unloaded scene simply reports isLoaded() == false.
class Scene {
public:
    Scene() = default;
    explicit Scene(int id) : id_(id) {}

    int handle() const { return id_; }
    bool IsValid() const;
    bool isLoaded() const;
    std::string name() const;
    // Root objects in hierarchy order.
    std::vector<GameObject*> GetRootGameObjects() const;
    int rootCount() const;

    friend bool operator==(const Scene& a, const Scene& b) { return a.id_ == b.id_; }

private:
    int id_ = 0;
};

}  // namespace engine
