#pragma once

// Settings.ini [Video]: the window's size, colour and depth bits and mode.
struct VideoSettings {
    int width = 640;
    int height = 480;
    int depth = 32;          // colour bits and depth-buffer bits
    bool fullscreen = true;  // "WindowType" equal to "Fullscreen" in any case; anything else is a window

    static VideoSettings Read(const char* settingsFile);
};
