#pragma once
// A linked GLSL program. Needs a current GL context. Sources leave out the
// #version line: the platform's own comes first.
#include <string>
#include <unordered_map>

#include "platform/core/Math.h"

namespace eng {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Empty on success, else the compiler or linker log prefixed with `name`.
    std::string build(const std::string& name, const char* vertexSource, const char* fragmentSource);
    void use() const;
    int uniform(const char* name);
    void set(const char* name, const Mat4& m);
    void set(const char* name, Vec3 v);
    void set(const char* name, Color c);
    void set(const char* name, float v);
    void set(const char* name, int v);
    unsigned id() const { return program_; }

private:
    unsigned program_ = 0;
    std::unordered_map<std::string, int> locations_;
};

}  // namespace eng
