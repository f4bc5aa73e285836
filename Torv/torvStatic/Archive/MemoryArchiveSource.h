#pragma once
#include "torvStatic/Archive/ArchiveSource.h"

#include <span>

// An archive held in memory; the bytes are borrowed and must outlive the source.
class MemoryArchiveSource final : public ArchiveSource {
public:
    explicit MemoryArchiveSource(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
    size_t ReadAt(uint64_t offset, uint8_t* destination, size_t size) override;
    uint64_t Size() override { return m_bytes.size(); }

private:
    std::span<const uint8_t> m_bytes;
};
