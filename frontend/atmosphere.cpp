/*
 * Turns an environment's settings and a view's camera and sun into an Atmosphere value, holds the
 * GLSL that draws sky and fog from those numbers, and uploads the one to the other. MakeAtmosphere
 * clamps its inputs, AtmosphereUniforms looks the locations up by name once, and Set then writes a
 * value to them. A uniform renamed in the GLSL text has to be renamed in the constructor too. The
 * two ambient colours have no uniform here, so Set leaves them out.
 */
#include "frontend/atmosphere.h"

#include <algorithm>

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/environment.h"

namespace frontend {
namespace {

glm::vec3 Rgb(const engine::Color& c) {
    return {c.r, c.g, c.b};
}

}  // namespace

Atmosphere MakeAtmosphere(const engine::Environment& environment, glm::vec3 cameraPosition,
                          float farPlane, glm::vec3 sunToward, glm::vec3 sunColor) {
    Atmosphere a;
    a.cameraPosition = cameraPosition;
    a.sunToward = sunToward;
    a.sunColor = sunColor;
    a.skyZenith = Rgb(environment.skyZenithColor);
    a.skyHorizon = Rgb(environment.skyHorizonColor);
    a.skyGround = Rgb(environment.groundColor);
    // A negative glow would subtract sunlight around the sun, so it becomes 0.
    a.sunGlow = std::max(environment.sunGlow, 0.0f);
    if (environment.fogEnabled && farPlane > 0) {
        // fogStart is a fraction of the far plane: 0.5 with a far plane of 200 gives {100, 200}.
        // The cap of 0.99 keeps the start below the end.
        a.fogRange = {std::clamp(environment.fogStart, 0.0f, 0.99f) * farPlane, farPlane};
    }
    // The shaders light in linear terms with a gamma of 2: squares in, square roots out.
    const float ambient = std::max(environment.ambientIntensity, 0.0f);
    a.ambientSky = a.skyZenith * a.skyZenith * ambient;
    a.ambientGround = a.skyGround * a.skyGround * ambient;
    return a;
}

// FogColor repeats the wide 0.22 halo term of SkyColor, so keep the two equal or distant fogged
// surfaces stand out against the sky. Below the horizon the ground colour is full at dir.y = -1/6.
// In ApplyFog, f * (2 - f) thickens early: halfway through the range it gives 0.75.
const char* const kAtmosphereGlsl = R"(
uniform vec3 uCameraPosition;
uniform vec3 uSunToward;
uniform vec3 uSunColor;
uniform vec3 uSkyZenith;
uniform vec3 uSkyHorizon;
uniform vec3 uSkyGround;
uniform float uSunGlow;
uniform vec2 uFogRange;
vec3 FogColor(vec3 dir) {
    float s = max(dot(dir, uSunToward), 0.0);
    return uSkyHorizon + uSunColor * (uSunGlow * 0.22 * pow(s, 6.0));
}
vec3 SkyColor(vec3 dir) {
    float up = dir.y;
    vec3 sky = up >= 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(up))
                         : mix(uSkyHorizon, uSkyGround, clamp(-up * 6.0, 0.0, 1.0));
    float s = max(dot(dir, uSunToward), 0.0);
    sky += uSunColor * (uSunGlow * (0.22 * pow(s, 6.0) + 0.5 * pow(s, 96.0)));
    sky += uSunColor * smoothstep(0.9994, 0.9997, s);
    return sky;
}
vec3 ApplyFog(vec3 color, vec3 world) {
    vec3 d = world - uCameraPosition;
    float dist = length(d);
    float f = clamp((dist - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
    return mix(color, FogColor(d / max(dist, 1e-4)), f * (2.0 - f));
}
)";

AtmosphereUniforms::AtmosphereUniforms(const GlProgram& program)
    : camera_(program.Uniform("uCameraPosition")),
      sunToward_(program.Uniform("uSunToward")),
      sunColor_(program.Uniform("uSunColor")),
      zenith_(program.Uniform("uSkyZenith")),
      horizon_(program.Uniform("uSkyHorizon")),
      ground_(program.Uniform("uSkyGround")),
      glow_(program.Uniform("uSunGlow")),
      fog_(program.Uniform("uFogRange")) {}

void AtmosphereUniforms::Set(const Atmosphere& a) const {
    glUniform3fv(camera_, 1, glm::value_ptr(a.cameraPosition));
    glUniform3fv(sunToward_, 1, glm::value_ptr(a.sunToward));
    glUniform3fv(sunColor_, 1, glm::value_ptr(a.sunColor));
    glUniform3fv(zenith_, 1, glm::value_ptr(a.skyZenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(a.skyHorizon));
    glUniform3fv(ground_, 1, glm::value_ptr(a.skyGround));
    glUniform1f(glow_, a.sunGlow);
    glUniform2fv(fog_, 1, glm::value_ptr(a.fogRange));
}

}  // namespace frontend
