#pragma once
#include <filesystem>
#include <string>

// A fresh folder under the system temp folder (or under `parent`), removed with
// everything in it when the object goes.
class TempFolder {
public:
    TempFolder();
    explicit TempFolder(const std::filesystem::path& parent);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path operator/(const std::string& relative) const { return m_path / relative; }
    // Writes `bytes` to a file under the folder, making its folders first.
    void Write(const std::string& relative, const std::string& bytes) const;

private:
    std::filesystem::path m_path;
};
