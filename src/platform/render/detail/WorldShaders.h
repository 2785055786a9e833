/*
 * Holds the GLSL bodies for meshes, particles, the sky and blob shadows, and joins them with a
 * version line into complete sources. The mesh, particle and shadow vertex stages hand the world
 * position on as vWorld, from which their fragment stages work out the fog. The stages of a
 * program meet by name, so an output and its input must keep the same name and type. Attribute
 * locations are fixed in the text, and the vertex layout set up in C++ has to use the same
 * numbers.
 */
#pragma once

// The world renderer's GLSL. Private to the engine layer. Every stage is written to compile as
// GLSL ES 3.00 too: the backend puts DesktopVersion in front, and a browser or phone build
// puts EsVersion there instead. Fragment stages also get FogFunctions after the version.

#include <string>
#include <string_view>

namespace platform::detail {

inline constexpr std::string_view DesktopVersion = "#version 330 core\n";
inline constexpr std::string_view EsVersion = "#version 300 es\n";

// Linear distance fog, shared by every fragment stage that draws in the world.
inline constexpr const char* FogFunctions = R"(
precision highp float;
uniform vec3 uEye;
uniform vec3 uFogColor;
uniform vec2 uFogRange;  // start and end distance; an end at or before the start fogs nothing
float FogAmount(vec3 world) {
    if (uFogRange.y <= uFogRange.x) {
        return 0.0;
    }
    return clamp((distance(world, uEye) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
}
// Opaque and transparent colours fade towards the fog; additive ones fade to adding nothing.
vec3 ApplyFog(vec3 rgb, vec3 world, bool additive) {
    float fog = FogAmount(world);
    return additive ? rgb * (1.0 - fog) : mix(rgb, uFogColor, fog);
}
)";

// Normals go through the inverse transpose so that they stay perpendicular to the surface under
// uneven scale: with scale (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), where the plain
// matrix would give (2, 1, 0). The result is not unit length; the fragment stage normalizes it.
inline constexpr const char* MeshVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;  // per instance; takes locations 3 to 6
uniform mat4 uViewProjection;
uniform vec4 uTextureTransform;  // xy: scale, zw: offset
out vec3 vNormal;
out vec2 vUv;
out vec3 vWorld;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * uTextureTransform.xy + uTextureTransform.zw;
    vWorld = world.xyz;
    gl_Position = uViewProjection * world;
}
)";

// Light is applied before fog, so distant surfaces reach the fog colour however they are lit;
// unlit ones skip only the light. uLightDirection is used as it comes and must have unit length.
// With ambient 0.3 and light 0.7, a surface squarely facing the light gets 1.0 and one facing away
// keeps 0.3. Alpha is left out of both steps.
inline constexpr const char* MeshFragmentShader = R"(
in vec3 vNormal;
in vec2 vUv;
in vec3 vWorld;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform bool uLit;
uniform bool uAdditive;
uniform vec3 uLightDirection;  // the way the light travels
uniform vec3 uLightColor;
uniform vec3 uAmbient;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 albedo = texture(uMainTexture, vUv) * uColor;
    vec3 rgb = albedo.rgb;
    if (uLit) {
        // A double-sided surface is lit on whichever side faces the camera.
        vec3 normal = normalize(vNormal) * (gl_FrontFacing ? 1.0 : -1.0);
        float diffuse = max(dot(normal, -uLightDirection), 0.0);
        rgb *= uAmbient + uLightColor * diffuse;
    }
    fragColor = vec4(ApplyFog(rgb, vWorld, uAdditive), albedo.a);
}
)";

// Positions arrive already in world space, so there is no model matrix and aPosition serves
// directly as the fog position.
inline constexpr const char* ParticleVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
out vec3 vWorld;
void main() {
    vUv = aUv;
    vColor = aColor;
    vWorld = aPosition;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// The material colour and the particle's own colour both multiply the texture: alphas of 0.5 and
// 0.5 leave a quarter of the texel's alpha.
inline constexpr const char* ParticleFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vWorld;
uniform sampler2D uMainTexture;
uniform vec4 uColor;
uniform bool uAdditive;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = texture(uMainTexture, vUv) * uColor * vColor;
    fragColor = vec4(ApplyFog(color.rgb, vWorld, uAdditive), color.a);
}
)";

// One triangle over the whole viewport; each pixel takes the colour of its view direction's
// elevation above the horizon.
inline constexpr const char* SkyVertexShader = R"(
out vec2 vNdc;
void main() {
    vNdc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 0.0, 1.0);
}
)";

// Vertex ids 0, 1 and 2 give the corners (-1, -1), (3, -1) and (-1, 3), so vNdc spans -1 to 1 over
// the viewport. Each point is divided by its w before the subtraction, which cancels the camera's
// position and leaves the view direction. With uTopElevation 60, a pixel at 15 degrees is a
// quarter of the way to the top colour; one at -5 is halfway to the ground colour. Both ramps
// start at uHorizonColor, so they meet without a seam.
inline constexpr const char* SkyFragmentShader = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec3 uTopColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
uniform float uTopElevation;  // degrees
layout(location = 0) out vec4 fragColor;
const float GroundBand = 10.0;  // degrees below the horizon over which it turns to ground
void main() {
    // Two points on this pixel's ray, near the camera where the inverse is most precise.
    vec4 a = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProjection * vec4(vNdc, 0.0, 1.0);
    vec3 direction = normalize(b.xyz / b.w - a.xyz / a.w);
    float elevation = degrees(asin(clamp(direction.y, -1.0, 1.0)));
    vec3 rgb = elevation >= 0.0
        ? mix(uHorizonColor, uTopColor, clamp(elevation / max(uTopElevation, 0.001), 0.0, 1.0))
        : mix(uHorizonColor, uGroundColor, clamp(-elevation / GroundBand, 0.0, 1.0));
    fragColor = vec4(rgb, 1.0);
}
)";

// Blob shadows: a square per disc, flat on the ground, shaded round in the fragment stage.
inline constexpr const char* ShadowVertexShader = R"(
layout(location = 0) in vec4 aDisc;   // per instance: centre on the ground, radius
layout(location = 1) in vec2 aShade;  // per instance: opacity, softness
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec2 vShade;
out vec3 vWorld;
const float Lift = 0.01;  // above the ground, with polygon offset, so the two never fight
const vec2 Corners[6] = vec2[6](vec2(-1.0, -1.0), vec2(1.0, -1.0), vec2(1.0, 1.0),
                                vec2(-1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, 1.0));
void main() {
    vCorner = Corners[gl_VertexID];
    vShade = aShade;
    vWorld = aDisc.xyz + vec3(vCorner.x * aDisc.w, Lift, vCorner.y * aDisc.w);
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The square's corners lie 1.41 from the centre, where rim clamps to 0, which makes the disc
// round. With opacity 0.6 and softness 0.5, darkness is the full 0.6 up to half the radius, 0.3 at
// three quarters and 0 at the edge, before fog. Fog lowers the alpha instead of mixing in its
// colour, because the output is black and must fade to nothing.
inline constexpr const char* ShadowFragmentShader = R"(
in vec2 vCorner;
in vec2 vShade;
in vec3 vWorld;
layout(location = 0) out vec4 fragColor;
void main() {
    float rim = clamp((1.0 - length(vCorner)) / max(vShade.y, 0.001), 0.0, 1.0);
    float darkness = vShade.x * rim * rim * (3.0 - 2.0 * rim) * (1.0 - FogAmount(vWorld));
    fragColor = vec4(0.0, 0.0, 0.0, darkness);
}
)";

// The complete source of a stage under a version line.
inline std::string VertexSource(std::string_view version, const char* body) {
    // GLSL accepts only blanks and comments ahead of the version directive, so it has to come
    // first.
    return std::string(version) + body;
}
inline std::string FragmentSource(std::string_view version, const char* body) {
    // FogFunctions goes before the body, which calls its functions. It also sets the float
    // precision, which GLSL ES fragment stages have no default for, so the sky needs it too
    // although it has no fog.
    return std::string(version) + FogFunctions + body;
}

// Every program of the world renderer, for the checks that they build under both versions.
struct WorldProgramSource {
    const char* name;
    // A bare body; pass it through VertexSource before compiling.
    const char* vertex;
    // Needs FragmentSource, not VertexSource, or the fog functions would be undeclared.
    const char* fragment;
};
inline constexpr WorldProgramSource WorldPrograms[] = {
    {"mesh", MeshVertexShader, MeshFragmentShader},
    {"particle", ParticleVertexShader, ParticleFragmentShader},
    {"sky", SkyVertexShader, SkyFragmentShader},
    {"shadow", ShadowVertexShader, ShadowFragmentShader},
};

}  // namespace platform::detail
