/*
 * Checks two pure conversions of the window class through tables, with no window open, then opens
 * a real window and takes it through one frame. The window test needs a display or a named SDL
 * video driver, so on a machine without either it first checks the refusal and then names the
 * offscreen driver itself. Opening the window also sets the engine's screen size, which the test
 * reads back before it pumps events, ticks and swaps.
 */
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/platform/SdlWindow.h"
#include "support/EngineTest.h"

namespace {

using engine::Key;
using engine::SdlWindow;

// Several scancodes may give one key, as 41 and 270 both give Escape, and a code with no engine
// key gives None rather than failing.
TEST(SdlWindow, ScancodesMapToEngineKeys) {
    // SDL's scancodes are the USB HID usage ids, a fixed table.
    struct Case {
        int scancode;
        Key key;
    } cases[] = {
        {4, Key::A},          {7, Key::D},           {29, Key::Z},          {30, Key::Alpha1},
        {38, Key::Alpha9},    {39, Key::Alpha0},     {40, Key::Return},     {41, Key::Escape},
        {42, Key::Backspace}, {43, Key::Tab},        {44, Key::Space},      {58, Key::F1},
        {60, Key::F3},        {68, Key::F11},        {69, Key::F12},        {74, Key::Home},
        {76, Key::Delete},    {77, Key::End},        {79, Key::RightArrow}, {80, Key::LeftArrow},
        {81, Key::DownArrow}, {82, Key::UpArrow},    {88, Key::KeypadEnter}, {224, Key::LeftControl},
        {225, Key::LeftShift}, {228, Key::RightControl}, {229, Key::RightShift}, {270, Key::Escape},
        {0, Key::None},       {57, Key::None},       {70, Key::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlWindow::KeyFromScancode(c.scancode), c.key) << "scancode " << c.scancode;
    }
}

// Window points count down from the top, screen pixels up from the bottom, so y is scaled and then
// flipped. With 540x960 units on 1080x1920 pixels the scale is 2, and (100, 900) becomes x = 200,
// y = 1920 - 1800 = 120. A window of size zero cannot give a scale; the expected (10, 1910) is the
// point at scale 1, only flipped.
TEST(SdlWindow, WindowPointsBecomeDrawablePixelsFromTheBottomLeft) {
    struct Case {
        glm::vec2 window;
        glm::ivec2 windowSize;
        glm::ivec2 drawable;
        glm::vec2 screen;
    } cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 960}},
        {{100, 900}, {540, 960}, {540, 960}, {100, 60}},
        // High-DPI: the drawable has twice the window's units.
        {{100, 900}, {540, 960}, {1080, 1920}, {200, 120}},
        {{540, 960}, {540, 960}, {1080, 1920}, {1080, 0}},
        {{10, 10}, {0, 0}, {1080, 1920}, {10, 1910}},  // a window of no size yet
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SdlWindow::ToScreenPixels(c.window, c.windowSize, c.drawable), c.screen)
            << c.window.x << "," << c.window.y;
    }
}

class SdlWindowOpenTest : public testsupport::EngineTest {};

TEST_F(SdlWindowOpenTest, OpensWithAContextAndSetsTheScreenToItsDrawable) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    const bool noDisplay = !(display && *display) && !(wayland && *wayland);
    if (noDisplay && !std::getenv("SDL_VIDEODRIVER")) {
        // Without a display the window opens only when the offscreen driver is named.
        std::string why;
        EXPECT_EQ(SdlWindow::Open({}, &why), nullptr);
        EXPECT_NE(why.find("no display"), std::string::npos) << why;
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    std::string why;
    SdlWindow::Settings settings;
    settings.width = 120;
    settings.height = 200;
    auto window = SdlWindow::Open(settings, &why);
    if (noDisplay) unsetenv("SDL_VIDEODRIVER");
    if (!window) GTEST_SKIP() << "no window: " << why;
    // At least, not exactly: on a high-DPI display the drawable is larger than the 120 units asked
    // for.
    EXPECT_GE(window->drawableWidth(), 120);
    EXPECT_EQ(engine::Screen::width(), window->drawableWidth());
    EXPECT_EQ(engine::Screen::height(), window->drawableHeight());
    EXPECT_FALSE(window->minimized());
    engine::Application::SetNeverSleep(true);
    window->SyncNeverSleep();
    window->PumpEvents();
    Tick();
    window->SwapBuffers();
    EXPECT_FALSE(engine::Application::quitRequested());
}

}  // namespace
