/*
 * Compiles and links a vertex and fragment shader pair and sets uniforms by name. build() has to
 * succeed before use(), and use() has to come before set(), because glUniform calls write to the
 * program currently in use. Uniform locations are looked up once and cached until the next
 * successful build.
 */
#include "platform/render/ShaderProgram.h"

#include <vector>

#include "platform/render/Gl.h"

namespace eng {
namespace {

// Sources start below the version line: one text serves GLSL 3.30 and GLSL ES 3.00.
std::string compile(GLuint shader, const char* source) {
    // GL joins the two strings in order, so the header's version line comes first, as GLSL
    // requires.
    const char* parts[] = {kGlslHeader, source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return {};
    GLint len = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &len);
    std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
    glGetShaderInfoLog(shader, len, nullptr, log.data());
    return log.data();
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

std::string ShaderProgram::build(const std::string& name, const char* vs, const char* fs) {
    GLuint v = glCreateShader(GL_VERTEX_SHADER);
    GLuint f = glCreateShader(GL_FRAGMENT_SHADER);
    std::string err = compile(v, vs);
    if (!err.empty()) err = "shader " + name + " (vertex): " + err;
    if (err.empty()) {
        err = compile(f, fs);
        if (!err.empty()) err = "shader " + name + " (fragment): " + err;
    }
    if (err.empty()) {
        GLuint p = glCreateProgram();
        glAttachShader(p, v);
        glAttachShader(p, f);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            GLint len = 0;
            glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
            // At least one zeroed byte keeps the text terminated even when the driver reports a
            // log length of 0.
            std::vector<char> log(static_cast<size_t>(std::max(len, 1)));
            glGetProgramInfoLog(p, len, nullptr, log.data());
            err = "shader " + name + " (link): " + log.data();
            glDeleteProgram(p);
        } else {
            // The old program is replaced only once the new one has linked, so a failed rebuild
            // leaves the working one in place. Cached locations belong to the old program and go
            // with it.
            if (program_) glDeleteProgram(program_);
            program_ = p;
            locations_.clear();
        }
    }
    // A linked program keeps its executable code, so the shader objects can go on success as well
    // as on failure.
    glDeleteShader(v);
    glDeleteShader(f);
    return err;
}

void ShaderProgram::use() const { glUseProgram(program_); }

int ShaderProgram::uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, name);
    // A missing uniform is cached as -1 as well; glUniform calls ignore that location.
    locations_.emplace(name, loc);
    return loc;
}

void ShaderProgram::set(const char* name, const Mat4& m) { glUniformMatrix4fv(uniform(name), 1, GL_FALSE, m.m); }
void ShaderProgram::set(const char* name, Vec3 v) { glUniform3f(uniform(name), v.x, v.y, v.z); }
void ShaderProgram::set(const char* name, Color c) { glUniform4f(uniform(name), c.r, c.g, c.b, c.a); }
void ShaderProgram::set(const char* name, float v) { glUniform1f(uniform(name), v); }
void ShaderProgram::set(const char* name, int v) { glUniform1i(uniform(name), v); }

}  // namespace eng
