#pragma once
#include <cstdint>

// An fread-like read cursor over a whole file that a loader has read into memory.
// The stream borrows the buffer: the loader owns it and must keep it alive for the
// life of the stream. Reads past the end return fewer items (0 at or past the end)
// and leave the rest of the destination untouched.
class DataStream final {
public:
    DataStream(const void* buffer, int32_t size);  // a negative size counts as empty
    ~DataStream();

    // Copies up to itemSize x itemCount bytes, clamped to what is left, and returns
    // the count of whole items. The bytes of a trailing partial item are still
    // copied and consumed.
    int32_t Read(void* destination, uint32_t itemSize, uint32_t itemCount);
    // origin 0 (SEEK_SET), 1 (SEEK_CUR) or 2 (SEEK_END); 0 on success, -1 for another
    // origin or a target before the start. A target past the end is allowed.
    int32_t Seek(int32_t offset, int32_t origin);
    int32_t AtEnd() const;  // 1 at or past the end, 0 before it, -1 without a buffer
    int32_t Close() const;  // -1: the buffer belongs to the caller and stays usable

private:
    const uint8_t* m_data;
    int32_t m_position = 0;
    int32_t m_size;
};
