// The world renderer's shaders build as GLSL ES 3.00 too (phones, browsers), checked in a
// desktop context that also accepts ES shaders.

#include <epoxy/gl.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/detail/GlHelpers.h"
#include "platform/render/detail/WorldShaders.h"

namespace {

using namespace platform::detail;

TEST(WorldShaders, EveryProgramLinksUnderBothVersionLines) {
    platform::Engine engine;
    std::string error;
    if (!engine.GetModule<platform::RenderSystem>().UseOffscreen(4, 4, error)) {
        GTEST_SKIP() << "no offscreen OpenGL on this machine: " << error;
    }
    // The query reads the current GL context, so it can only come after UseOffscreen has
    // succeeded.
    const bool acceptsEs = epoxy_has_gl_extension("GL_ARB_ES3_compatibility");
    for (const WorldProgramSource& program : WorldPrograms) {
        for (const std::string_view version : {DesktopVersion, EsVersion}) {
            if (version == EsVersion && !acceptsEs) {
                continue;
            }
            const std::string vertex = VertexSource(version, program.vertex);
            const std::string fragment = FragmentSource(version, program.fragment);
            std::string failure;
            // An id of 0 stands for a failed build, with the reason in the failure string. EXPECT
            // rather than ASSERT lets the loop go on, so one run reports each broken program under
            // each version. Deleting id 0 afterwards is a no-op in OpenGL.
            const GLuint id = LinkProgram(vertex.c_str(), fragment.c_str(), failure);
            EXPECT_NE(id, 0u) << program.name << " under " << version << ": " << failure;
            glDeleteProgram(id);
        }
    }
    // The skip comes after the loop so that the desktop sources have been checked by then. A
    // failure recorded there still fails the test, since GoogleTest ranks failed above skipped.
    if (!acceptsEs) {
        GTEST_SKIP() << "this context does not compile GLSL ES; only the desktop version checked";
    }
}

}  // namespace
