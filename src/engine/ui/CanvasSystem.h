#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

class Canvas;

// Keeps the enabled canvases of an engine and lays them out before rendering. The renderer walks
// CollectCanvases() and each canvas's CollectGraphics().
class CanvasSystem : public EngineSystem {
public:
    // Lays out before the renderer (order 0 and up) draws.
    int order() const override { return -100; }
    void OnRender() override { UpdateLayout(); }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Lays out every enabled root canvas.
    void UpdateLayout();
    // Enabled root canvases on active objects, in draw order: ascending sortingOrder, ties by
    // order of enabling.
    void CollectCanvases(std::vector<Canvas*>& out);

    uint64_t NextSequence() { return ++sequence_; }

private:
    std::vector<Handle<Canvas>> canvases_;
    uint64_t sequence_ = 0;
};

}  // namespace engine
