#pragma once
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A fresh installation folder made the current directory, as both programs expect to
// run: Data/Profiles, Data/Levels and Data/config exist. The previous directory comes
// back when the object goes.
class InstallationFolder {
public:
    InstallationFolder();
    // The same under `parent` rather than the system temp folder.
    explicit InstallationFolder(const std::filesystem::path& parent);
    ~InstallationFolder();
    InstallationFolder(const InstallationFolder&) = delete;
    InstallationFolder& operator=(const InstallationFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder.Path(); }
    std::filesystem::path operator/(const std::string& relative) const { return m_folder / relative; }
    void Write(const std::string& relative, const std::string& bytes) const { m_folder.Write(relative, bytes); }
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    // The file's bytes; empty when it is missing.
    std::vector<uint8_t> Read(const std::string& relative) const;

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
};
