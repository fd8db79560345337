#pragma once

namespace engine {

class ResourceSystem;

// Declares Camera, Light, MeshFilter, MeshRenderer, SpriteRenderer and ParticleSystem to the
// ComponentRegistry so object templates can carry them and copies keep their settings. Template
// fields (JSON):
//   MeshFilter      "mesh": "meshes/Cube" (a primitive name: Cube, Sphere, Cylinder, Cone, Plane, Quad)
//   MeshRenderer    "material" or "materials": "materials/<name>", "sortingOrder", "castShadows",
//                   "receiveShadows"
//   SpriteRenderer  "sprite": "sprites/<name>", "material", "color", "flipX", "flipY", "sortingOrder"
//   Camera          "fieldOfView", "nearClipPlane", "farClipPlane", "orthographic", "orthographicSize",
//                   "clearFlags", "backgroundColor", "depth", "cullingMask" (int), "rect" [x, y, w, h]
//   Light           "lightType", "color", "intensity", "shadows", "range", "spotAngle"
//   ParticleSystem  main: "duration", "looping", "startDelay", "startLifetime", "startSpeed",
//                   "startSize", "startRotation" (a number or [min, max]), "startColor" ([r,g,b,a]
//                   or [[min], [max]]), "gravityModifier", "simulationSpace", "simulationSpeed",
//                   "useUnscaledTime", "maxParticles", "playOnAwake", "stopAction";
//                   emission: "emission" (bool), "rateOverTime", "bursts" [[time, count], ...];
//                   shape: "shape" (false, or Sphere/Hemisphere/Cone/Box via "shapeType"),
//                   "shapeType", "radius", "angle", "boxSize";
//                   "sizeOverLifetime" (a number or [[t, v], ...]; setting it turns the module on,
//                   "sizeOverLifetimeEnabled" turns it off again), "colorOverLifetime"
//                   ([[t, r, g, b, a], ...]; likewise with "colorOverLifetimeEnabled"), "material",
//                   "sortingOrder", "randomSeed" (fixes the seed), "useAutoRandomSeed"
// Safe to call more than once.
void RegisterRenderComponents();

// Adds the loaders through which Resources finds render assets under the asset root:
//   "textures/<name>"   Texture2D from textures/<name>.png (or .jpg)
//   "sprites/<name>"    Sprite of the whole texture "textures/<name>" (the texture is shared)
//   "materials/<name>"  Material from materials/<name>.json:
//                       {"shader": "Lit", "color": [r,g,b,a], "texture": "textures/x",
//                        "renderQueue": 2000, "transparent": false, "doubleSided": false,
//                        "blend": "Alpha" or "Additive",
//                        "floats": {"_Fill": 1}, "colors": {"_Tint": [..]}, "vectors": {"_Center": [..]}}
//   "meshes/<Primitive>" the shared primitive mesh of that name
// A missing file yields null without a log line; a malformed one logs its fault. Safe to call
// more than once (keyed loaders).
void RegisterRenderAssetLoaders(ResourceSystem& resources);

}  // namespace engine
