#pragma once
#include <cstdint>

// The 1 MiB history the compressed method copies its matches from. A reader borrows one,
// or keeps its own: a window kept from one extraction to the next saves allocating and
// touching a fresh megabyte for each file, and a fresh one costs far more than the
// clearing each stream starts with.
class RarWindow final {
public:
    static constexpr uint32_t kSize = 0x100000;

    RarWindow() = default;
    ~RarWindow();
    RarWindow(const RarWindow&) = delete;
    RarWindow& operator=(const RarWindow&) = delete;

    bool Allocate();  // false when the memory cannot be had; once allocated, kept
    void Release();   // the memory goes; the next Allocate gives an all-zero window
    uint8_t* Data() const { return m_data; }

    // A stream starts on an all-zero window (what it reads before its first byte). Only
    // what was written since the last clear is cleared: writing starts at 0 after it.
    void Clear();
    void CountWritten(uint64_t bytes) { m_written += bytes; }

private:
    uint8_t* m_data = nullptr;  // owned, calloc'd
    uint64_t m_written = 0;
};
