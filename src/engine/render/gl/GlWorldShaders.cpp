/*
 * Holds the GLSL source of the world, shadow and sky passes in pieces and hands it out as shader
 * bodies. Bodies that need the colour conversions are joined with them once, on the first request,
 * and kept in a function-local static, so the returned view outlives the call; the shadow bodies
 * are views of plain literals. One world vertex and fragment pair serves the material kinds, with
 * a define selecting the branches. Lighting, fog and the sky gradient work on linear colours, and
 * the fragment stage encodes to sRGB as its last step.
 */
#include "engine/render/gl/GlWorldShaders.h"

namespace engine::gl {

namespace {

// sRGB transfer functions: colours are authored and stored encoded, lit in linear.
constexpr std::string_view kColorSpace = R"(
vec3 ToLinear(vec3 c) {
    return mix(c / 12.92, pow((c + 0.055) / 1.055, vec3(2.4)), step(vec3(0.04045), c));
}
vec3 ToSrgb(vec3 c) {
    c = clamp(c, 0.0, 1.0);
    return mix(c * 12.92, 1.055 * pow(c, vec3(1.0 / 2.4)) - 0.055, step(vec3(0.0031308), c));
}
)";

// Per-instance record (8 vec4s): model matrix columns; linear colour; uv rectangle; two parameter
// vectors (radial fill: fill, start angle, clockwise, invert / softness, centre uv, billboard;
// lit: receive shadows in params.x). Particles reuse model0 = (position, size), model1.x = rotation.
constexpr std::string_view kWorldVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
layout(location = 8) in vec4 i_color;
layout(location = 9) in vec4 i_uvRect;
layout(location = 10) in vec4 i_params;
layout(location = 11) in vec4 i_params2;

uniform mat4 u_viewProjection;
uniform mat4 u_view;
uniform mat4 u_shadowMatrix;
uniform float u_shadowNormalOffset;

out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_localUv;
out vec4 v_color;
out vec4 v_params;
out vec4 v_params2;
out vec4 v_shadowPos;
)";

// GLSL indexes matrices by column first, so `right` and `up` read the first two rows of the view
// matrix: the camera's axes in world space, as long as the view holds no scale. A billboard keeps
// only the lengths of the first two model columns, which drops the model's rotation and any
// mirroring. v_uv is mapped into the instance's rectangle while v_localUv is passed on unmapped,
// because the radial fill measures angles over the whole sprite. The shadow position is pushed
// along the normal first, so a surface does not shadow itself.
constexpr std::string_view kWorldVertexMain = R"(
void main() {
    vec3 right = vec3(u_view[0][0], u_view[1][0], u_view[2][0]);
    vec3 up = vec3(u_view[0][1], u_view[1][1], u_view[2][1]);
    vec3 world;
    vec3 normal;
#if defined(KIND_PARTICLE)
    float c = cos(radians(i_model1.x));
    float s = sin(radians(i_model1.x));
    vec2 corner = a_position.xy * i_model0.w;
    corner = vec2(c * corner.x - s * corner.y, s * corner.x + c * corner.y);
    world = i_model0.xyz + right * corner.x + up * corner.y;
    normal = cross(right, up);
#else
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    if (i_params2.w > 0.5) {
        // Billboard: the quad keeps its place and size and turns to the camera.
        world = model[3].xyz + right * (a_position.x * length(model[0].xyz)) + up * (a_position.y * length(model[1].xyz));
        normal = cross(right, up);
    } else {
        world = (model * vec4(a_position, 1.0)).xyz;
        // The cofactor matrix keeps normals perpendicular under non-uniform scale.
        mat3 m = mat3(model);
        mat3 cofactor = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
        normal = normalize(cofactor * a_normal);
    }
#endif
    v_worldPos = world;
    v_normal = normal;
    v_localUv = a_uv;
    v_uv = i_uvRect.xy + a_uv * i_uvRect.zw;
    // Both already linear: the instance colour is decoded on the CPU, vertex colours at upload.
    v_color = i_color * a_color;
    v_params = i_params;
    v_params2 = i_params2;
    v_shadowPos = u_shadowMatrix * vec4(world + normal * u_shadowNormalOffset, 1.0);
    gl_Position = u_viewProjection * vec4(world, 1.0);
}
)";

// Points outside the shadow map count as lit. RadialCover turns the angle into a signed distance
// to the pie's edge: with fill 0.25, start 0 and clockwise set, `end` is a quarter turn, a point
// 45 degrees right of up gets d = r * sin(45°) and is covered, and one straight down gets d = -r
// and is not. Fill 0 and 1 return early, since the formula would leave a soft seam at the start
// angle. Ambient runs from 0.6 for a downward normal to 1.0 for an upward one. Additive colours
// fade to black in fog, so they do not add the fog's colour again.
constexpr std::string_view kWorldFragment = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_localUv;
in vec4 v_color;
in vec4 v_params;
in vec4 v_params2;
in vec4 v_shadowPos;

uniform sampler2D u_mainTex;
uniform highp sampler2DShadow u_shadowMap;
uniform vec3 u_cameraPosition;
uniform vec3 u_lightDirection;  // towards the light
uniform vec3 u_lightColor;      // linear, times intensity
uniform vec3 u_ambient;         // linear
uniform vec3 u_fogColor;        // linear
uniform vec3 u_fog;             // start, 1 / (end - start), on
uniform vec4 u_shadow;          // on, texel size, fade start, 1 / fade length
uniform float u_shadowStrength;
uniform float u_additive;

out vec4 o_color;

float ShadowLight() {
    vec3 p = v_shadowPos.xyz / v_shadowPos.w * 0.5 + 0.5;
    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;
    // 2 x 2 taps of the hardware's 2 x 2 comparison, half a texel off the point each way: a
    // tent over the 3 x 3 texels around it, soft edges a couple of texels wide for four lookups.
    float h = 0.5 * u_shadow.y;
    float sum = texture(u_shadowMap, vec3(p.xy + vec2(-h, -h), p.z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(h, -h), p.z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(-h, h), p.z));
    sum += texture(u_shadowMap, vec3(p.xy + vec2(h, h), p.z));
    return sum * 0.25;
}

float RadialCover(vec2 uv) {
    float fill = v_params.x;
    if (fill <= 0.0) return 0.0;
    if (fill >= 1.0) return 1.0;
    const float kTau = 6.28318530718;
    vec2 p = uv - v_params2.yz;
    float r = length(p);
    // 0 = up (+v), growing clockwise as the viewer sees the sprite.
    float angle = atan(p.x, p.y) - radians(v_params.y);
    if (v_params.z < 0.5) angle = -angle;
    angle = mod(angle, kTau);
    float end = fill * kTau;
    float inside = angle <= end ? min(angle, end - angle) : -min(angle - end, kTau - angle);
    // Distance to the nearest edge of the pie, in uv units, so the soft edge has one width.
    float d = r * sin(clamp(inside, -1.5707963, 1.5707963));
    float width = max(v_params2.x, fwidth(d));
    return clamp(d / width + 0.5, 0.0, 1.0);
}

void main() {
    vec4 color = texture(u_mainTex, v_uv) * v_color;
#if defined(KIND_LIT)
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, u_lightDirection), 0.0);
    float lit = 1.0;
    if (u_shadow.x > 0.5 && v_params.x > 0.5 && diffuse > 0.0) {
        float fade = clamp((length(v_worldPos - u_cameraPosition) - u_shadow.z) * u_shadow.w, 0.0, 1.0);
        lit = mix(ShadowLight(), 1.0, fade);
    }
    // Sky-facing faces get a little more ambient: the low-poly facets read apart.
    vec3 ambient = u_ambient * (0.8 + 0.2 * n.y);
    vec3 direct = u_lightColor * diffuse * mix(1.0, lit, u_shadowStrength);
    color.rgb *= ambient + direct;
#endif
#if defined(KIND_RADIAL)
    color.a *= v_params.w > 0.5 ? 1.0 - RadialCover(v_localUv) : RadialCover(v_localUv);
#endif
    float fog = clamp((length(v_worldPos - u_cameraPosition) - u_fog.x) * u_fog.y, 0.0, 1.0) * u_fog.z;
    if (u_additive > 0.5) {
        color.rgb *= 1.0 - fog;
    } else {
        color.rgb = mix(color.rgb, u_fogColor, fog);
    }
    o_color = vec4(ToSrgb(color.rgb), color.a);
}
)";

// Uses the attribute locations of the world vertex shader (0 and 4 to 7), so the same vertex and
// instance buffers can feed both passes; change the numbers in both places together. It always
// reads the four vectors as a matrix and ignores the billboard flag, so particle records must not
// be drawn with it.
constexpr std::string_view kShadowVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 4) in vec4 i_model0;
layout(location = 5) in vec4 i_model1;
layout(location = 6) in vec4 i_model2;
layout(location = 7) in vec4 i_model3;
uniform mat4 u_lightViewProjection;
void main() {
    mat4 model = mat4(i_model0, i_model1, i_model2, i_model3);
    gl_Position = u_lightViewProjection * (model * vec4(a_position, 1.0));
}
)";

// The colour carries no information; what matters is the depth that rasterising leaves behind. No
// texture or alpha is read, so a caster's shadow has the shape of its mesh.
constexpr std::string_view kShadowFragment = R"(
out vec4 o_color;
void main() { o_color = vec4(1.0); }
)";

// Needs a draw of three vertices and no attributes: indices 0, 1 and 2 give (-1,-1), (3,-1) and
// (-1,3), a triangle that contains the whole screen. z = w puts it at depth 1.0, so a depth test
// against a buffer cleared to 1.0 has to accept equal values. The direction is left unnormalised
// here, and the fragment shader normalises it per pixel after interpolation.
constexpr std::string_view kSkyVertex = R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
    // One triangle that covers the screen, from the vertex index alone.
    vec2 ndc = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 nearPoint = u_inverseViewProjection * vec4(ndc, -1.0, 1.0);
    vec4 farPoint = u_inverseViewProjection * vec4(ndc, 1.0, 1.0);
    v_direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

// Directions below the horizon clamp to the horizon colour. The square root moves the gradient
// towards the horizon: at up = 0.25 the mix is already half zenith.
constexpr std::string_view kSkyFragment = R"(
in vec3 v_direction;
uniform vec3 u_horizonColor;  // linear
uniform vec3 u_zenithColor;   // linear
out vec4 o_color;
void main() {
    float up = normalize(v_direction).y;
    vec3 color = mix(u_horizonColor, u_zenithColor, sqrt(clamp(up, 0.0, 1.0)));
    o_color = vec4(ToSrgb(color), 1.0);
}
)";

// Puts nothing between the parts. Each literal starts and ends with a line break, which keeps the
// last line of one from running into the first of the next.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string s;
    for (std::string_view p : parts) s += p;
    return s;
}

}  // namespace

std::string_view WorldVertexBody() {
    // The inputs, uniforms and outputs have to come before the main function that uses them, so
    // the order of the parts matters.
    static const std::string body = Join({kColorSpace, kWorldVertex, kWorldVertexMain});
    return body;
}

std::string_view WorldFragmentBody() {
    // GLSL wants a function declared before its first call, so the colour functions go ahead of
    // the main function that calls ToSrgb.
    static const std::string body = Join({kColorSpace, kWorldFragment});
    return body;
}

// The text ends in a line break because a preprocessor directive needs a line of its own. The
// numbers must stay in step with the values of ShaderKind.
std::string WorldDefines(int shaderKind) {
    // The shaders test only for LIT, RADIAL and PARTICLE. UNLIT and SPRITE therefore run the same
    // code, texture times colour plus fog, and an unknown value gets that path too.
    switch (shaderKind) {
        case 0: return "#define KIND_LIT\n";
        case 1: return "#define KIND_UNLIT\n";
        case 2: return "#define KIND_SPRITE\n";
        case 3: return "#define KIND_RADIAL\n";
        case 4: return "#define KIND_PARTICLE\n";
        default: return "#define KIND_UNLIT\n";
    }
}

std::string_view ShadowVertexBody() { return kShadowVertex; }
std::string_view ShadowFragmentBody() { return kShadowFragment; }

std::string_view SkyVertexBody() {
    static const std::string body = Join({kColorSpace, kSkyVertex});
    return body;
}

std::string_view SkyFragmentBody() {
    static const std::string body = Join({kColorSpace, kSkyFragment});
    return body;
}

}  // namespace engine::gl
