/*
 * Turns two GLSL sources into a linked program and sets its uniforms by name. Begin queues both
 * compiles and the link without a query; Finish makes the first query, so the wait falls there,
 * and collects the error text. Set finds its uniform through Location's cache and writes to the
 * program current in the context, so Use must run before it.
 */
#include "engine/render/gl/GlShader.h"

#include <glm/gtc/type_ptr.hpp>
#include <vector>

namespace Engine {

namespace {

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

/// The shader's compile log when it did not compile, else empty.
std::string CompileError(GLuint shader) {
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return {};
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The extra byte keeps the buffer non-empty and zero-terminated even when the driver reports a
    // length of 0.
    std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    return log.data();
}

} // namespace

GlShader::~GlShader() {
    // Still non-zero here only when Begin ran without Finish, which zeroes both shader handles.
    if (vertexShader)
        glDeleteShader(vertexShader);
    if (fragmentShader)
        glDeleteShader(fragmentShader);
    if (program)
        glDeleteProgram(program);
}

bool GlShader::Build(const char* vertexSource, const char* fragmentSource) {
    Begin(vertexSource, fragmentSource);
    return Finish();
}

void GlShader::Begin(const char* vertexSource, const char* fragmentSource) {
    vertexShader = Compile(GL_VERTEX_SHADER, vertexSource);
    fragmentShader = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    glLinkProgram(program);
}

bool GlShader::Finish() {
    // The link status alone in the usual case: one wait for the driver, not one per shader.
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        // A shader that failed to compile also fails the link, so the logs are tried in order:
        // vertex, fragment, then the link's own.
        error = CompileError(vertexShader);
        if (error.empty())
            error = CompileError(fragmentShader);
        if (error.empty()) {
            GLint length = 0;
            glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
            std::vector<char> log(static_cast<std::size_t>(length) + 1, '\0');
            glGetProgramInfoLog(program, length, nullptr, log.data());
            error = log.data();
        }
        glDeleteProgram(program);
        // Zero keeps the destructor from deleting the program a second time.
        program = 0;
    }
    // A linked program runs without its shader objects. While attached they are only flagged, and
    // go when the program does.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    vertexShader = fragmentShader = 0;
    return ok == GL_TRUE;
}

GLint GlShader::Location(const char* name) {
    const auto it = locations.find(name);
    if (it != locations.end())
        return it->second;
    // A name the program lacks gives -1, which is cached too; glUniform calls ignore that
    // location.
    const GLint location = glGetUniformLocation(program, name);
    locations.emplace(name, location);
    return location;
}

void GlShader::Set(const char* name, int value) {
    glUniform1i(Location(name), value);
}
void GlShader::Set(const char* name, float value) {
    glUniform1f(Location(name), value);
}
void GlShader::Set(const char* name, const glm::vec3& value) {
    glUniform3fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::vec4& value) {
    glUniform4fv(Location(name), 1, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::mat3& value) {
    glUniformMatrix3fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}
void GlShader::Set(const char* name, const glm::mat4& value) {
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace Engine
