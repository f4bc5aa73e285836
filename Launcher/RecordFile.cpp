#include "Launcher/RecordFile.h"

#include "Launcher/WriteGate.h"

#include "Platform/GameFile.h"
#include "Platform/PathResolver.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Why a file could not be opened for writing, from the error the system gave. A file
// (or folder) refused for writing but there to be read is read-only: the player or the
// system protected it.
StoreStatus WriteOpenFailure(int error, const std::string& gamePath)
{
    switch (error) {
    case EACCES:
    case EPERM:
    case EROFS: {
        FILE* readable = OpenGameFile(gamePath, "rb");
        if (readable)
            std::fclose(readable);
        return readable || !GameFileExists(gamePath) ? StoreStatus::ReadOnly : StoreStatus::CannotOpen;
    }
    case ENOSPC:
    case EDQUOT:
        return StoreStatus::Full;
    }
    return StoreStatus::CannotOpen;
}

// A file nobody may write (mode 0444, say), or a missing file's folder nobody may write
// in, was protected on purpose: it is read-only also for a user whom permissions do
// not bind.
bool Protected(const std::string& gamePath)
{
    const std::filesystem::path path(PathResolver::Resolve(gamePath));
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 &&
        (!path.has_parent_path() || ::stat(path.parent_path().c_str(), &info) != 0))
        return false;
    return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}

// The file's length, or -1 when it cannot be told.
long FileLength(FILE* file)
{
    if (std::fseek(file, 0, SEEK_END) != 0)
        return -1;
    return std::ftell(file);
}

// Writes `bytes` at `position`; `written` gets how many landed, also when not all did.
bool WriteAllAt(int fd, off_t position, std::span<const uint8_t> bytes, size_t& written)
{
    written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::pwrite(fd, bytes.data() + written, bytes.size() - written,
                                   position + static_cast<off_t>(written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n == 0)
                errno = EIO;
            return false;
        }
        written += static_cast<size_t>(n);
    }
    return true;
}

// The bytes a write at `position` of `size` bytes would cover, of a file `length` long.
std::vector<uint8_t> BytesUnder(int fd, long length, long position, size_t size)
{
    std::vector<uint8_t> bytes(position < length ? std::min(size, static_cast<size_t>(length - position)) : 0);
    const ssize_t got = bytes.empty() ? 0 : ::pread(fd, bytes.data(), bytes.size(), position);
    bytes.resize(got < 0 ? 0 : static_cast<size_t>(got));
    return bytes;
}

// Undoes a write of `written` bytes at `position` of a file `length` bytes long, which
// covered `under`.
void PutBack(int fd, long length, long position, std::span<const uint8_t> under, size_t written)
{
    if (position + static_cast<long>(written) > length && ::ftruncate(fd, length) != 0)
        return;
    size_t restored = 0;
    WriteAllAt(fd, position, under.first(std::min(written, under.size())), restored);
}

// Writes `bytes` at `position` of the file, `length` bytes long, and closes it; Ok only
// when all of them landed. A write the disk or a file-size limit cuts short leaves part
// of a record, which would shift every record after it and change what the bytes say:
// the file is put back as it was, its length and the bytes written over. The bytes go
// straight to the file, not through the stream's buffer, so that nothing is left for the
// close to write after that.
StoreStatus WriteAt(FILE* file, long length, long position, std::span<const uint8_t> bytes)
{
    const int fd = ::fileno(file);
    const std::vector<uint8_t> under = BytesUnder(fd, length, position, bytes.size());
    size_t written = 0;
    const bool ok = WriteAllAt(fd, position, bytes, written);
    const int error = errno;
    // Should the file not go back (the disk failing outright), the next start finds it
    // damaged and says so.
    if (!ok)
        PutBack(fd, length, position, under, written);
    const bool closed = std::fclose(file) == 0;
    if (!ok)
        return StatusOfFailedWrite(error);
    return closed ? StoreStatus::Ok : StatusOfFailedWrite(errno);
}

}  // namespace

StoreStatus StatusOfFailedWrite(int error)
{
    return error == ENOSPC || error == EDQUOT ? StoreStatus::Full : StoreStatus::WriteFailed;
}

std::string DescribeStoreStatus(StoreStatus status, const std::string& gamePath)
{
    switch (status) {
    case StoreStatus::Ok:
        return gamePath + ": no error";
    case StoreStatus::Missing:
        return gamePath + ": the file does not exist";
    case StoreStatus::CannotOpen:
        return gamePath + ": the file cannot be opened";
    case StoreStatus::ReadOnly:
        return gamePath + ": the file is read-only";
    case StoreStatus::Full:
        return gamePath + ": the disk is full";
    case StoreStatus::Truncated:
        return gamePath + ": the file ends in an incomplete record";
    case StoreStatus::NoSuchRecord:
        return gamePath + ": the record is not in the file";
    case StoreStatus::WriteFailed:
        return gamePath + ": the file could not be written";
    case StoreStatus::NoFreeId:
        return gamePath + ": no new identifier could be made";
    case StoreStatus::Flawed:
        return gamePath + ": the file holds records that cannot be right";
    case StoreStatus::HoldLost:
        return gamePath + ": not written, as this launcher's lock on its folder was removed or replaced";
    }
    return gamePath;
}

std::string DescribeRecordFlaws(const RecordFileContents& contents, const std::string& gamePath,
                                std::string_view recordNoun, RecordFlaw flaw, size_t limit)
{
    std::string text;
    size_t flawed = 0;
    for (size_t i = 0; i < contents.Count(); ++i) {
        const char* why = flaw(contents.Record(i));
        if (!why)
            continue;
        if (flawed++ < limit)
            text += (text.empty() ? "" : "\n") + gamePath + ": " + std::string(recordNoun) + " " +
                    std::to_string(i + 1) + " cannot be right: " + why;
    }
    if (flawed > limit)
        text += "\n... and " + std::to_string(flawed - limit) + " more";
    return text;
}

std::string DescribeDamage(StoreStatus status, const std::string& gamePath, const std::string& flaws)
{
    std::string text = status == StoreStatus::Truncated ? DescribeStoreStatus(status, gamePath) : "";
    if (!flaws.empty())
        text += (text.empty() ? "" : "\n") + flaws;
    return text;
}

std::string ReportDamage(const RecordFile& file, StoreStatus status, WriteGate& gate, const std::string& flaws)
{
    const std::string text = DescribeDamage(status, file.Path(), flaws);
    if (text.empty())
        return {};
    const std::optional<std::string> copy = gate.MayWrite() ? file.KeepDamagedCopy() : std::nullopt;
    return text + (copy ? "\nThe file as it is now is kept as " + *copy + "."
                        : "\nNo copy of it could be made: nothing will be written to it.");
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
    if (Protected(m_path))
        return StoreStatus::ReadOnly;
    FILE* file = OpenGameFile(m_path, "r+b");
    if (!file) {
        const int error = errno;
        if (GameFileExists(m_path))
            return WriteOpenFailure(error, m_path);
        // "ab" never truncates, should the file appear meanwhile. It is opened again for
        // update: a write to a file opened for appending lands at its end, wherever it
        // is aimed.
        FILE* created = OpenGameFile(m_path, "ab");
        if (!created)
            return errno == ENOENT ? StoreStatus::CannotOpen : WriteOpenFailure(errno, m_path);
        std::fclose(created);
        file = OpenGameFile(m_path, "r+b");
        if (!file)
            return WriteOpenFailure(errno, m_path);
    }
    const long length = FileLength(file);
    if (length < 0) {
        std::fclose(file);
        return StoreStatus::CannotOpen;
    }
    const size_t whole = static_cast<size_t>(length) / m_recordSize;
    if (whole * m_recordSize != static_cast<size_t>(length) && !KeepDamagedCopy()) {
        std::fclose(file);
        return StoreStatus::WriteFailed;
    }
    if (index)
        *index = whole;
    return WriteAt(file, length, static_cast<long>(whole * m_recordSize), record);
}

std::optional<std::string> RecordFile::KeepDamagedCopy() const
{
    std::vector<uint8_t> bytes;
    if (!ReadGameFile(m_path, bytes))
        return std::nullopt;
    for (int n = 1; n < 1000; ++n) {
        const std::string copy = m_path + ".damaged-" + std::to_string(n);
        std::vector<uint8_t> existing;
        if (!GameFileExists(copy))
            return ReplaceGameFile(copy, bytes) ? std::optional<std::string>(copy) : std::nullopt;
        if (ReadGameFile(copy, existing) && existing == bytes)
            return copy;
    }
    return std::nullopt;
}

StoreStatus RecordFile::Patch(size_t index, size_t offset, std::span<const uint8_t> bytes) const
{
    if (offset > m_recordSize || bytes.size() > m_recordSize - offset)
        return StoreStatus::NoSuchRecord;
    if (GameFileExists(m_path) && Protected(m_path))
        return StoreStatus::ReadOnly;
    FILE* file = OpenGameFile(m_path, "r+b");
    if (!file) {
        const int error = errno;
        return GameFileExists(m_path) ? WriteOpenFailure(error, m_path) : StoreStatus::Missing;
    }
    const long length = FileLength(file);
    if (length < 0 || index >= static_cast<size_t>(length) / m_recordSize) {
        std::fclose(file);
        return length < 0 ? StoreStatus::CannotOpen : StoreStatus::NoSuchRecord;
    }
    return WriteAt(file, length, static_cast<long>(index * m_recordSize + offset), bytes);
}
