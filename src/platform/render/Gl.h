#pragma once
#ifdef __EMSCRIPTEN__
// WebGL2 is OpenGL ES 3.0: the same calls, and shaders in GLSL ES 3.00.
#include <GLES3/gl3.h>
namespace eng {
inline constexpr const char* kGlslHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}
#else
// Mesa's libGL exports every core entry point, so prototypes are enough and no
// loader is needed.
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
namespace eng {
inline constexpr const char* kGlslHeader = "#version 330 core\n";
}
#endif
