// Meshes reach the GPU once while they live, and leave it when they are gone.

#include "engine/render/gl/GlMeshCache.h"

#include "engine/window/Window.h"

#include <gtest/gtest.h>

using namespace Engine;

// Opens a small window to get the GL context uploads need, then checks by vertex array and upload
// count that repeated Get calls reuse one copy per mesh.
TEST(GlMeshCache, UploadsEachMeshOnceAndFreesTheCopiesOfDeadMeshes) {
    Window window;
    WindowOptions options;
    options.width = 64;
    options.height = 64;
    if (!window.Open(options))
        GTEST_SKIP() << "no window can be opened here: " << window.Error();
    GlMeshCache cache;
    auto sphere = Mesh::Sphere();
    const auto cube = Mesh::Cube();
    const GLuint first = cache.Get(sphere).vertexArray;
    EXPECT_EQ(cache.Get(sphere).vertexArray, first);
    cache.Get(cube);
    cache.Get(sphere);
    EXPECT_EQ(cache.Uploads(), 2);
    EXPECT_EQ(cache.Get(cube).indexCount, static_cast<GLsizei>(cube->Indices().size()));

    // Drops the test's own pointer; Sweep can then free the sphere only if the cache does not keep
    // it alive. The upload count is a running total, so it stays at 2.
    sphere.reset();
    cache.Sweep();
    EXPECT_EQ(cache.Size(), 1u);
    EXPECT_EQ(cache.Uploads(), 2);
}
