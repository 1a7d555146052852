#pragma once
// Internal: a linked GL program with a cache of uniform locations. Sources are
// written without a version line; it is picked for the context (330 core or 300 es).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class ShaderProgram {
public:
    // Throws RenderError with the driver's log, naming the program, when it does not build.
    ShaderProgram(std::string name, const std::string& vertex_source, const std::string& fragment_source);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void Use() const;
    void Set(const char* name, int value) const;
    void Set(const char* name, float value) const;
    void Set(const char* name, const Vector2& value) const;
    void Set(const char* name, const Vector3& value) const;
    void Set(const char* name, const Vector4& value) const;
    void Set(const char* name, const Matrix4& value) const;
    void SetArray(const char* name, const Vector4* values, int count) const;

private:
    int Location(const char* name) const;

    std::string name_;
    std::uint32_t program_ = 0;
    std::uint64_t context_id_ = 0;
    // Looked up by pointer first: names are literals, and this runs per draw.
    mutable std::vector<std::pair<const char*, int>> locations_;
};

}  // namespace engine
