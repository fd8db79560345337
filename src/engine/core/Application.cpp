/*
 * Gives static access to the settings of the current engine. The calls read or write one
 * ApplicationSettings object, found afresh each time, so values belong to an engine and not to the
 * process.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <system_error>

#include "engine/core/Engine.h"

namespace engine {

namespace {
ApplicationSettings& S() { return Engine::Current().settings(); }
}  // namespace

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
bool Application::neverSleep() { return S().neverSleep; }
void Application::SetNeverSleep(bool value) { S().neverSleep = value; }
bool Application::isDevelopment() { return S().isDevelopment; }
bool Application::isAndroid() { return S().platform == RuntimePlatform::Android; }
RuntimePlatform Application::platform() { return S().platform; }

// A path already in the settings wins; otherwise XDG_DATA_HOME, then HOME, then the temporary
// folder is used, with empty variables counting as unset. The choice is stored, so later changes
// to the environment have no effect.
std::filesystem::path Application::persistentDataPath() {
    auto& s = S();
    if (s.persistentDataPath.empty()) {
        if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) {
            s.persistentDataPath = std::filesystem::path(xdg) / "skystrike";
        } else if (const char* home = std::getenv("HOME"); home && *home) {
            s.persistentDataPath = std::filesystem::path(home) / ".local" / "share" / "skystrike";
        } else {
            s.persistentDataPath = std::filesystem::temp_directory_path() / "skystrike";
        }
    }
    // With an error code, a failed creation does not throw; the path is returned either way.
    std::error_code ec;
    std::filesystem::create_directories(s.persistentDataPath, ec);
    return s.persistentDataPath;
}

// Only records the request, so the caller carries on; a second call replaces the exit code.
void Application::Quit(int exitCode) {
    S().quitRequested = true;
    S().exitCode = exitCode;
}
bool Application::quitRequested() { return S().quitRequested; }

int Screen::width() { return S().screenWidth; }
int Screen::height() { return S().screenHeight; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
    auto& s = S();
    if (s.safeAreaFollowsScreen) {
        return Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
    }
    return s.safeArea;
}
void Screen::SetSize(int width, int height) {
    S().screenWidth = width;
    S().screenHeight = height;
}
void Screen::SetSafeArea(const Rect& area) {
    S().safeArea = area;
    // From here on SetSize no longer changes the safe area.
    S().safeAreaFollowsScreen = false;
}

}  // namespace engine
