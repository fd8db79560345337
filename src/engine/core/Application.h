#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Rect.h"

namespace engine {

enum class RuntimePlatform { LinuxPlayer, WindowsPlayer, OSXPlayer, Android, IPhonePlayer, WebGL };

// Per-engine application and screen settings. The window backend keeps the screen fields up to
// date; headless runs set them from options.
struct ApplicationSettings {
    int targetFrameRate = -1;  // -1: platform default (vsync)
    bool neverSleep = false;
    int screenWidth = 1080;
    int screenHeight = 1920;
    Rect safeArea{0, 0, 1080, 1920};
    float dpi = 96.0f;
    bool safeAreaFollowsScreen = true;  // until set explicitly, the safe area is the whole screen
    bool isDevelopment = true;
    RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    std::filesystem::path persistentDataPath;
    bool quitRequested = false;
    int exitCode = 0;
};

class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
    // Screen saver and display sleep stay off while true.
    static bool neverSleep();
    static void SetNeverSleep(bool value);
    // A development build or a run from the source tree.
    static bool isDevelopment();
    static bool isAndroid();
    static RuntimePlatform platform();
    // Folder for the player's data (save store); created on demand.
    static std::filesystem::path persistentDataPath();
    // Asks the frame loop to stop after this frame.
    static void Quit(int exitCode = 0);
    static bool quitRequested();
};

class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static Rect safeArea();
    static void SetSize(int width, int height);
    static void SetSafeArea(const Rect& area);
};

}  // namespace engine
