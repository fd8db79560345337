#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace ioc {

class Context;
class View;

// Where views find their context. A context enters when it is constructed and leaves when it is
// destroyed; the latest one alive is current. Views that awake while no context exists wait here
// and are handed to the next context that enters. Main thread only.
class ContextRegistry {
public:
    static Context* current();

    // Called by Context.
    static void Enter(Context& context);
    static void Leave(Context& context);
    // Called by View.
    static void AddView(View& view);
    static void RemoveView(View& view);

private:
    struct State {
        std::vector<Context*> contexts;
        std::vector<engine::Handle<View>> waiting;
    };
    static State& state();
};

}  // namespace ioc
