/*
 * Clears a 32 by 16 GL context to opaque green and reads one pixel back, expecting 0 red and 255
 * green; the test skips when no context can be created.
 */
#include <gtest/gtest.h>
#include "engine/platform/GlContext.h"
#include "engine/render/gl/Gl.h"
TEST(HiddenGlContextTest, ClearsAndReadsBack) {
    std::string why;
    auto ctx = engine::HiddenGlContext::Create(32, 16, &why);
    if (!ctx) GTEST_SKIP() << "no GL context: " << why;
    EXPECT_EQ(ctx->width(), 32);
    EXPECT_EQ(ctx->height(), 16);
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    unsigned char px[4] = {};
    glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 0);
    EXPECT_EQ(px[1], 255);
    EXPECT_NE(ctx->description().find("3."), std::string::npos) ;
}
