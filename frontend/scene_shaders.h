// The GLSL ES 3.00 programs of the scene pass: lit meshes (instanced; the shadow filter is built
// in at one of 0, 1 or 4 reads, highlights and reflections with or without), the sun's depth
// pass, and the sky behind everything.
#pragma once

#include <string>

namespace frontend {

// Vertex inputs shared by every scene mesh: 0 position, 1 normal, 2 uv; 3..6 the model
// matrix's columns and 7 the colour, per instance.
std::string LitVertexShader();
std::string LitFragmentShader(int shadowTaps, bool specular);
std::string ShadowVertexShader();
std::string ShadowFragmentShader();
std::string SkyVertexShader();
std::string SkyFragmentShader();

}  // namespace frontend
