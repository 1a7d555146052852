/*
 * Holds the GLSL text for scene surfaces, sky, particles, canvas items and full-screen pictures.
 * None of it has a version line, because ShaderProgram puts one in front when it compiles. The
 * surface fragments are assembled from macros and raw strings that the compiler joins into one
 * literal, so both read the same inputs and fog. Outputs of a vertex stage must match the inputs
 * of its fragment stage in name and type, and uniform names must match the strings given to
 * ShaderProgram::Set.
 */
#include "engine/render/meshes/shader_sources.h"

namespace engine::shaders {

// Passes world position, normal, uv and camera distance to the surface fragments. u_uv_transform
// holds scale in xy and offset in zw: with (2, 2, 0.5, 0) the uv (0.25, 1) becomes (1, 2). The
// normal is left at whatever length the matrix gives, since the lit fragment has to normalize it
// again after interpolation anyway.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_model;
uniform mat4 u_normal_matrix;
uniform mat4 u_view_projection;
uniform vec3 u_camera_position;
uniform vec4 u_uv_transform;
out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out float v_distance;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_normal = mat3(u_normal_matrix) * a_normal;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_distance = length(world.xyz - u_camera_position);
    gl_Position = u_view_projection * world;
}
)";

// Shared by the lit and unlit fragments: linear fog by distance from the camera.
#define KESTRO_FOG_GLSL                                                           \
    "uniform vec4 u_fog_color;\n"                                                 \
    "uniform vec3 u_fog;  // start, end, on\n"                                    \
    "vec3 ApplyFog(vec3 color, float distance_to_camera) {\n"                     \
    "    if (u_fog.z < 0.5) return color;\n"                                      \
    "    float span = max(u_fog.y - u_fog.x, 1e-4);\n"                            \
    "    float keep = clamp((u_fog.y - distance_to_camera) / span, 0.0, 1.0);\n"  \
    "    return mix(u_fog_color.rgb, color, keep);\n"                             \
    "}\n"

// The in variables mirror the outputs of kSceneVertex and must change together with them. The
// backslashes join the macro into a single source line, so each piece needs its own newline for
// the GLSL to keep its lines.
#define KESTRO_SURFACE_INPUTS_GLSL          \
    "in vec3 v_world;\n"                    \
    "in vec3 v_normal;\n"                   \
    "in vec2 v_uv;\n"                       \
    "in float v_distance;\n"                \
    "layout(location = 0) out vec4 o_color;\n" \
    "uniform sampler2D u_main_texture;\n"   \
    "uniform vec4 u_color;\n"               \
    "uniform vec3 u_emission;\n"

// Adds up to 8 lights on top of the ambient colour; the arrays and the loop bound must agree. A
// directional light has falloff 1. Otherwise the falloff is the square of 1 - distance / range: at
// distance 5 with range 10 it is 0.25. A spot also fades in from its edge: with edge 0.5 it starts
// there and is full at cosine 0.6. Light directions are used as given, so they must have unit
// length. Highlights need lambert above 0, which keeps them off faces turned away. Fog comes last
// so that it covers emission and highlights too, and alpha stays untouched.
const char* const kLitFragment = KESTRO_SURFACE_INPUTS_GLSL KESTRO_FOG_GLSL R"(
uniform vec3 u_camera_position;
uniform vec3 u_ambient;
uniform int u_light_count;
uniform vec4 u_light_position[8];   // xyz, w: 0 directional, 1 point, 2 spot
uniform vec4 u_light_direction[8];  // xyz the way it shines, w: cos of half the spot angle
uniform vec4 u_light_color[8];      // rgb times intensity, w: range
uniform vec2 u_specular;            // strength, shininess
void main() {
    vec4 base = texture(u_main_texture, v_uv) * u_color;
    vec3 n = normalize(v_normal);
    vec3 to_eye = normalize(u_camera_position - v_world);
    vec3 diffuse = u_ambient;
    vec3 specular = vec3(0.0);
    for (int i = 0; i < 8; ++i) {
        if (i >= u_light_count) break;
        float kind = u_light_position[i].w;
        vec3 to_light = -u_light_direction[i].xyz;
        float falloff = 1.0;
        if (kind > 0.5) {
            vec3 offset = u_light_position[i].xyz - v_world;
            float dist = length(offset);
            to_light = offset / max(dist, 1e-4);
            float fade = clamp(1.0 - dist / max(u_light_color[i].w, 1e-4), 0.0, 1.0);
            falloff = fade * fade;
            if (kind > 1.5) {
                float cos_angle = dot(-to_light, u_light_direction[i].xyz);
                float edge = u_light_direction[i].w;
                falloff *= smoothstep(edge, mix(edge, 1.0, 0.2), cos_angle);
            }
        }
        float lambert = max(dot(n, to_light), 0.0);
        diffuse += u_light_color[i].rgb * lambert * falloff;
        if (u_specular.x > 0.0 && lambert > 0.0) {
            vec3 half_way = normalize(to_light + to_eye);
            specular += u_light_color[i].rgb * falloff * u_specular.x * pow(max(dot(n, half_way), 0.0), u_specular.y);
        }
    }
    vec3 color = base.rgb * diffuse + specular + u_emission;
    o_color = vec4(ApplyFog(color, v_distance), base.a);
}
)";

// Shows texture times colour plus emission, without lights, but with the same fog as the lit
// version. With fog from 10 to 50 and a distance of 20, keep is 30 / 40, so the pixel shows 75
// percent surface and 25 percent fog colour.
const char* const kUnlitFragment = KESTRO_SURFACE_INPUTS_GLSL KESTRO_FOG_GLSL R"(
void main() {
    vec4 base = texture(u_main_texture, v_uv) * u_color;
    o_color = vec4(ApplyFog(base.rgb + u_emission, v_distance), base.a);
}
)";

// Needs no vertex buffer: the corners come from gl_VertexID in a draw of 3 vertices. Ids 0, 1 and
// 2 give (0, 0), (2, 0) and (0, 2), which become clip positions (-1, -1), (3, -1) and (-1, 3).
// This one triangle covers the whole viewport; the parts outside are clipped, and v_uv runs from 0
// to 1 across what remains. A single triangle also avoids the diagonal seam of two.
const char* const kFullScreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = corner;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

// u_alpha scales only the alpha and leaves rgb as it is, so the fade shows only when blending uses
// source alpha.
const char* const kPictureFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_picture;
uniform float u_alpha;
void main() {
    vec4 c = texture(u_picture, v_uv);
    o_color = vec4(c.rgb, c.a * u_alpha);
}
)";

// Value noise, shared by the sky's clouds and the screen filters.
const char* const kNoiseFunctions = R"(
float Hash(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float Noise(vec2 p) {
    vec2 i = floor(p);
    vec2 f = fract(p);
    vec2 u = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash(i), Hash(i + vec2(1.0, 0.0)), u.x), mix(Hash(i + vec2(0.0, 1.0)), Hash(i + vec2(1.0)), u.x), u.y);
}
)";

// A gradient dome with stars, a moon and a cloud layer projected on a plane overhead (prefixed by
// kNoiseFunctions).
const char* const kSkyFragment = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform mat4 u_inverse_view_projection;  // rotation only: the sky is infinitely far
uniform vec4 u_top_color;
uniform vec4 u_horizon_color;
uniform vec4 u_ground_color;
uniform vec4 u_cloud_color;
uniform int u_cloud_octaves;
uniform float u_cloud_cover;
uniform float u_time;
uniform float u_star_density;
uniform float u_moon_cos;  // 1 when there is no moon
uniform vec3 u_moon_direction;
uniform vec4 u_moon_color;
void main() {
    vec2 ndc = v_uv * 2.0 - 1.0;
    vec4 near_point = u_inverse_view_projection * vec4(ndc, -1.0, 1.0);
    vec4 far_point = u_inverse_view_projection * vec4(ndc, 1.0, 1.0);
    vec3 dir = normalize(far_point.xyz / far_point.w - near_point.xyz / near_point.w);
    vec3 color = dir.y >= 0.0 ? mix(u_horizon_color.rgb, u_top_color.rgb, sqrt(dir.y))
                              : mix(u_horizon_color.rgb, u_ground_color.rgb, sqrt(-dir.y));
    if (u_star_density > 0.0 && dir.y > 0.0) {
        vec3 cell = floor(dir * 320.0);
        float lit = step(1.0 - u_star_density * 0.03, Hash(cell.xy + cell.z * 17.31));
        color += vec3(0.8, 0.85, 1.0) * lit * Hash(cell.zx + 3.7) * smoothstep(0.0, 0.25, dir.y);
    }
    if (u_moon_cos < 1.0) {
        float facing = dot(dir, u_moon_direction);
        float disc = smoothstep(u_moon_cos, mix(u_moon_cos, 1.0, 0.08), facing);
        float halo = pow(max(facing, 0.0), 48.0) * 0.25;
        color = mix(color, u_moon_color.rgb, disc) + u_moon_color.rgb * halo;
    }
    if (u_cloud_octaves > 0 && dir.y > 0.02) {
        vec2 p = dir.xz / dir.y * 0.6 + vec2(u_time * 0.01, u_time * 0.004);
        float value = 0.0;
        float weight = 0.5;
        for (int i = 0; i < 3; ++i) {
            if (i >= u_cloud_octaves) break;
            value += Noise(p) * weight;
            p *= 2.03;
            weight *= 0.5;
        }
        value /= 1.0 - 2.0 * weight;  // the weights used sum to this
        float cloud = smoothstep(1.0 - u_cloud_cover, 1.0, value) * smoothstep(0.02, 0.25, dir.y);
        color = mix(color, u_cloud_color.rgb, cloud);
    }
    o_color = vec4(color, 1.0);
}
)";

// There is no model matrix: positions must already be in world space, with the corners of each
// particle worked out before upload.
const char* const kParticleVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform mat4 u_view_projection;
out vec2 v_uv;
out vec4 v_color;
void main() {
    v_uv = a_uv;
    v_color = a_color;
    gl_Position = u_view_projection * vec4(a_position, 1.0);
}
)";

// Without a texture the particle is a soft round dot in uv space: alpha is 1 up to 0.2 from the
// centre, 0.5 at 0.35 and 0 from 0.5 on, so the corners of the quad vanish. u_has_texture must be
// exactly 1 for the texture to be used.
const char* const kParticleFragment = R"(
in vec2 v_uv;
in vec4 v_color;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_main_texture;
uniform int u_has_texture;
void main() {
    vec4 shape = u_has_texture == 1 ? texture(u_main_texture, v_uv)
                                    : vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.2, 0.5, length(v_uv - 0.5)));
    o_color = shape * v_color;
}
)";

// Canvas items: a.zw is the point inside the item's rectangle (0..1), a_fill is
// (method, amount): 0 none, 1 horizontal from the left, 2 vertical from the bottom,
// 3 radial clockwise from the top.
const char* const kUiVertex = R"(
layout(location = 0) in vec4 a_position_local;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
layout(location = 3) in vec2 a_fill;
uniform vec2 u_screen_size;
out vec2 v_uv;
out vec2 v_local;
out vec4 v_color;
out vec2 v_fill;
void main() {
    v_uv = a_uv;
    v_local = a_position_local.zw;
    v_color = a_color;
    v_fill = a_fill;
    gl_Position = vec4(a_position_local.xy / u_screen_size * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The method arrives as an interpolated float, hence the comparisons halfway between whole
// numbers; all corners of an item must carry the same fill. Method 0 passes every test and draws
// the full item. In the radial case atan gets x before y, which measures from the top: the middle
// of the right edge is a quarter turn, and the left edge gives minus a quarter, wrapped to three
// quarters. An amount of 0.5 therefore keeps the right half and discards the left.
const char* const kUiFragment = R"(
in vec2 v_uv;
in vec2 v_local;
in vec4 v_color;
in vec2 v_fill;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_texture;
void main() {
    float method = v_fill.x;
    float amount = v_fill.y;
    if (method > 0.5 && method < 1.5 && v_local.x > amount) discard;
    if (method > 1.5 && method < 2.5 && v_local.y > amount) discard;
    if (method > 2.5) {
        vec2 d = v_local - 0.5;
        float angle = atan(d.x, d.y);  // 0 at the top, growing clockwise
        if (angle < 0.0) angle += 6.28318530718;
        if (angle > amount * 6.28318530718) discard;
    }
    o_color = texture(u_texture, v_uv) * v_color;
}
)";

}  // namespace engine::shaders
