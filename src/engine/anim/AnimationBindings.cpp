/*
 * Keeps one process-wide list of named float setters and offers a value to those whose name
 * matches, in order, until one accepts.
 */
#include "engine/anim/AnimationBindings.h"

#include <vector>

namespace engine {

namespace {
struct Binding {
    int id = 0;
    std::string name;
    AnimationBindings::FloatSetter setter;
};

struct Registry {
    std::vector<Binding> bindings;
    int nextId = 1;
};

Registry& Bindings() {
    static Registry registry;
    return registry;
}
}  // namespace

int AnimationBindings::RegisterFloat(std::string name, FloatSetter setter) {
    Registry& r = Bindings();
    int id = r.nextId++;
    r.bindings.push_back({id, std::move(name), std::move(setter)});
    return id;
}

void AnimationBindings::Unregister(int id) {
    std::erase_if(Bindings().bindings, [id](const Binding& b) { return b.id == id; });
}

// A setter that returns false passes the value on to the next of that name. Setters must not
// register or unregister from here, as that would invalidate the loop.
bool AnimationBindings::ApplyFloat(GameObject& target, std::string_view name, float value) {
    for (const Binding& b : Bindings().bindings) {
        if (b.name == name && b.setter(target, value)) return true;
    }
    return false;
}

}  // namespace engine
