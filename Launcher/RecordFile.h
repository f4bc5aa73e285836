#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Why a launcher file could not be used, for the caller to show.
enum class StoreStatus {
    Ok,
    Missing,       // no such file
    CannotOpen,    // there, but it cannot be read or written (permissions, a folder)
    Truncated,     // ends in part of a record: the whole records are given, the rest is not
    NoSuchRecord,  // an index past the last whole record
    WriteFailed,   // opened, but the bytes did not all reach the file
    NoFreeId,      // no new identifier could be made for the record
};

// One line for a message box: what went wrong with which file.
std::string DescribeStoreStatus(StoreStatus status, const std::string& gamePath);

// The whole records of a file; `status` is Ok, Missing, CannotOpen or Truncated.
struct RecordFileContents {
    StoreStatus status = StoreStatus::Ok;
    std::vector<uint8_t> bytes;  // whole records only
    size_t recordSize = 1;

    size_t Count() const { return bytes.size() / recordSize; }
    std::span<const uint8_t> Record(size_t index) const
    {
        return std::span(bytes).subspan(index * recordSize, recordSize);
    }
};

// A file of fixed-size records without a header (U.dbf, UL.dbf, the mission
// databases): read whole, appended to, and changed one field in place. Each call
// opens, uses and closes the file. A record is never moved or removed.
class RecordFile final {
public:
    RecordFile(std::string gamePath, size_t recordSize);

    RecordFileContents Load() const;
    // Adds one record (exactly recordSize bytes), creating the file in its existing
    // folder when missing. A partial record left at the end by an interrupted write
    // is replaced, since it would shift every later record. `index` gets the new
    // record's position.
    StoreStatus Append(std::span<const uint8_t> record, size_t* index = nullptr) const;
    // Overwrites bytes of one whole record in place; offset + size must lie inside it.
    StoreStatus Patch(size_t index, size_t offset, std::span<const uint8_t> bytes) const;

    const std::string& Path() const { return m_path; }
    size_t RecordSize() const { return m_recordSize; }

private:
    std::string m_path;
    size_t m_recordSize;
};
