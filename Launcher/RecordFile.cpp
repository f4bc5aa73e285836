#include "Launcher/RecordFile.h"

#include "Platform/GameFile.h"

#include <cstdio>

namespace {

// The file's length, or -1 when it cannot be told.
long FileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

// Writes `bytes` at `position` and closes the file; Ok only when all of them landed.
StoreStatus WriteAt(FILE* file, long position, std::span<const uint8_t> bytes)
{
    bool ok = std::fseek(file, position, SEEK_SET) == 0;
    ok = ok && std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = ok && std::fflush(file) == 0;
    ok = (std::fclose(file) == 0) && ok;
    return ok ? StoreStatus::Ok : StoreStatus::WriteFailed;
}

}  // namespace

std::string DescribeStoreStatus(StoreStatus status, const std::string& gamePath)
{
    switch (status) {
    case StoreStatus::Ok:
        return gamePath + ": no error";
    case StoreStatus::Missing:
        return gamePath + ": the file does not exist";
    case StoreStatus::CannotOpen:
        return gamePath + ": the file cannot be opened";
    case StoreStatus::Truncated:
        return gamePath + ": the file ends in an incomplete record";
    case StoreStatus::NoSuchRecord:
        return gamePath + ": the record is not in the file";
    case StoreStatus::WriteFailed:
        return gamePath + ": the file could not be written";
    case StoreStatus::NoFreeId:
        return gamePath + ": no new identifier could be made";
    }
    return gamePath;
}

RecordFile::RecordFile(std::string gamePath, size_t recordSize)
    : m_path(std::move(gamePath)), m_recordSize(recordSize == 0 ? 1 : recordSize)
{
}

RecordFileContents RecordFile::Load() const
{
    RecordFileContents contents;
    contents.recordSize = m_recordSize;
    if (!ReadGameFile(m_path, contents.bytes)) {
        contents.status = GameFileExists(m_path) ? StoreStatus::CannotOpen : StoreStatus::Missing;
        return contents;
    }
    const size_t partial = contents.bytes.size() % m_recordSize;
    if (partial != 0) {
        contents.bytes.resize(contents.bytes.size() - partial);
        contents.status = StoreStatus::Truncated;
    }
    return contents;
}

StoreStatus RecordFile::Append(std::span<const uint8_t> record, size_t* index) const
{
    if (record.size() != m_recordSize)
        return StoreStatus::WriteFailed;
    FILE* file = OpenGameFile(m_path, "r+b");
    if (!file) {
        if (GameFileExists(m_path))
            return StoreStatus::CannotOpen;
        // "ab" never truncates, should the file appear meanwhile.
        file = OpenGameFile(m_path, "ab");
        if (!file)
            return StoreStatus::CannotOpen;
    }
    const long length = FileLength(file);
    if (length < 0) {
        std::fclose(file);
        return StoreStatus::CannotOpen;
    }
    const size_t whole = static_cast<size_t>(length) / m_recordSize;
    if (index)
        *index = whole;
    return WriteAt(file, static_cast<long>(whole * m_recordSize), record);
}

StoreStatus RecordFile::Patch(size_t index, size_t offset, std::span<const uint8_t> bytes) const
{
    if (offset > m_recordSize || bytes.size() > m_recordSize - offset)
        return StoreStatus::NoSuchRecord;
    FILE* file = OpenGameFile(m_path, "r+b");
    if (!file)
        return GameFileExists(m_path) ? StoreStatus::CannotOpen : StoreStatus::Missing;
    const long length = FileLength(file);
    if (length < 0 || index >= static_cast<size_t>(length) / m_recordSize) {
        std::fclose(file);
        return length < 0 ? StoreStatus::CannotOpen : StoreStatus::NoSuchRecord;
    }
    return WriteAt(file, static_cast<long>(index * m_recordSize + offset), bytes);
}
