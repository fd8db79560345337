#pragma once

namespace engine {
struct UiFrame;
}

namespace engine::gl {

// True when the overlay holds an untextured, fully opaque rectangle over the whole
// `width` × `height` screen (a loading screen's background): whatever the cameras draw under it
// is never seen, so the backend skips their passes. Looks at each quad (six vertices, two
// triangles) of the geometry commands.
bool UiCoversScreen(const UiFrame& ui, int width, int height);

}  // namespace engine::gl
