#pragma once
// GlShader: a linked GLSL program with cached uniform locations. Needs a current GL context.

#include "engine/render/gl/GlApi.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <string>
#include <unordered_map>

namespace Engine {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    /// Compiles and links; false (with Error()) when the driver refuses the sources.
    bool Build(const char* vertexSource, const char* fragmentSource);
    /// Build in two halves: Begin hands the sources to the driver and asks nothing back, so a driver in
    /// another process (a browser's) compiles while the caller goes on; Finish waits for the result and says
    /// whether it linked (false with Error()). Call each once, Begin first.
    void Begin(const char* vertexSource, const char* fragmentSource);
    bool Finish();
    const std::string& Error() const { return error; }
    void Use() const { glUseProgram(program); }

    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::vec4& value);
    void Set(const char* name, const glm::mat3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);
    GLuint program = 0;
    GLuint vertexShader = 0, fragmentShader = 0; // between Begin and Finish
    std::unordered_map<std::string, GLint> locations;
    std::string error;
};

} // namespace Engine
