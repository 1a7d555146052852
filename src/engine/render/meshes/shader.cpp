/*
 * Compiles and links a vertex and a fragment source into one GL program and sets its uniforms by
 * name. The constructor either finishes with a linked program or frees its GL objects and throws.
 * Call Use before Set or SetArray, because the glUniform calls write to the program currently in
 * use. Every setter finds its uniform through Location, which remembers the answers.
 */
#include "engine/render/meshes/shader.h"

#include <glm/gtc/type_ptr.hpp>

#include <cstring>

#include "engine/render/render_error.h"
#include "engine/render/window/gl_functions.h"

namespace engine {
namespace {

// The version directive has to come before any other code, so it is prepended here. GLSL ES has no
// default float precision in fragment shaders, which makes the precision lines necessary.
std::string VersionLine() {
    return gl::IsEmbedded() ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                            : "#version 330 core\n";
}

// The caller owns the returned shader; on failure it is deleted here before the throw.
GLuint Compile(const std::string& program_name, GLenum stage, const std::string& source) {
    const std::string full = VersionLine() + source;
    const char* text = full.c_str();
    const GLuint shader = gl::CreateShader(stage);
    gl::ShaderSource(shader, 1, &text, nullptr);
    gl::CompileShader(shader);
    GLint ok = 0;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetShaderInfoLog(shader, sizeof(log), nullptr, log);
        gl::DeleteShader(shader);
        throw RenderError("Shader '" + program_name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                          ") does not compile: " + log);
    }
    return shader;
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const std::string& vertex_source, const std::string& fragment_source)
    : name_(std::move(name)) {
    const GLuint vertex = Compile(name_, GL_VERTEX_SHADER, vertex_source);
    GLuint fragment = 0;
    try {
        fragment = Compile(name_, GL_FRAGMENT_SHADER, fragment_source);
    } catch (...) {
        // The destructor does not run when a constructor throws, so the vertex shader must be
        // released by hand.
        gl::DeleteShader(vertex);
        throw;
    }
    program_ = gl::CreateProgram();
    gl::AttachShader(program_, vertex);
    gl::AttachShader(program_, fragment);
    gl::LinkProgram(program_);
    // An attached shader is only marked for deletion and goes away together with the program.
    gl::DeleteShader(vertex);
    gl::DeleteShader(fragment);
    GLint ok = 0;
    gl::GetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        gl::GetProgramInfoLog(program_, sizeof(log), nullptr, log);
        gl::DeleteProgram(program_);
        throw RenderError("Shader '" + name_ + "' does not link: " + log);
    }
    context_id_ = gl::ContextId();
}

ShaderProgram::~ShaderProgram() {
    // Program names belong to their context, so nothing is deleted once the recorded one is gone.
    if (gl::ContextAlive(context_id_)) gl::DeleteProgram(program_);
}

void ShaderProgram::Use() const { gl::UseProgram(program_); }

int ShaderProgram::Location(const char* name) const {
    for (const auto& [known, location] : locations_) {
        if (known == name) return location;
    }
    // Equal literals may have different addresses, so the text is compared before asking GL.
    for (const auto& [known, location] : locations_) {
        if (std::strcmp(known, name) == 0) return location;
    }
    const int location = gl::GetUniformLocation(program_, name);
    // Only the pointer is stored, so name must stay valid and unchanged as long as the program
    // lives. A missing uniform is cached as -1, which glUniform ignores.
    locations_.emplace_back(name, location);
    return location;
}

void ShaderProgram::Set(const char* name, int value) const { gl::Uniform1i(Location(name), value); }
void ShaderProgram::Set(const char* name, float value) const { gl::Uniform1f(Location(name), value); }
void ShaderProgram::Set(const char* name, const Vector2& v) const { gl::Uniform2f(Location(name), v.x, v.y); }
void ShaderProgram::Set(const char* name, const Vector3& v) const { gl::Uniform3f(Location(name), v.x, v.y, v.z); }
void ShaderProgram::Set(const char* name, const Vector4& v) const {
    gl::Uniform4f(Location(name), v.x, v.y, v.z, v.w);
}
void ShaderProgram::Set(const char* name, const Matrix4& value) const {
    gl::UniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void ShaderProgram::SetArray(const char* name, const Vector4* values, int count) const {
    // values[0] is read in any case, so the array must not be empty.
    gl::Uniform4fv(Location(name), count, glm::value_ptr(values[0]));
}

}  // namespace engine
