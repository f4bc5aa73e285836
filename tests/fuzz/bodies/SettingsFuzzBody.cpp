// The settings file: the bytes as Data\config\Settings.ini, read by every reader of the
// two programs (the game's window settings, control bindings for each reader and sound
// volume; the launcher's value of every shared key), then written as each program
// writes it (the game's volume, a launcher key and a new section): each write must read
// back as written and leave every other key as it was.
#include "Base/AsciiCase.h"
#include "Base/SettingsContract.h"
#include "Glowmarsh/core/VideoSettings.h"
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

// Each key read as the launcher reads it.
std::vector<std::string> LauncherValues(const LauncherSettings& launcher, const std::vector<settings::Key>& keys)
{
    std::vector<std::string> values;
    for (const settings::Key& key : keys)
        values.push_back(launcher.Read(key));
    return values;
}

void ReadNumbers(const LauncherSettings& launcher, const std::vector<settings::Key>& keys)
{
    for (const settings::Key& key : keys)
        static_cast<void>(launcher.ReadInt(key));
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

// Writes one key, checks it reads back, and marks it in `expected` (each shared key's
// value as the file should now read).
void WriteKey(const LauncherSettings& launcher, const std::vector<settings::Key>& keys,
              std::vector<std::string>& expected, const settings::Key& key, const std::string& value)
{
    if (!IniFile::WriteString(kSettingsFile, key.section, key.name, value))
        return;  // a file that cannot be replaced stays as it was
    RequireFuzz(launcher.Read(key) == value, "a written value does not read back");
    for (size_t i = 0; i < keys.size(); ++i) {
        if (SameKey(keys[i], key))
            expected[i] = value;
    }
}

}  // namespace

void FuzzSettings(std::span<const uint8_t> bytes)
{
    FuzzFolder::Put("Data/config/Settings.ini", bytes);
    FuzzMovieServices services;
    ReadAsTheGame(services);
    const LauncherSettings launcher;
    const std::vector<settings::Key> keys = SharedKeys();
    ReadNumbers(launcher, keys);
    // Every key is read before the writes and once after them all (each read parses the
    // whole file again, as the programs do): a write that changed another key shows.
    std::vector<std::string> expected = LauncherValues(launcher, keys);
    WriteKey(launcher, keys, expected, settings::kVolume, "55");
    WriteKey(launcher, keys, expected, settings::kKeyboard[1], "DOWNARROW");
    WriteKey(launcher, keys, expected, settings::Key{"Fuzz Section", "Fresh", "", ""}, "a value");
    RequireFuzz(LauncherValues(launcher, keys) == expected, "a write changed another key");
    ReadAsTheGame(services);
}
