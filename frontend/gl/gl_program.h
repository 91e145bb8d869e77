// A linked GLSL ES 3.00 program. Compile and link problems are thrown with the driver's log:
// the shaders are ours, so a failure is a bug or a broken driver, reported once at start-up.
#pragma once

#include <GLES3/gl3.h>

#include <string>

namespace frontend {

class GlProgram {
  public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint Id() const { return program_; }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    void Use() const { glUseProgram(program_); }

  private:
    GLuint program_ = 0;
};

}  // namespace frontend
