#include "fuzz/FuzzFolder.h"

#include "support/InstallationFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// A folder in memory where the system has one: the launcher's bodies write, flush,
// rename and list their few files many times an input, which on a disk cost more than
// the launcher's own work.
std::filesystem::path ParentFolder()
{
    const std::filesystem::path memory = "/dev/shm";
    std::error_code error;
    if (std::filesystem::is_directory(memory, error) && ::access(memory.c_str(), W_OK) == 0)
        return memory;
    return std::filesystem::temp_directory_path();
}

const InstallationFolder& Folder()
{
    static const InstallationFolder folder = [] {
        setenv("TORV_BOX_ANSWER", "no", 0);
        return InstallationFolder(ParentFolder());
    }();
    return folder;
}

}  // namespace

void FuzzFolder::Put(const std::string& relative, std::span<const uint8_t> bytes)
{
    const std::filesystem::path path = Folder() / relative;
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::remove(path, error);  // a link to demo content is replaced, never written through
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void FuzzFolder::Remove(const std::string& relative)
{
    std::error_code error;
    std::filesystem::remove(Folder() / relative, error);
}

void FuzzFolder::RemoveDamagedCopies(const std::string& relative)
{
    const std::filesystem::path file = Folder() / relative;
    const std::string prefix = file.filename().string() + ".damaged-";
    std::error_code error;
    std::vector<std::filesystem::path> copies;
    for (auto entry = std::filesystem::directory_iterator(file.parent_path(), error);
         entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        if (entry->path().filename().string().starts_with(prefix))
            copies.push_back(entry->path());
    }
    for (const std::filesystem::path& copy : copies)
        std::filesystem::remove(copy, error);
}

void FuzzFolder::UseDemoContent()
{
    // Folders are made, files linked: the bodies' own files land in the folder, never
    // in the build's demo content. The largest files (the hero's and the creatures'
    // animations) are left out: parsing them for every input would slow a run to a few
    // inputs a second, and the builders meet them as missing files, a path worth
    // fuzzing too.
    constexpr uintmax_t kLargestLinked = 256 * 1024;
    static const bool laid = [] {
        const std::filesystem::path demo = FUZZ_DEMO_DATA;
        std::error_code error;
        for (const char* folder : {"Models", "Images", "Sound", "UI", "Levels"}) {
            for (auto entry = std::filesystem::recursive_directory_iterator(demo / folder, error);
                 entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
                const std::filesystem::path into =
                    Folder() / "Data" / std::filesystem::relative(entry->path(), demo, error);
                if (entry->is_directory(error))
                    std::filesystem::create_directories(into, error);
                else if (entry->file_size(error) <= kLargestLinked && !std::filesystem::exists(into, error))
                    std::filesystem::create_symlink(entry->path(), into, error);
            }
        }
        return true;
    }();
    static_cast<void>(laid);
}
