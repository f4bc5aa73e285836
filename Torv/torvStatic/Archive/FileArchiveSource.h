#pragma once
#include "torvStatic/Archive/ArchiveSource.h"

#include <cstdio>
#include <string_view>

// An archive file opened by its game path (".\Data.ccf"), read with stdio in binary mode.
class FileArchiveSource final : public ArchiveSource {
public:
    explicit FileArchiveSource(std::string_view gamePath);
    ~FileArchiveSource() override;
    FileArchiveSource(const FileArchiveSource&) = delete;
    FileArchiveSource& operator=(const FileArchiveSource&) = delete;

    bool IsOpen() const { return m_file != nullptr; }
    size_t ReadAt(uint64_t offset, uint8_t* destination, size_t size) override;
    uint64_t Size() override;

private:
    std::FILE* m_file;  // owned
};
