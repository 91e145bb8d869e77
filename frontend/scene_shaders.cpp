/*
 * Builds the GLSL sources of the scene's programs as strings by joining shared pieces; nothing
 * here calls GL. Each public function picks its pieces in the order GLSL needs: the version, then
 * defines and precision where used, then shared declarations, then the body. The lit fragment and
 * sky bodies use names they do not declare, such as uCameraPosition, SkyColor and ApplyFog, so
 * kAtmosphereGlsl has to come before them. The outputs of a vertex body and the inputs of its
 * fragment body must agree in name and type, or the program will not link.
 */
#include "frontend/scene_shaders.h"

#include <initializer_list>

#include "frontend/atmosphere.h"

namespace frontend {
namespace {

// GLSL ES accepts the version directive only at the very start of the source, so this piece leads
// every Join.
const char* kVersion = "#version 300 es\n";
// Fragment shaders have no default precision for float or sampler2DShadow, so leaving these out
// would stop them compiling.
const char* kFragmentPrecision =
    "precision highp float;\nprecision highp sampler2DShadow;\nprecision mediump sampler2D;\n";

// The lit and shadow passes share these inputs, so one vertex layout serves both, although the
// shadow body reads only the position and the matrix columns.
const char* kInstanceInputs = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aModel3;
layout(location = 7) in vec4 aColor;
)";

// The normal shortcut holds only for a model matrix without shear. With x scaled by 2,
// inverseSquares.x is 0.25 and multiplying by m gives 0.5, the inverse scale wanted; the 1e-12
// floor covers an axis scaled to zero. vShadow is passed on without a perspective divide, so
// uShadowMatrix has to be an orthographic projection that already maps into 0..1.
const char* kLitVertex = R"(
uniform mat4 uViewProj;
uniform mat4 uShadowMatrix;
uniform float uShadowNormalOffset;
uniform vec2 uUvScale;
uniform vec2 uUvOffset;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vShadow;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    vec4 world = model * vec4(aPosition, 1.0);
    // The inverse transpose of rotation times scale: divide by each axis's squared scale.
    mat3 m = mat3(model);
    vec3 inverseSquares = 1.0 / max(vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2])),
                                    vec3(1e-12));
    vec3 normal = normalize(m * (aNormal * inverseSquares));
    vWorld = world.xyz;
    vNormal = normal;
    vUv = aUv * uUvScale + uUvOffset;
    vColor = aColor;
    // Pushed out along the normal by about a shadow texel, so lit faces do not shadow themselves.
    vShadow = (uShadowMatrix * vec4(world.xyz + normal * uShadowNormalOffset, 1.0)).xyz;
    gl_Position = uViewProj * world;
}
)";

// Lighting is summed in linear light: texture and sun colours are squared on the way in, ambient
// and point colours are used as they stand, and the square root at the end undoes the gamma.
// Points outside the shadow map count as lit, and the shadow fades out with distance: from 40 to
// 50 metres it is at half strength at 45. Smoothness 0 gives a gloss exponent of 2 and smoothness
// 1 gives 2048, with norm raising the peak as the highlight narrows. Surfaces facing away from the
// sun skip the shadow reads.
const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vShadow;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform vec3 uShadowParams;  // texel size in map units, fade start and end in metres
uniform float uSmoothness;
uniform float uMetallic;
uniform vec3 uAmbientSky;
uniform vec3 uAmbientGround;
uniform int uPointCount;
uniform vec4 uPointPosition[4];  // xyz, w: range
uniform vec3 uPointColor[4];
out vec4 fragColor;

float SunShadow(float distance) {
#if SHADOW_TAPS == 0
    return 1.0;
#else
    vec3 p = vShadow;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
#if SHADOW_TAPS == 1
    float lit = texture(uShadowMap, p);
#else
    // Four filtered reads a texel and a half apart: a soft 4 × 4 texel edge.
    float t = uShadowParams.x * 0.75;
    float lit = 0.25 * (texture(uShadowMap, p + vec3(-t, -t, 0.0)) +
                        texture(uShadowMap, p + vec3(t, -t, 0.0)) +
                        texture(uShadowMap, p + vec3(-t, t, 0.0)) +
                        texture(uShadowMap, p + vec3(t, t, 0.0)));
#endif
    float fade = clamp((distance - uShadowParams.y) / max(uShadowParams.z - uShadowParams.y, 1e-3),
                       0.0, 1.0);
    return mix(lit, 1.0, fade);
#endif
}

void main() {
    vec3 n = normalize(vNormal);
    vec3 toEye = uCameraPosition - vWorld;
    float distance = length(toEye);
    vec3 v = toEye / max(distance, 1e-4);
    vec4 texel = texture(uTexture, vUv);
    vec3 base = vColor.rgb * texel.rgb;
    base *= base;  // to linear light (gamma 2)

#if SPECULAR
    // Blinn-Phong with a Schlick fresnel: smoothness sharpens and brightens the highlight,
    // metals tint it and lose their diffuse light.
    vec3 f0 = mix(vec3(0.04), base, uMetallic);
    vec3 diffuse = base * (1.0 - uMetallic);
    float gloss = exp2(1.0 + 10.0 * uSmoothness);
    float norm = (gloss + 8.0) / 8.0;
    float nv = max(dot(n, v), 0.0);
    float fresnel = pow(1.0 - nv, 5.0);
    vec3 f = f0 + (1.0 - f0) * (fresnel * uSmoothness);
    vec3 r = reflect(-v, n);
    vec3 reflected = mix(uAmbientGround, uAmbientSky, smoothstep(-0.3, 0.3, r.y));
    vec3 color = f * reflected * (0.25 + 0.75 * uSmoothness);
#else
    // Diffuse light only: metals keep a little of their colour's diffuse so they do not go black.
    vec3 diffuse = base * (1.0 - 0.6 * uMetallic);
    vec3 color = vec3(0.0);
#endif
    color += diffuse * mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5);

    float ndl = dot(n, uSunToward);
    if (ndl > 0.0) {
        float lit = ndl * SunShadow(distance);
#if SPECULAR
        vec3 h = normalize(uSunToward + v);
        float spec = pow(max(dot(n, h), 0.0), gloss) * norm;
        color += (uSunColor * uSunColor) * lit * (diffuse + f * spec);
#else
        color += (uSunColor * uSunColor) * lit * diffuse;
#endif
    }
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 toLight = uPointPosition[i].xyz - vWorld;
        float d = length(toLight);
        vec3 l = toLight / max(d, 1e-4);
        float fall = clamp(1.0 - d / uPointPosition[i].w, 0.0, 1.0);
        float nl = max(dot(n, l), 0.0) * fall * fall;
        if (nl > 0.0) {
#if SPECULAR
            float spec = pow(max(dot(n, normalize(l + v)), 0.0), gloss) * norm;
            color += uPointColor[i] * nl * (diffuse + f * spec);
#else
            color += uPointColor[i] * nl * diffuse;
#endif
        }
    }
    // Back to display values, with a soft shoulder instead of a hard clip on highlights.
    color = color / (1.0 + 0.15 * color);
    fragColor = vec4(ApplyFog(sqrt(color), vWorld), vColor.a * texel.a);
}
)";

// Places vertices with the same model matrix as the lit pass, so the stored depths line up with
// the drawn surfaces. The normal offset is applied only when the map is read, not here.
const char* kShadowVertex = R"(
uniform mat4 uLightViewProj;
void main() {
    mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
    gl_Position = uLightViewProj * (model * vec4(aPosition, 1.0));
}
)";

// A full-screen triangle at the far plane; the depth test keeps it behind what was drawn.
const char* kSkyVertex = R"(
uniform mat4 uInverseViewProj;
out vec3 vDirection;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 far = uInverseViewProj * vec4(p, 1.0, 1.0);
    vDirection = far.xyz / far.w - uCameraPosition;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Normalised per pixel, because directions interpolated between the corners do not keep unit
// length.
const char* kSkyFragment = R"(
in vec3 vDirection;
out vec4 fragColor;
void main() {
    fragColor = vec4(SkyColor(normalize(vDirection)), 1.0);
}
)";

// Adds no separators, so a piece must end its own line when a preprocessor directive follows or
// closes it.
std::string Join(std::initializer_list<const char*> parts) {
    std::string source;
    for (const char* part : parts) source += part;
    return source;
}

}  // namespace

// Needs no precision piece, since float is highp by default in a vertex shader.
std::string LitVertexShader() {
    return Join({kVersion, kInstanceInputs, kLitVertex});
}

// The options become preprocessor constants, so unused branches are compiled out rather than
// tested per pixel. For 4 and true the text sets SHADOW_TAPS to 4 and SPECULAR to 1. A tap count
// of 0 removes the shadow read and 1 makes a single read; other values take the four-read branch.
std::string LitFragmentShader(int shadowTaps, bool specular) {
    const std::string defines = "#define SHADOW_TAPS " + std::to_string(shadowTaps) +
                                "\n#define SPECULAR " + (specular ? "1" : "0") + "\n";
    // The defines stand in a named string so that the pointer from c_str() stays valid until Join
    // has copied it. They must precede the lit body, whose #if lines test them.
    return Join({kVersion, defines.c_str(), kFragmentPrecision, kAtmosphereGlsl, kLitFragment});
}

std::string ShadowVertexShader() {
    return Join({kVersion, kInstanceInputs, kShadowVertex});
}

// Only depth is wanted, so main is empty; GL ES still requires a fragment shader before a program
// can link.
std::string ShadowFragmentShader() {
    return Join({kVersion, "precision mediump float;\nvoid main() {}\n"});
}

// The three vertices come from gl_VertexID, so the draw needs no vertex buffer: (-1, -1), (3, -1)
// and (-1, 3) cover the whole screen. The resulting depth of 1.0 equals that of a cleared buffer,
// so the depth function has to let equal values pass, as GL_LEQUAL does.
std::string SkyVertexShader() {
    return Join({kVersion, kAtmosphereGlsl, kSkyVertex});
}

// Precision goes ahead of the atmosphere piece because the float code that follows depends on it.
std::string SkyFragmentShader() {
    return Join({kVersion, kFragmentPrecision, kAtmosphereGlsl, kSkyFragment});
}

}  // namespace frontend
