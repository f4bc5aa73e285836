#pragma once
// What may stand under a lock file's name and cannot serve as one: a FIFO, a folder and
// symbolic links of every kind (one whose target is missing too). Each case makes its
// thing at `lock`, with whatever a link points at made at `outside`, and says what the
// lock tells of it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace unusable_lock_files {

struct Case {
    const char* what;
    std::function<void(const std::filesystem::path& lock, const std::filesystem::path& outside)> make;
    const char* problem;  // FileLock::Problem() for it
};

inline std::vector<Case> Cases()
{
    namespace fs = std::filesystem;
    return {
        {"Fifo", [](const fs::path& lock, const fs::path&) { ::mkfifo(lock.c_str(), 0644); }, "is a FIFO"},
        {"Folder", [](const fs::path& lock, const fs::path&) { fs::create_directory(lock); }, "is a folder"},
        {"DanglingLink", [](const fs::path& lock, const fs::path& outside) { fs::create_symlink(outside, lock); },
         "is a symbolic link"},
        {"LinkToAFile",
         [](const fs::path& lock, const fs::path& outside) {
             std::ofstream{outside};
             fs::create_symlink(outside, lock);
         },
         "is a symbolic link"},
        {"LinkToAFolder",
         [](const fs::path& lock, const fs::path& outside) {
             fs::create_directory(outside);
             fs::create_directory_symlink(outside, lock);
         },
         "is a symbolic link"},
    };
}

inline std::string Name(const testing::TestParamInfo<Case>& info)
{
    return info.param.what;
}

}  // namespace unusable_lock_files
