/*
 * Moves the process into a temporary folder for the object's lifetime, so relative paths resolve
 * to the files written there.
 */
#include "ModelTestFolder.h"

#include "Torv/torvStatic/View/GlTestWindow.h"

#include <fstream>

namespace fs = std::filesystem;

ModelTestFolder::ModelTestFolder() : m_previous(fs::current_path())
{
    fs::current_path(m_folder.Path());
}

ModelTestFolder::~ModelTestFolder()
{
    // Runs before the members are destroyed, so m_folder is no longer the current directory when
    // it goes.
    fs::current_path(m_previous);
}

void ModelTestFolder::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const
{
    const fs::path path = m_folder / relative;
    fs::create_directories(path.parent_path());
    // The temporary stream closes as this statement ends, so the file can be read once Write
    // returns.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

void ModelTestFolder::WriteTexture(const std::string& relative) const
{
    const fs::path path = m_folder / relative;
    fs::create_directories(path.parent_path());
    WritePng(path.string(), TwoBands(4, 4, {255, 0, 0}, {0, 0, 255}));
}
