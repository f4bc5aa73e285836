#include "Glowmarsh/core/VideoSettings.h"

#include "Platform/IniFile.h"
#include "Base/AsciiCase.h"
#include "Base/SettingsContract.h"

#include <cstdlib>
#include <string>

namespace {

// A value that is not a positive number (a garbled file) gives the default rather
// than a window of no size.
int ReadNumber(const char* file, const settings::Key& key)
{
    const std::string text = IniFile::ReadString(file, key.section, key.name, key.gameDefault);
    const int value = std::atoi(text.c_str());
    return value > 0 ? value : std::atoi(key.gameDefault);
}

}  // namespace

VideoSettings VideoSettings::Read(const char* settingsFile)
{
    VideoSettings video;
    video.width = ReadNumber(settingsFile, settings::kWidth);
    video.height = ReadNumber(settingsFile, settings::kHeight);
    video.depth = ReadNumber(settingsFile, settings::kDepth);
    const settings::Key& type = settings::kWindowType;
    video.fullscreen = EqualsIgnoreCase(IniFile::ReadString(settingsFile, type.section, type.name, type.gameDefault),
                                        settings::kFullscreen);
    return video;
}
