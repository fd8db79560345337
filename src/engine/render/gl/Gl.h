#pragma once

// The one place that includes the GL API. Desktop builds link the GL 3.3 core entry points
// directly (GLVND's libOpenGL); phone and browser builds get the same names from GLES 3.0.
// Only files under engine/render/gl (and the platform layer) include this.
#if defined(__EMSCRIPTEN__) || defined(__ANDROID__) || defined(SKYSTRIKE_GLES)
#define SKYSTRIKE_GLES 1
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif
