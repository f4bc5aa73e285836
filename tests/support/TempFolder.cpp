/*
 * Makes a uniquely named folder and deletes it with its contents on destruction; m_path, set only
 * when mkdtemp succeeds, tells the destructor whether there is anything to remove.
 */
#include "support/TempFolder.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

TempFolder::TempFolder() : TempFolder(std::filesystem::temp_directory_path()) {}

TempFolder::TempFolder(const std::filesystem::path& parent)
{
    // mkdtemp overwrites the six X's in place, so it needs a writable string.
    std::string pattern = (parent / "glowmarsh-test-XXXXXX").string();
    if (mkdtemp(pattern.data()))
        m_path = pattern;
}

TempFolder::~TempFolder()
{
    std::error_code ignored;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ignored);
}

void TempFolder::Write(const std::string& relative, const std::string& bytes) const
{
    const std::filesystem::path file = m_path / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}
