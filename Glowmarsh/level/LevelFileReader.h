#pragma once
#include <cstdint>
#include <span>

#include "Glowmarsh/level/LevelHeader.h"
#include "Glowmarsh/level/LevelRecords.h"
#include "Base/ByteReader.h"

// Reads a level file held in memory: the header, then one record at a time, each a
// type id and the body its layout names. No record carries a length, so each body is
// read field by field in file order; a read never goes past the buffer.
//
// The reader itself only reports; what a load does with a cut-short body or an
// unknown id is the Level's decision.
class LevelFileReader final {
public:
    enum class Result {
        Record,       // a known type id and its whole body
        CutShort,     // the data ended inside the body: fields not reached keep their defaults
        UnknownType,  // an id the format does not know: only the 4-byte id was read
        EndOfData,    // not even a whole type id was left
    };

    explicit LevelFileReader(std::span<const uint8_t> bytes) : m_in(bytes) {}

    // The header and the object count. False when the data ends before them; the
    // fields reached keep what was read.
    bool ReadHeader(LevelHeader& header);
    // The next record. On UnknownType and EndOfData the record holds the id read
    // (or its previous value).
    Result ReadRecord(LevelRecord& record);
    size_t Position() const { return m_in.Position(); }

private:
    // One body of the given type, defaults first; false when the data ends inside it.
    static bool ReadBody(int32_t typeId, ByteReader& in, LevelRecordBody& body);

    ByteReader m_in;
};
