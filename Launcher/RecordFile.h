#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Why a launcher file could not be used, for the caller to show.
enum class StoreStatus {
    Ok,
    Missing,       // no such file
    CannotOpen,    // there, but it cannot be read or written (a folder, no folder, no rights at all)
    ReadOnly,      // it can be read, but the file or its folder may not be written
    Full,          // the disk (or the user's quota) is full
    Truncated,     // ends in part of a record: the whole records are given, the rest is not
    NoSuchRecord,  // an index past the last whole record
    WriteFailed,   // opened, but the bytes did not all reach the file
    NoFreeId,      // no new identifier could be made for the record
    Flawed,        // whole, but holding records no program of ours writes
    HoldLost,      // not written: this launcher's hold on the folder was lost (WriteGate)
};

// Why a write failed, from the system's error: Full for a full disk or quota, else
// WriteFailed.
StoreStatus StatusOfFailedWrite(int error);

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
class RecordFile;
class WriteGate;

// What makes one record's bytes a record no program of ours writes, or null.
using RecordFlaw = const char* (*)(std::span<const uint8_t> record);

// How many flawed records a box names one by one; the rest are counted.
inline constexpr size_t kFlawLinesShown = 5;

// The records of `contents` that `flaw` finds wrong, one line each for a box
// ("Data\Profiles\U.dbf: player 3 cannot be right: the name is empty", the record
// numbered from 1 and called `recordNoun`), at most `limit` lines and a count of the
// rest. Empty when every record is sound.
std::string DescribeRecordFlaws(const RecordFileContents& contents, const std::string& gamePath,
                                std::string_view recordNoun, RecordFlaw flaw, size_t limit = kFlawLinesShown);

// What is wrong with a damaged file: cut short (`status` Truncated), then the lines of
// `flaws`. Empty for a sound file.
std::string DescribeDamage(StoreStatus status, const std::string& gamePath, const std::string& flaws);

// The start-up note of a file found damaged: cut short (`status` Truncated) or holding
// records that cannot be right (`flaws`, lines of DescribeRecordFlaws). The file as it
// is now is copied first, before anything is written over it, and the note says where
// the copy lies; `gate` is asked right before the copy is written. Empty for a sound file.
std::string ReportDamage(const RecordFile& file, StoreStatus status, WriteGate& gate, const std::string& flaws = {});

class RecordFile final {
public:
    RecordFile(std::string gamePath, size_t recordSize);

    RecordFileContents Load() const;
    // Adds one record (exactly recordSize bytes), creating the file in its existing
    // folder when missing. A partial record left at the end by an interrupted write
    // is replaced, since it would shift every later record; the file as it was is kept
    // first (KeepDamagedCopy), and nothing is written when it cannot be. `index` gets
    // the new record's position. A write that fails part-way (a full disk, a file-size
    // limit) leaves the file as it was.
    StoreStatus Append(std::span<const uint8_t> record, size_t* index = nullptr) const;
    // Overwrites bytes of one whole record in place; offset + size must lie inside it.
    // A write that fails part-way leaves the bytes as they were.
    StoreStatus Patch(size_t index, size_t offset, std::span<const uint8_t> bytes) const;

    // Copies the file as it is now to a sibling "<name>.damaged-<n>", a name nothing
    // reads as the file itself, unless such a copy with the same bytes is there
    // already. The copy's game path; nothing when no copy could be made.
    std::optional<std::string> KeepDamagedCopy() const;

    const std::string& Path() const { return m_path; }
    size_t RecordSize() const { return m_recordSize; }

private:
    std::string m_path;
    size_t m_recordSize;
};
