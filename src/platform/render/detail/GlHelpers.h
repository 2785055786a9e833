#pragma once

// GL helpers shared by the world renderer and the UI renderer. Private to the engine layer:
// only .cpp files include this (it pulls in the GL header). Every function needs a current GL
// context.

#include "platform/render/detail/GlApi.h"

#include <cstddef>
#include <string>

namespace platform {
class Texture;
}

namespace platform::detail {

// Compiles both shaders and links them into a program; the shaders themselves are released
// either way. 0, with the compiler's or linker's log in `error`, when either step fails.
GLuint LinkProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

// Uploads an RGBA texture with linear filtering and the given wrap mode on both axes, leaving it
// bound to GL_TEXTURE_2D of the active unit. Returns the new texture's name.
GLuint UploadTexture(const Texture& texture, GLint wrap);

// Points float vertex attribute `index` at `components` floats, `offset` bytes into each vertex
// of `stride` bytes of the bound GL_ARRAY_BUFFER, and enables it.
void FloatAttribute(GLuint index, GLint components, std::size_t stride, std::size_t offset);

}  // namespace platform::detail
