#pragma once
#include "Base/SettingsContract.h"

#include <string>
#include <string_view>

// The launcher's side of Settings.ini: reads with the launcher's defaults, writes
// at once (there is no apply step). Nothing is cached; each read sees the game's
// latest write. Writes replace the file whole, so the game never reads half of it.
class LauncherSettings final {
public:
    explicit LauncherSettings(std::string gamePath = kSettingsFile) : m_path(std::move(gamePath)) {}

    // The value, cut to bufferSize - 1 characters; the launcher's default when the file,
    // the section or the key is missing (a key the launcher has no default for gives "").
    std::string Read(const settings::Key& key, size_t bufferSize = settings::kOptionsPageBuffer) const;
    // Leading decimal digits of the value; none gives 0.
    int ReadInt(const settings::Key& key) const;
    // False when the value could not be stored (no folder, a read-only file, a line break
    // in the value); the file is then as it was.
    bool Write(const settings::Key& key, std::string_view value) const;

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};
