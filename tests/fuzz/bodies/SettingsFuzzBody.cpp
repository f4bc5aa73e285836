// The settings file: the bytes as Data\config\Settings.ini, read by every reader of the
// two programs (the game's window settings, control bindings for each reader and sound
// volume; the launcher's value of every shared key), then written as each program
// writes it (the game's volume, a launcher key and a new section): each write must read
// back as written and leave every other key as it was.
#include "Base/AsciiCase.h"
#include "Base/SettingsContract.h"
#include "Glowmarsh/shell/VideoSettings.h"
#include "Launcher/LauncherSettings.h"
#include "Platform/IniFile.h"
#include "fuzz/FuzzBodies.h"
#include "fuzz/FuzzFolder.h"
#include "fuzz/FuzzMovie.h"
#include "torvStatic/Input/ControlBindings.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<settings::Key> SharedKeys()
{
    std::vector<settings::Key> keys = {settings::kWidth, settings::kHeight, settings::kDepth,
                                       settings::kWindowType, settings::kVolume, settings::kTextureQuality,
                                       settings::kControlType, settings::kControllerName,
                                       settings::kForwardBackwardAxis, settings::kLeftRightAxis};
    keys.insert(keys.end(), settings::kKeyboard.begin(), settings::kKeyboard.end());
    keys.insert(keys.end(), settings::kSetupKeyboard.begin(), settings::kSetupKeyboard.end());
    keys.insert(keys.end(), settings::kJoystickButtons.begin(), settings::kJoystickButtons.end());
    return keys;
}

std::vector<std::string> LauncherValues(const LauncherSettings& launcher, const std::vector<settings::Key>& keys)
{
    std::vector<std::string> values;
    for (const settings::Key& key : keys) {
        values.push_back(launcher.Read(key));
        static_cast<void>(launcher.ReadInt(key));
    }
    return values;
}

void ReadAsTheGame(FuzzMovieServices& services)
{
    const VideoSettings video = VideoSettings::Read(kSettingsFile);
    RequireFuzz(video.width > 0 && video.height > 0 && video.depth > 0, "a window of no size");
    for (const auto reader : {ControlBindings::Reader::Object, ControlBindings::Reader::GameFlow,
                              ControlBindings::Reader::Hero}) {
        ControlBindings bindings;
        bindings.ReadControlBindings(services.input, reader);
        bindings.ReadUseControlBinding(services.input);
    }
    const settings::Key& volume = settings::kVolume;
    services.sounds.SetMasterVolume(static_cast<float>(
        std::atof(IniFile::ReadString(kSettingsFile, volume.section, volume.name, volume.gameDefault).c_str())));
}

bool SameKey(const settings::Key& a, const settings::Key& b)
{
    return EqualsIgnoreCase(a.section, b.section) && EqualsIgnoreCase(a.name, b.name);
}

// Writes one key and checks the file reads as before but for it.
void WriteAndCompare(const LauncherSettings& launcher, const std::vector<settings::Key>& keys,
                     const settings::Key& key, const std::string& value)
{
    const std::vector<std::string> before = LauncherValues(launcher, keys);
    if (!IniFile::WriteString(kSettingsFile, key.section, key.name, value))
        return;  // a file that cannot be replaced stays as it was
    RequireFuzz(launcher.Read(key) == value, "a written value does not read back");
    const std::vector<std::string> after = LauncherValues(launcher, keys);
    for (size_t i = 0; i < keys.size(); ++i)
        RequireFuzz(SameKey(keys[i], key) || after[i] == before[i], "a write changed another key");
}

}  // namespace

void FuzzSettings(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/config/Settings.ini", bytes);
    FuzzMovieServices services;
    ReadAsTheGame(services);
    const LauncherSettings launcher;
    const std::vector<settings::Key> keys = SharedKeys();
    WriteAndCompare(launcher, keys, settings::kVolume, "55");
    WriteAndCompare(launcher, keys, settings::kKeyboard[1], "DOWNARROW");
    WriteAndCompare(launcher, keys, settings::Key{"Fuzz Section", "Fresh", "", ""}, "a value");
    ReadAsTheGame(services);
}
