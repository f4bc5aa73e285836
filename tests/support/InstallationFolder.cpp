/*
 * Moves the whole process into a temporary folder holding the data folders, so relative file names
 * resolve there until the destructor moves it back.
 */
#include "support/InstallationFolder.h"

#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

InstallationFolder::InstallationFolder() : InstallationFolder(fs::temp_directory_path()) {}

InstallationFolder::InstallationFolder(const fs::path& parent) : m_folder(parent)
{
    std::error_code error;
    // Read before the switch below, or the way back would be lost.
    m_previous = fs::current_path(error);
    for (const char* folder : {"Data/Profiles", "Data/Levels", "Data/config"})
        fs::create_directories(m_folder / folder, error);
    fs::current_path(m_folder.Path(), error);
}

InstallationFolder::~InstallationFolder()
{
    std::error_code error;
    // Runs before m_folder is destroyed, so the folder is left first; the error code keeps a
    // failure from throwing out of the destructor.
    fs::current_path(m_previous, error);
}

void InstallationFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
    m_folder.Write(relative, std::string(bytes.begin(), bytes.end()));
}

std::vector<uint8_t> InstallationFolder::Read(const std::string& relative) const
{
    std::ifstream in(m_folder / relative, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
