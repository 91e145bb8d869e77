// The sky, sun and fog of a frame, as values and as GLSL: the scene pass shades and fogs with
// them, the sky is drawn from them, and any later pass (particles) includes kAtmosphereGlsl and
// sets AtmosphereUniforms so its pixels fade into the same fog.
#pragma once

#include <GLES3/gl3.h>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/gl/gl_program.h"

namespace engine {
class Environment;
}

namespace frontend {

struct Atmosphere {
    glm::vec3 cameraPosition{0};
    glm::vec3 sunToward{0, 1, 0};  // unit, from a surface toward the sun
    glm::vec3 sunColor{0};         // colour times intensity; black without a sun
    // Sky colours as shown on screen.
    glm::vec3 skyZenith{0};
    glm::vec3 skyHorizon{0};  // and the fog's colour
    glm::vec3 skyGround{0};
    float sunGlow = 0;
    // Metres from the camera where fog begins and where it is full; start > end means no fog.
    glm::vec2 fogRange{1e9f, 0};
    // Hemisphere ambient light in linear terms (shading happens in linear light).
    glm::vec3 ambientSky{0};
    glm::vec3 ambientGround{0};
};

// The atmosphere of a view whose far plane is `farPlane` metres away.
Atmosphere MakeAtmosphere(const engine::Environment& environment, glm::vec3 cameraPosition,
                          float farPlane, glm::vec3 sunToward, glm::vec3 sunColor);

// GLSL ES 3.00 after the precision lines: the uniforms below and
//   vec3 SkyColor(vec3 direction)            the sky seen along a unit direction
//   vec3 FogColor(vec3 direction)            the fog's colour along it (horizon, sun's halo)
//   vec3 ApplyFog(vec3 color, vec3 world)    a display-space colour of a point, fogged
// Uniforms: uCameraPosition, uSunToward, uSunColor, uSkyZenith, uSkyHorizon, uSkyGround,
// uSunGlow, uFogRange.
extern const char* const kAtmosphereGlsl;

// The locations of kAtmosphereGlsl's uniforms in one program.
class AtmosphereUniforms {
  public:
    explicit AtmosphereUniforms(const GlProgram& program);
    // The program must be in use.
    void Set(const Atmosphere& atmosphere) const;

  private:
    GLint camera_, sunToward_, sunColor_, zenith_, horizon_, ground_, glow_, fog_;
};

}  // namespace frontend
