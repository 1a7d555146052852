/*
 * Renders one camera's view with OpenGL in a fixed order: clear or sky, opaque items, transparent
 * items, particles, then video. Draw sets the shared GL state between the steps, and the steps
 * rely on it, so they can't be reordered freely. CollectVisible fills the sorted item lists and
 * the light list that DrawList and SetCameraUniforms read afterwards. These lists hold pointers
 * into the frame description and are rebuilt for each camera.
 */
#include "engine/render/camera/scene_pass.h"

#include <algorithm>
#include <cmath>

#include "engine/render/meshes/shader_sources.h"
#include "engine/render/video/video.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

// Decides between the two item shaders; kinds other than these two are drawn unlit.
bool IsLit(ShaderKind kind) { return kind == ShaderKind::Lit || kind == ShaderKind::LitTransparent; }

Vector3 WorldCenter(const DrawItem& item) {
    return Vector3(item.world * Vector4(item.mesh->LocalBounds().center, 1.0f));
}

void SetViewport(const PixelRect& r) {
    gl::Viewport(r.x, r.y, r.width, r.height);
    // The scissor matches the viewport because glClear ignores the viewport and would otherwise
    // wipe the whole target.
    gl::Scissor(r.x, r.y, r.width, r.height);
}

}  // namespace

// Needs a current GL context, since it creates vertex arrays and a buffer at once.
ScenePass::ScenePass()
    : lit_("lit", shaders::kSceneVertex, shaders::kLitFragment),
      unlit_("unlit", shaders::kSceneVertex, shaders::kUnlitFragment),
      sky_("sky", shaders::kFullScreenVertex, std::string(shaders::kNoiseFunctions) + shaders::kSkyFragment),
      particle_("particles", shaders::kParticleVertex, shaders::kParticleFragment),
      picture_("picture", shaders::kFullScreenVertex, shaders::kPictureFragment),
      white_(Texture::Solid(Color(1.0f))) {
    context_id_ = gl::ContextId();
    gl::GenVertexArrays(1, &empty_array_);
    gl::GenVertexArrays(1, &particle_array_);
    gl::GenBuffers(1, &particle_buffer_);
    gl::BindVertexArray(particle_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    // One particle vertex is nine floats: position 3, texture coordinates 2, colour 4.
    // DrawParticles must write them in this order, and its division by 9 must change along with
    // the stride.
    const GLsizei stride = 9 * sizeof(float);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
}

ScenePass::~ScenePass() {
    // Once the context is gone its objects went with it, and there is nothing left to call GL on.
    if (!gl::ContextAlive(context_id_)) return;
    gl::DeleteVertexArrays(1, &empty_array_);
    gl::DeleteVertexArrays(1, &particle_array_);
    gl::DeleteBuffers(1, &particle_buffer_);
}

// Expects the scissor to be set and depth writes to be on, as a depth clear obeys the depth mask.
// In skybox mode it leaves depth testing and face culling off, which Draw turns on again
// afterwards.
void ScenePass::Clear(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality) {
    const CameraView& camera = *pass.camera;
    switch (camera.clear_mode) {
        case ClearMode::SolidColor:
            gl::ClearColor(camera.background.r, camera.background.g, camera.background.b, camera.background.a);
            gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        case ClearMode::DepthOnly:
            // Keeps the colours already in the target, so this camera draws over the earlier
            // picture without being hidden by its depth.
            gl::Clear(GL_DEPTH_BUFFER_BIT);
            return;
        case ClearMode::Nothing:
            return;
        case ClearMode::Skybox:
            break;
    }
    // Only depth is cleared here, because the sky paints the colours itself.
    gl::Clear(GL_DEPTH_BUFFER_BIT);
    Matrix4 rotation_only = pass.view;
    // Dropping the translation keeps the sky equally far away wherever the camera moves.
    rotation_only[3] = Vector4(0.0f, 0.0f, 0.0f, 1.0f);
    const SkySettings& sky = frame.environment.sky;
    // With the depth test off GL writes no depth either, so items at any distance still draw over
    // the sky.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    sky_.Use();
    sky_.Set("u_inverse_view_projection", glm::inverse(pass.projection * rotation_only));
    sky_.Set("u_top_color", sky.top_color);
    sky_.Set("u_horizon_color", sky.horizon_color);
    sky_.Set("u_ground_color", sky.ground_color);
    sky_.Set("u_cloud_color", sky.cloud_color);
    // The lower of the scene's wish and the quality limit wins: a sky asking for 3 under a limit
    // of 1 gets 1.
    sky_.Set("u_cloud_octaves", std::clamp(std::min(sky.cloud_quality, quality.max_cloud_quality), 0, 3));
    sky_.Set("u_cloud_cover", std::clamp(sky.cloud_cover, 0.0f, 1.0f));
    sky_.Set("u_time", frame.time);
    sky_.Set("u_star_density", std::clamp(sky.star_density, 0.0f, 1.0f));
    // The size is an angle in degrees, passed as its cosine. Negative sizes count as 0, which
    // gives a cosine of 1.
    sky_.Set("u_moon_cos", std::cos(glm::radians(std::max(sky.moon_size, 0.0f))));
    // Normalising a zero vector would give NaN, so a moon without direction is put straight up.
    sky_.Set("u_moon_direction", glm::length(sky.moon_direction) > 0.0f ? glm::normalize(sky.moon_direction)
                                                                        : Vector3(0.0f, 1.0f, 0.0f));
    sky_.Set("u_moon_color", sky.moon_color);
    // This draw reads no vertex buffer, but a core profile context still needs a vertex array
    // bound.
    gl::BindVertexArray(empty_array_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

// Must run before either DrawList call of the same camera. Items without mesh or material are
// skipped and not counted as culled.
void ScenePass::CollectVisible(const CameraPass& pass, const FrameDescription& frame, FrameStats& stats) {
    const CameraView& camera = *pass.camera;
    opaque_.clear();
    transparent_.clear();
    for (const auto& item : frame.items) {
        if (item.mesh == nullptr || item.material == nullptr) continue;
        // The range check comes first because shifting by a negative or too large layer is
        // undefined. With mask 5 (binary 101) layers 0 and 2 pass and layer 1 does not.
        const bool in_mask = item.layer >= 0 && item.layer < kLayerCount && (camera.culling_mask >> item.layer) & 1u;
        const float distance = glm::length(WorldCenter(item) - camera.position);
        // Distance is measured to the centre of the mesh bounds, so a large item appears or
        // vanishes as a whole.
        if (!in_mask || distance > CullDistance(camera, item.layer)) {
            ++stats.items_culled;
            continue;
        }
        (item.material->IsTransparent() ? transparent_ : opaque_).push_back({&item, distance});
    }
    // Opaque: grouped by shader, material and mesh to save state changes.
    std::sort(opaque_.begin(), opaque_.end(), [](const Sorted& a, const Sorted& b) {
        const auto ka = a.item->material->Shader(), kb = b.item->material->Shader();
        if (ka != kb) return ka < kb;
        // Comparing addresses only brings equal materials together; the order of the groups
        // carries no meaning.
        if (a.item->material != b.item->material) return a.item->material < b.item->material;
        return a.item->mesh < b.item->mesh;
    });
    // Transparent: far to near.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Sorted& a, const Sorted& b) { return a.distance > b.distance; });
    stats.items_drawn += static_cast<int>(opaque_.size() + transparent_.size());

    // Directional lights first, then the point and spot lights nearest the camera.
    lights_.clear();
    for (const auto& light : frame.lights) {
        if (light.enabled && light.intensity > 0.0f) lights_.push_back(&light);
    }
    std::stable_sort(lights_.begin(), lights_.end(), [&](const Light* a, const Light* b) {
        const bool da = a->type == LightKind::Directional, db = b->type == LightKind::Directional;
        if (da != db) return da;
        // Ranks lights by the distance to the edge of their range. A light 20 away with range 15
        // scores 5 and goes ahead of one 8 away with range 1, which scores 7.
        return glm::length(a->position - camera.position) - a->range <
               glm::length(b->position - camera.position) - b->range;
    });
    // The cap also keeps the fixed-size arrays in SetCameraUniforms from overflowing.
    if (lights_.size() > static_cast<size_t>(kMaxLightsPerDraw)) lights_.resize(kMaxLightsPerDraw);
}

// Uploads what stays the same for a whole list. Uniforms belong to a program, so this runs again
// after each program switch.
void ScenePass::SetCameraUniforms(const ShaderProgram& program, const CameraPass& pass,
                                  const FrameDescription& frame) {
    program.Use();
    program.Set("u_view_projection", pass.projection * pass.view);
    program.Set("u_camera_position", pass.camera->position);
    program.Set("u_main_texture", 0);
    const Fog& fog = frame.environment.fog;
    program.Set("u_fog_color", fog.color);
    program.Set("u_fog", Vector3(fog.start, fog.end, fog.enabled ? 1.0f : 0.0f));
    // Only the lit shader gets ambient and light values.
    if (&program != &lit_) return;
    Vector4 positions[kMaxLightsPerDraw], directions[kMaxLightsPerDraw], colors[kMaxLightsPerDraw];
    const int count = static_cast<int>(lights_.size());
    for (int i = 0; i < count; ++i) {
        const Light& light = *lights_[i];
        positions[i] = Vector4(light.position, static_cast<float>(light.type));
        // The clamp keeps the half angle within 0.5 to 89.5 degrees, so its cosine stays positive.
        // A spot angle of 60 gives a half angle of 30 and a cosine of about 0.866.
        const float half_angle = glm::radians(std::clamp(light.spot_angle, 1.0f, 179.0f) * 0.5f);
        directions[i] = Vector4(glm::normalize(light.rotation * kVectorForward), std::cos(half_angle));
        // The fourth components carry extra values: the light type with the position, the cone
        // cosine with the direction and the range with the colour.
        colors[i] = Vector4(Vector3(light.color) * light.intensity, light.range);
    }
    program.Set("u_ambient", Vector3(frame.environment.ambient));
    program.Set("u_light_count", count);
    if (count > 0) {
        program.SetArray("u_light_position", positions, count);
        program.SetArray("u_light_direction", directions, count);
        program.SetArray("u_light_color", colors, count);
    }
}

// Skips uploads while program and material repeat, which pays off for the sorted opaque list. The
// transparent list is in depth order and may switch more often.
void ScenePass::DrawList(const std::vector<Sorted>& list, const CameraPass& pass, const FrameDescription& frame) {
    const ShaderProgram* bound_program = nullptr;
    const Material* bound_material = nullptr;
    for (const Sorted& entry : list) {
        const DrawItem& item = *entry.item;
        const Material& material = *item.material;
        const ShaderProgram& program = IsLit(material.Shader()) ? lit_ : unlit_;
        if (&program != bound_program) {
            SetCameraUniforms(program, pass, frame);
            bound_program = &program;
            // The new program hasn't received this material's values yet, so they must be sent
            // even if the material is unchanged.
            bound_material = nullptr;
        }
        if (&material != bound_material) {
            program.Set("u_color", material.MainColor());
            const bool emits = material.IsKeywordEnabled(kEmissionKeyword);
            program.Set("u_emission", emits ? Vector3(material.EmissionColor()) : Vector3(0.0f));
            program.Set("u_uv_transform", Vector4(material.tiling, material.offset));
            if (&program == &lit_) {
                program.Set("u_specular",
                            Vector2(material.GetFloat("specular", 0.0f), material.GetFloat("shininess", 32.0f)));
            }
            const auto texture = material.GetTexture("main");
            (texture ? texture.get() : white_.get())->Bind(0);
            bound_material = &material;
        }
        program.Set("u_model", item.world);
        // The inverse transpose keeps normals perpendicular to the surface under uneven scaling.
        program.Set("u_normal_matrix", glm::transpose(glm::inverse(item.world)));
        item.mesh->Draw();
    }
}

void ScenePass::DrawParticles(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality,
                              FrameStats& stats) {
    if (frame.particles.empty()) return;
    // Quads are spanned by the camera's own right and up axes, so they face it from any angle.
    const Vector3 right = pass.camera->rotation * kVectorRight;
    const Vector3 up = pass.camera->rotation * kVectorUp;
    particle_.Use();
    particle_.Set("u_view_projection", pass.projection * pass.view);
    particle_.Set("u_main_texture", 0);
    // Particles are still tested against the scene's depth but write none, so they don't cut holes
    // into each other.
    gl::DepthMask(GL_FALSE);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BindVertexArray(particle_array_);
    gl::BindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
    for (const ParticleSystem* system : frame.particles) {
        if (system == nullptr || system->Particles().empty()) continue;
        const auto& particles = system->Particles();
        // Rounds up, so any share above zero keeps at least one particle: 10 particles at 0.25
        // give 3. The first ones in the system's list are kept.
        const auto shown = static_cast<size_t>(std::ceil(particles.size() * std::clamp(quality.particle_share, 0.0f, 1.0f)));
        const float half = system->settings.start_size * 0.5f;
        particle_vertices_.clear();
        for (size_t i = 0; i < shown; ++i) {
            const Vector3 center = system->WorldPosition(particles[i]);
            const Color c = system->ColorOf(particles[i]);
            const Vector3 corners[4] = {center + (-right - up) * half, center + (right - up) * half,
                                        center + (right + up) * half, center + (-right + up) * half};
            const Vector2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            // Two triangles share the diagonal from corner 0 to corner 2, giving 6 vertices or 54
            // floats per particle.
            for (int index : {0, 1, 2, 0, 2, 3}) {
                const Vector3& p = corners[index];
                particle_vertices_.insert(particle_vertices_.end(),
                                          {p.x, p.y, p.z, uvs[index].x, uvs[index].y, c.r, c.g, c.b, c.a});
            }
        }
        stats.particles_drawn += static_cast<int>(shown);
        const auto& texture = system->settings.texture;
        particle_.Set("u_has_texture", texture ? 1 : 0);
        (texture ? texture.get() : white_.get())->Bind(0);
        // Additive systems add their light to the picture; others cover it according to alpha.
        gl::BlendFunc(GL_SRC_ALPHA, system->settings.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
        gl::BindVertexArray(particle_array_);
        gl::BindBuffer(GL_ARRAY_BUFFER, particle_buffer_);
        // The buffer is refilled for each system, so its draw call must follow before the next
        // upload.
        gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particle_vertices_.size() * sizeof(float)),
                       particle_vertices_.data(), GL_STREAM_DRAW);
        gl::DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(particle_vertices_.size() / 9));
    }
    // Depth writes must be back on before the next camera clears its depth. Blending stays on
    // until the end of Draw.
    gl::DepthMask(GL_TRUE);
    gl::Enable(GL_CULL_FACE);
}

void ScenePass::DrawVideo(const CameraPass& pass) {
    const VideoPlayer* video = pass.camera->video;
    const Texture* picture = video != nullptr ? video->CurrentFrame() : nullptr;
    // No player, or a player without a current picture, leaves the view as it is.
    if (picture == nullptr) return;
    // The picture lies over everything this camera has drawn, whatever its depth. The depth test
    // stays off until the next Draw enables it.
    gl::Disable(GL_DEPTH_TEST);
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    picture_.Use();
    picture_.Set("u_picture", 0);
    picture_.Set("u_alpha", std::clamp(video->alpha, 0.0f, 1.0f));
    picture->Bind(0);
    gl::BindVertexArray(empty_array_);
    gl::DrawArrays(GL_TRIANGLES, 0, 3);
}

void ScenePass::Draw(const CameraPass& pass, const FrameDescription& frame, const QualitySettings& quality,
                     FrameStats& stats) {
    SetViewport(pass.viewport);
    gl::Enable(GL_SCISSOR_TEST);
    gl::Disable(GL_BLEND);
    // Set before Clear, since a depth clear does nothing while depth writes are masked.
    gl::DepthMask(GL_TRUE);
    Clear(pass, frame, quality);

    // Comes after Clear because the sky turns depth testing and culling off.
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Enable(GL_CULL_FACE);
    gl::CullFace(GL_BACK);
    // Left-handed world: outward faces appear clockwise on screen.
    gl::FrontFace(GL_CW);
    CollectVisible(pass, frame, stats);
    DrawList(opaque_, pass, frame);

    gl::Enable(GL_BLEND);
    gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are hidden by opaque ones but don't hide each other; their far to near
    // order makes the blending right.
    gl::DepthMask(GL_FALSE);
    DrawList(transparent_, pass, frame);
    gl::DepthMask(GL_TRUE);
    DrawParticles(pass, frame, quality, stats);
    DrawVideo(pass);

    gl::Disable(GL_BLEND);
    gl::Disable(GL_SCISSOR_TEST);
    ++stats.cameras_drawn;
}

}  // namespace engine
