#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TempFolder.h"

// A temporary installation folder that is the current directory while it lives, with
// DevIL started, for tests that load model files and their textures.
class ModelTestFolder {
public:
    ModelTestFolder();
    ~ModelTestFolder();
    ModelTestFolder(const ModelTestFolder&) = delete;
    ModelTestFolder& operator=(const ModelTestFolder&) = delete;

    // Writes bytes under the folder (host path relative to it), making folders first.
    void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;
    // A small two-colour PNG under the folder.
    void WriteTexture(const std::string& relative) const;
    const std::filesystem::path& Path() const { return m_folder.Path(); }

private:
    TempFolder m_folder;
    std::filesystem::path m_previous;
};
