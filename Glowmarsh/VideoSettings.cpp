#include "Glowmarsh/VideoSettings.h"

#include "Platform/IniFile.h"
#include "torvStatic/AsciiCase.h"

#include <cstdlib>
#include <string>

namespace {

// A value that is not a positive number (a garbled file) gives the default rather
// than a window of no size.
int ReadNumber(const char* file, const char* key, int defaultValue)
{
    const std::string text = IniFile::ReadString(file, "Video", key, std::to_string(defaultValue));
    const int value = std::atoi(text.c_str());
    return value > 0 ? value : defaultValue;
}

}  // namespace

VideoSettings VideoSettings::Read(const char* settingsFile)
{
    VideoSettings video;
    video.width = ReadNumber(settingsFile, "Width", 640);
    video.height = ReadNumber(settingsFile, "Height", 480);
    video.depth = ReadNumber(settingsFile, "Depth", 32);
    const std::string type = IniFile::ReadString(settingsFile, "Video", "WindowType", "Fullscreen");
    video.fullscreen = EqualsIgnoreCase(type, "Fullscreen");
    return video;
}
