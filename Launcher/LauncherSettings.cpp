/*
 * Turns a settings key into an IniFile call on the stored path, adding the launcher's default on
 * reads.
 */
#include "Launcher/LauncherSettings.h"

#include "Platform/IniFile.h"

#include <cstdlib>

std::string LauncherSettings::Read(const settings::Key& key, size_t bufferSize) const
{
    const char* fallback = key.launcherDefault ? key.launcherDefault : "";
    return IniFile::ReadString(m_path, key.section, key.name, fallback, bufferSize);
}

int LauncherSettings::ReadInt(const settings::Key& key) const
{
    // Goes through Read, so a missing key gives its default's number.
    return std::atoi(Read(key).c_str());
}

bool LauncherSettings::Write(const settings::Key& key, std::string_view value) const
{
    return IniFile::WriteString(m_path, key.section, key.name, value);
}
