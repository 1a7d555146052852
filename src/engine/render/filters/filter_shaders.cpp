#include "engine/render/meshes/shader_sources.h"

namespace engine::shaders {

// u_params holds each filter's numbers, documented beside it. uv is 0..1 over
// the camera's viewport; u_texel is one pixel in those units.
const char* const kFilterPrelude = R"(
in vec2 v_uv;
layout(location = 0) out vec4 o_color;
uniform sampler2D u_source;
uniform vec4 u_source_rect;  // viewport offset and scale inside the source texture
uniform vec2 u_texel;
uniform float u_time;
uniform vec4 u_params[4];
vec4 Source(vec2 uv) {
    return texture(u_source, u_source_rect.xy + clamp(uv, 0.0, 1.0) * u_source_rect.zw);
}
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
)";

// x: amount (0..1.5)
const char* const kBloodFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    float amount = u_params[0].x;
    float edge = smoothstep(0.15, 1.0, length(v_uv - 0.5) * 1.414);
    float k = clamp(amount * (0.35 + 0.9 * edge), 0.0, 1.0);
    float l = Luma(c.rgb);
    vec3 blood = vec3(max(l * 1.5, 0.6), l * 0.15, l * 0.1);
    o_color = vec4(mix(c.rgb, blood, k), c.a);
}
)";

// x: intensity; u_lookup: 256x16 strip, blue picks the tile
const char* const kColorLookupFilter = R"(
uniform sampler2D u_lookup;
vec3 Lookup(vec3 c, float tile) {
    vec2 uv = vec2((tile * 16.0 + c.r * 15.0 + 0.5) / 256.0, 1.0 - (c.g * 15.0 + 0.5) / 16.0);
    return textureLod(u_lookup, uv, 0.0).rgb;  // mip levels would blend neighbouring tiles
}
void main() {
    vec4 c = Source(v_uv);
    vec3 k = clamp(c.rgb, 0.0, 1.0);
    float blue = k.b * 15.0;
    float tile = floor(blue);
    vec3 graded = mix(Lookup(k, tile), Lookup(k, min(tile + 1.0, 15.0)), blue - tile);
    o_color = vec4(mix(c.rgb, graded, u_params[0].x), c.a);
}
)";

// x: brightness, y: contrast, z: saturation
const char* const kBrightnessContrastSaturationFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    vec3 color = c.rgb * u_params[0].x;
    color = (color - 0.5) * u_params[0].y + 0.5;
    color = mix(vec3(Luma(color)), color, u_params[0].z);
    o_color = vec4(clamp(color, 0.0, 1.0), c.a);
}
)";

// x: strength; the split at the edge is strength percent of the screen height
const char* const kChromaticAberrationFilter = R"(
void main() {
    float edge_pixels = u_params[0].x * 0.01 / u_texel.y;
    vec2 offset = (v_uv - 0.5) * 2.0 * edge_pixels * u_texel;
    vec4 c = Source(v_uv);
    o_color = vec4(Source(v_uv + offset).r, c.g, Source(v_uv - offset).b, c.a);
}
)";

// x: speed, y: x offset, z: y offset
const char* const kEarthquakeFilter = R"(
void main() {
    float t = u_time * u_params[0].x;
    vec2 offset = vec2(sin(t * 6.2832) * u_params[0].y, cos(t * 5.1) * sin(t * 3.7) * u_params[0].z);
    o_color = Source(v_uv + offset);
}
)";

// x: strength
const char* const kDrunkFilter = R"(
void main() {
    float s = u_params[0].x;
    vec2 wobble = vec2(sin(v_uv.y * 8.0 + u_time * 1.9), cos(v_uv.x * 7.0 + u_time * 1.3)) * 0.012 * s;
    vec2 ghost = vec2(sin(u_time * 0.9), cos(u_time * 0.7)) * 0.02 * s;
    o_color = mix(Source(v_uv + wobble), Source(v_uv + wobble + ghost), 0.4);
}
)";

// x: amount, y: size. Drops sit in grid cells and slide down slowly; inside one
// the image is seen flipped and magnified, like through a lens.
const char* const kWaterDropsFilter = R"(
void main() {
    float aspect = u_texel.y / u_texel.x;
    vec2 p = vec2(v_uv.x * aspect, v_uv.y) * (8.0 / max(u_params[0].y, 0.1));
    vec2 offset = vec2(0.0);
    for (int layer = 0; layer < 2; ++layer) {
        vec2 q = p * (1.0 + float(layer) * 0.7) + vec2(0.0, u_time * 0.05 * float(layer + 1));
        vec2 cell = floor(q);
        float seed = Hash(cell + float(layer) * 17.0);
        if (seed < u_params[0].x * 0.6) {
            vec2 center = cell + 0.25 + 0.5 * vec2(Hash(cell + 3.1), Hash(cell + 7.7));
            vec2 d = q - center;
            float radius = 0.12 + 0.18 * Hash(cell + 11.3);
            float r = length(d) / radius;
            if (r < 1.0) offset -= d * (1.0 - r * r) * 0.08;
        }
    }
    o_color = Source(v_uv + offset);
}
)";

// x: threshold, y: intensity; params[1]: tint
const char* const kGlowFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    vec3 glow = vec3(0.0);
    for (int i = 0; i < 12; ++i) {
        float angle = float(i) * 0.5236;
        vec2 offset = vec2(cos(angle), sin(angle)) * u_texel * (i < 6 ? 3.0 : 6.0);
        glow += max(Source(v_uv + offset).rgb - u_params[0].x, 0.0);
    }
    o_color = vec4(c.rgb + glow / 12.0 * u_params[0].y * u_params[1].rgb * 2.0, c.a);
}
)";

// x: strength
const char* const kSharpenFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    vec3 around = Source(v_uv + vec2(u_texel.x, 0.0)).rgb + Source(v_uv - vec2(u_texel.x, 0.0)).rgb +
                  Source(v_uv + vec2(0.0, u_texel.y)).rgb + Source(v_uv - vec2(0.0, u_texel.y)).rgb;
    o_color = vec4(clamp(c.rgb + (c.rgb - around * 0.25) * u_params[0].x * 2.0, 0.0, 1.0), c.a);
}
)";

// params[0]: lift, params[1]: gain, params[2]: tint, params[3].x: exposure
const char* const kColorGradingFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    vec3 color = c.rgb * exp2(u_params[3].x);
    color = color * u_params[1].rgb + u_params[0].rgb * (1.0 - color);
    o_color = vec4(clamp(color * u_params[2].rgb, 0.0, 1.0), c.a);
}
)";

// x: threshold
const char* const kBloomBrightFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    float t = u_params[0].x;
    o_color = vec4(max(c.rgb - t, 0.0) / max(1.0 - t, 1e-3), 1.0);
}
)";

// xy: one step in uv (horizontal or vertical)
const char* const kBloomBlurFilter = R"(
void main() {
    vec2 step_uv = u_params[0].xy;
    vec3 sum = Source(v_uv).rgb * 0.227;
    sum += (Source(v_uv + step_uv * 1.385).rgb + Source(v_uv - step_uv * 1.385).rgb) * 0.316;
    sum += (Source(v_uv + step_uv * 3.231).rgb + Source(v_uv - step_uv * 3.231).rgb) * 0.070;
    o_color = vec4(sum, 1.0);
}
)";

// x: intensity; u_bloom: the blurred bright parts
const char* const kBloomCombineFilter = R"(
uniform sampler2D u_bloom;
void main() {
    vec4 c = Source(v_uv);
    o_color = vec4(c.rgb + texture(u_bloom, v_uv).rgb * u_params[0].x, c.a);
}
)";

// Edge-aware blur in the spirit of FXAA: find the edge direction from luma
// differences and average two samples along it.
const char* const kAntialiasFilter = R"(
void main() {
    vec4 c = Source(v_uv);
    float lm = Luma(c.rgb);
    float nw = Luma(Source(v_uv + vec2(-1.0, 1.0) * u_texel).rgb);
    float ne = Luma(Source(v_uv + vec2(1.0, 1.0) * u_texel).rgb);
    float sw = Luma(Source(v_uv + vec2(-1.0, -1.0) * u_texel).rgb);
    float se = Luma(Source(v_uv + vec2(1.0, -1.0) * u_texel).rgb);
    float low = min(lm, min(min(nw, ne), min(sw, se)));
    float high = max(lm, max(max(nw, ne), max(sw, se)));
    if (high - low < max(0.05, high * 0.125)) {
        o_color = c;
        return;
    }
    vec2 dir = vec2(-((nw + ne) - (sw + se)), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * u_texel;
    vec3 a = 0.5 * (Source(v_uv - dir * 0.1667).rgb + Source(v_uv + dir * 0.1667).rgb);
    vec3 b = a * 0.5 + 0.25 * (Source(v_uv - dir * 0.5).rgb + Source(v_uv + dir * 0.5).rgb);
    float lb = Luma(b);
    o_color = vec4(lb < low || lb > high ? a : b, c.a);
}
)";

// params[0]: start colour, params[1]: end colour,
// params[2]: start distance, end distance, height, noise end distance; params[3].x: noise strength
const char* const kHeightFogFilter = R"(
uniform sampler2D u_depth;
uniform mat4 u_inverse_projection;
uniform mat4 u_camera_to_world;
void main() {
    vec4 c = Source(v_uv);
    float depth = texture(u_depth, u_source_rect.xy + v_uv * u_source_rect.zw).r;
    vec4 view = u_inverse_projection * vec4(v_uv * 2.0 - 1.0, depth * 2.0 - 1.0, 1.0);
    view /= view.w;
    vec3 world = (u_camera_to_world * vec4(view.xyz, 1.0)).xyz;
    float distance_to_camera = length(view.xyz);
    float along = clamp((distance_to_camera - u_params[2].x) / max(u_params[2].y - u_params[2].x, 1e-3), 0.0, 1.0);
    float low = clamp(1.0 - world.y / max(u_params[2].z, 1e-3), 0.0, 1.0);
    float amount = along * low;
    float noise_end = u_params[2].w;
    if (distance_to_camera < noise_end) {
        float n = Noise(world.xz * 0.2 + vec2(u_time * 0.15, u_time * 0.05));
        amount *= 1.0 - u_params[3].x * n * (1.0 - distance_to_camera / noise_end);
    }
    vec3 fog = mix(u_params[0].rgb, u_params[1].rgb, along);
    o_color = vec4(mix(c.rgb, fog, clamp(amount, 0.0, 1.0)), c.a);
}
)";

}  // namespace engine::shaders
