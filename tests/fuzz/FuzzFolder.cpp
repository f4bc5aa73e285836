#include "fuzz/FuzzFolder.h"

#include "support/InstallationFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

const InstallationFolder& Folder()
{
    static const InstallationFolder folder = [] {
        setenv("TORV_BOX_ANSWER", "no", 0);
        return InstallationFolder();
    }();
    return folder;
}

}  // namespace

void FuzzFolder::Put(const std::string& relative, std::span<const uint8_t> bytes)
{
    const std::filesystem::path path = Folder() / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void FuzzFolder::Remove(const std::string& relative)
{
    std::error_code error;
    std::filesystem::remove(Folder() / relative, error);
}
