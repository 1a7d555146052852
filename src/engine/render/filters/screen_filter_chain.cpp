/*
 * Draws a camera's enabled filters one after another as full-screen shader passes over its
 * viewport. Run chooses the filters and sets the shared GL state, then ApplyOne reads one target
 * and writes the other, and the two swap roles after each filter. ApplyOne turns a filter into a
 * program and parameters, while bloom takes several passes through two half-size targets.
 * Programs, the night vision lookup and the empty vertex array are made on first use and kept.
 */
#include "engine/render/filters/screen_filter_chain.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

#include "engine/render/meshes/shader_sources.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

// Joins lambdas into one callable for std::visit. With no catch-all branch, a new filter type
// fails to compile until it gets its own.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// Leaves `unit` as the active texture unit; Draw goes back to unit 0 for the source.
void BindRawTexture(int unit, std::uint32_t texture) {
    gl::ActiveTexture(GL_TEXTURE0 + unit);
    gl::BindTexture(GL_TEXTURE_2D, texture);
}

// Both rectangles are equal, so pixels copy one to one without scaling.
void CopyRect(const RenderTarget& from, const RenderTarget& to, const PixelRect& r) {
    gl::BindFramebuffer(GL_READ_FRAMEBUFFER, from.ColorFramebuffer());
    gl::BindFramebuffer(GL_DRAW_FRAMEBUFFER, to.ColorFramebuffer());
    gl::BlitFramebuffer(r.x, r.y, r.x + r.width, r.y + r.height, r.x, r.y, r.x + r.width, r.y + r.height,
                        GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace

// Run compares this with max_cost using `>`, so the order of the FilterCost values matters.
FilterCost CostOf(const ScreenFilter& filter) {
    return std::visit(
        Overloaded{
            [](const BloodFilter&) { return FilterCost::Essential; },
            [](const ColorLookupFilter&) { return FilterCost::Essential; },
            [](const EarthquakeFilter&) { return FilterCost::Essential; },
            [](const DrunkFilter&) { return FilterCost::Essential; },
            [](const BrightnessContrastSaturationFilter&) { return FilterCost::Cheap; },
            [](const ColorGradingFilter&) { return FilterCost::Cheap; },
            [](const ChromaticAberrationFilter&) { return FilterCost::Medium; },
            [](const WaterDropsFilter&) { return FilterCost::Medium; },
            [](const SharpenFilter&) { return FilterCost::Medium; },
            [](const AntialiasFilter&) { return FilterCost::Medium; },
            [](const GlowFilter&) { return FilterCost::Expensive; },
            [](const BloomFilter&) { return FilterCost::Expensive; },
            [](const HeightFogFilter&) { return FilterCost::Expensive; },
        },
        filter);
}

// The generic lambda needs an `enabled` member in each filter type.
bool IsEnabled(const ScreenFilter& filter) {
    return std::visit([](const auto& f) { return f.enabled; }, filter);
}

ScreenFilterChain::ScreenFilterChain() = default;

// A GL name means something only in the context that made it, so it is deleted only while that
// context lives.
ScreenFilterChain::~ScreenFilterChain() {
    if (empty_vertex_array_ != 0 && gl::ContextAlive(context_id_)) gl::DeleteVertexArrays(1, &empty_vertex_array_);
}

// Both tables are indexed by Pass, so their order must match the enum exactly.
const ShaderProgram& ScreenFilterChain::Program(Pass pass) {
    static const char* const kSources[kPassCount] = {
        shaders::kBloodFilter, shaders::kColorLookupFilter, shaders::kBrightnessContrastSaturationFilter,
        shaders::kChromaticAberrationFilter, shaders::kEarthquakeFilter, shaders::kDrunkFilter,
        shaders::kWaterDropsFilter, shaders::kGlowFilter, shaders::kSharpenFilter, shaders::kColorGradingFilter,
        shaders::kBloomBrightFilter, shaders::kBloomBlurFilter, shaders::kBloomCombineFilter,
        shaders::kAntialiasFilter, shaders::kHeightFogFilter};
    static const char* const kNames[kPassCount] = {
        "blood filter", "colour lookup filter", "brightness filter", "chromatic aberration filter",
        "earthquake filter", "drunk filter", "water drops filter", "glow filter", "sharpen filter",
        "colour grading filter", "bloom bright pass", "bloom blur", "bloom combine", "antialias filter",
        "height fog filter"};
    auto& program = programs_[pass];
    if (!program) {
        // The noise functions and prelude go first because GLSL needs Hash, Noise, Source and Luma
        // declared before a filter body calls them.
        program = std::make_unique<ShaderProgram>(kNames[pass], shaders::kFullScreenVertex,
                                                  std::string(shaders::kNoiseFunctions) + shaders::kFilterPrelude + kSources[pass]);
    }
    return *program;
}

// Callers first make the program current, set u_params and bind the destination framebuffer.
void ScreenFilterChain::Draw(const ShaderProgram& program, std::uint32_t source, int source_width,
                             int source_height, const PixelRect& source_rect, const PixelRect& target_rect,
                             const FilterPassContext& context) {
    program.Set("u_source", 0);
    // Maps 0..1 over the viewport to its part of the texture: a 960x540 viewport at (960, 0) in a
    // 1920x1080 source gives (0.5, 0, 0.5, 0.5).
    program.Set("u_source_rect",
                Vector4(static_cast<float>(source_rect.x) / source_width, static_cast<float>(source_rect.y) / source_height,
                        static_cast<float>(source_rect.width) / source_width,
                        static_cast<float>(source_rect.height) / source_height));
    // One pixel relative to the viewport, not the texture; the minimum of 1 avoids dividing by
    // zero for an empty viewport.
    program.Set("u_texel", Vector2(1.0f / std::max(source_rect.width, 1), 1.0f / std::max(source_rect.height, 1)));
    program.Set("u_time", context.time);
    BindRawTexture(0, source);
    gl::Viewport(target_rect.x, target_rect.y, target_rect.width, target_rect.height);
    // Core profile GL refuses to draw without a bound vertex array, even when no vertex buffers
    // are used.
    gl::BindVertexArray(empty_vertex_array_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// Bright parts go from source to bloom_a_, are blurred sideways into bloom_b_ and vertically back
// into bloom_a_, then are added to the untouched source in destination.
void ScreenFilterChain::ApplyBloom(const BloomFilter& bloom, std::uint32_t source, RenderTarget& destination,
                                   const RenderTarget& scene, const FilterPassContext& context) {
    const PixelRect& view = context.viewport;
    // The minimum of 1 keeps a one-pixel viewport from asking for an empty target.
    const int w = std::max(1, view.width / 2), h = std::max(1, view.height / 2);
    bloom_a_.Ensure(w, h, false);
    bloom_b_.Ensure(w, h, false);
    const PixelRect half{0, 0, w, h};
    Vector4 params[4] = {Vector4(bloom.threshold, 0, 0, 0)};

    const ShaderProgram& bright = Program(kBloomBright);
    bright.Use();
    bright.SetArray("u_params", params, 4);
    bloom_a_.BindColorOnly();
    Draw(bright, source, scene.Width(), scene.Height(), view, half, context);

    const ShaderProgram& blur = Program(kBloomBlur);
    blur.Use();
    // At radius 1 and w = 960 a step is 1/960, one half-size pixel, so the shader samples 1.385
    // and 3.231 pixels to each side.
    const float spread = std::max(bloom.radius, 0.1f);
    params[0] = Vector4(spread / w, 0, 0, 0);
    blur.SetArray("u_params", params, 4);
    bloom_b_.BindColorOnly();
    Draw(blur, bloom_a_.ColorTexture(), w, h, half, half, context);
    // Blurring each axis in turn gives a two-dimensional blur with five samples per pass; two
    // targets are needed because a pass can't read the texture it writes.
    params[0] = Vector4(0, spread / h, 0, 0);
    blur.SetArray("u_params", params, 4);
    bloom_a_.BindColorOnly();
    Draw(blur, bloom_b_.ColorTexture(), w, h, half, half, context);

    const ShaderProgram& combine = Program(kBloomCombine);
    combine.Use();
    params[0] = Vector4(bloom.intensity, 0, 0, 0);
    combine.SetArray("u_params", params, 4);
    combine.Set("u_bloom", 1);
    // Unit 1, since Draw puts the source on unit 0. The bloom fills its whole texture, so the
    // shader reads it without the viewport rectangle.
    BindRawTexture(1, bloom_a_.ColorTexture());
    destination.BindColorOnly();
    Draw(combine, source, scene.Width(), scene.Height(), view, view, context);
}

void ScreenFilterChain::ApplyOne(const ScreenFilter& filter, std::uint32_t source, RenderTarget& destination,
                                 const RenderTarget& scene, const FilterPassContext& context) {
    // Bloom needs several passes and leaves here, so its empty branch below exists only to
    // complete the visit and never leaves `program` null.
    if (const auto* bloom = std::get_if<BloomFilter>(&filter)) {
        ApplyBloom(*bloom, source, destination, scene, context);
        return;
    }
    // Slots a filter doesn't set reach the shader as zero.
    Vector4 params[4] = {};
    const ShaderProgram* program = nullptr;
    std::visit(
        Overloaded{
            [&](const BloodFilter& f) {
                program = &Program(kBlood);
                // An amount of 2 becomes 1.5, which mixes in about half red at the centre (1.5 *
                // 0.35 = 0.525) and full red at the corners.
                params[0].x = std::clamp(f.amount, 0.0f, 1.5f);
            },
            [&](const ColorLookupFilter& f) {
                program = &Program(kLookup);
                params[0].x = f.intensity;
                // Built on the first colour lookup filter of any kind, then reused whenever a
                // filter brings no lookup.
                if (!night_vision_) {
                    night_vision_ = std::make_shared<Texture>(MakeNightVisionLookup(), "night vision lookup");
                    night_vision_->SetWrap(TextureWrap::Clamp);
                }
                (f.lookup ? f.lookup : night_vision_)->Bind(1);
            },
            [&](const BrightnessContrastSaturationFilter& f) {
                program = &Program(kBrightness);
                params[0] = Vector4(f.brightness, f.contrast, f.saturation, 0.0f);
            },
            [&](const ChromaticAberrationFilter& f) {
                program = &Program(kAberration);
                params[0].x = f.strength;
            },
            [&](const EarthquakeFilter& f) {
                program = &Program(kEarthquake);
                params[0] = Vector4(f.speed, f.x, f.y, 0.0f);
            },
            [&](const DrunkFilter& f) {
                program = &Program(kDrunk);
                params[0].x = f.strength;
            },
            [&](const WaterDropsFilter& f) {
                program = &Program(kDrops);
                // The shader puts a drop in a cell whose hash is below amount * 0.6, so even at 1
                // some cells can stay empty.
                params[0] = Vector4(std::clamp(f.amount, 0.0f, 1.0f), f.size, 0.0f, 0.0f);
            },
            [&](const GlowFilter& f) {
                program = &Program(kGlow);
                params[0] = Vector4(f.threshold, f.intensity, 0.0f, 0.0f);
                params[1] = f.color;
            },
            [&](const SharpenFilter& f) {
                program = &Program(kSharpen);
                params[0].x = f.strength;
            },
            [&](const ColorGradingFilter& f) {
                program = &Program(kGrading);
                params[0] = f.lift;
                params[1] = f.gain;
                params[2] = f.tint;
                params[3].x = f.exposure;
            },
            [&](const BloomFilter&) {},
            [&](const AntialiasFilter&) { program = &Program(kAntialias); },
            [&](const HeightFogFilter& f) {
                program = &Program(kHeightFog);
                params[0] = f.start_color;
                params[1] = f.end_color;
                // The shader reads these by position as x, y, z and w, so the order must stay in
                // step with it.
                params[2] = Vector4(f.start_distance, f.end_distance, f.height, f.noise_end_distance);
                params[3].x = f.noise_strength;
                // Depth comes from the scene even when the colour is in the spare target, because
                // filter passes write colour only.
                BindRawTexture(1, scene.DepthTexture());
            },
        },
        filter);
    program->Use();
    program->SetArray("u_params", params, 4);
    // Both samplers can share unit 1 because no filter here uses a lookup and depth together. They
    // are set for programs that lack them too.
    program->Set("u_lookup", 1);
    program->Set("u_depth", 1);
    if (std::holds_alternative<HeightFogFilter>(filter)) {
        program->Set("u_inverse_projection", context.inverse_projection);
        program->Set("u_camera_to_world", context.camera_to_world);
    }
    destination.BindColorOnly();
    // The scene's size stands for the source's, which holds because both targets are the same
    // size.
    Draw(*program, source, scene.Width(), scene.Height(), context.viewport, context.viewport, context);
}

void ScreenFilterChain::Run(const std::vector<ScreenFilter>& filters, RenderTarget& scene, RenderTarget& spare,
                            const FilterPassContext& context) {
    // Points into `filters`, which must stay unchanged until the run ends.
    std::vector<const ScreenFilter*> active;
    bool has_antialias = false;
    for (const auto& filter : filters) {
        if (!IsEnabled(filter) || CostOf(filter) > context.max_cost) continue;
        active.push_back(&filter);
        has_antialias = has_antialias || std::holds_alternative<AntialiasFilter>(filter);
    }
    // Static, so the pointer stored in `active` stays valid. The forced pass comes last and
    // ignores max_cost; a disabled or too costly antialias filter doesn't count as present.
    static const ScreenFilter kForcedAntialias = AntialiasFilter{};
    if (context.force_antialias && !has_antialias) active.push_back(&kForcedAntialias);
    if (active.empty()) return;

    // After a context loss the old name is worthless, so a new one is made without deleting it.
    if (empty_vertex_array_ == 0 || !gl::ContextAlive(context_id_)) {
        gl::GenVertexArrays(1, &empty_vertex_array_);
        context_id_ = gl::ContextId();
    }
    // Any of these could discard or blend pixels of a pass that must overwrite its whole viewport.
    // They remain disabled on return.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_BLEND);
    gl::Disable(GL_CULL_FACE);
    gl::Disable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_FALSE);

    // Passes read and write only inside the viewport, so the spare target never
    // needs the rest of the picture and the copy back is one rectangle.
    RenderTarget* current = &scene;
    RenderTarget* other = &spare;
    // Three filters go scene to spare, spare to scene, scene to spare, so the result needs copying
    // back; two end in the scene already.
    for (const ScreenFilter* filter : active) {
        ApplyOne(*filter, current->ColorTexture(), *other, scene, context);
        std::swap(current, other);
    }
    if (current != &scene) CopyRect(*current, scene, context.viewport);
    // Depth clears obey this mask too, so leaving it off would stop later ones from working.
    gl::DepthMask(GL_TRUE);
}

}  // namespace engine
