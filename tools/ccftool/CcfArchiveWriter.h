#pragma once
#include "tools/ccftool/CcfEncoder.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// How one entry is to be packed.
struct CcfEntryOptions {
    enum class Method { Auto, Stored, Compressed };
    Method method = Method::Auto;  // Auto: compressed unless that is no smaller (plain archives)
    CcfEncodeOptions encode;
};

// Builds a content archive (RAR 2.x layout) in memory: the marker, the main header and
// one file block per entry with its header CRC, packed data and content CRC-32. In a
// solid archive every compressed entry after the first carries on the one before.
class CcfArchiveWriter final {
public:
    explicit CcfArchiveWriter(bool solid);

    // name: the game path, '/' or '\' separated (stored with '\'); a name beyond ASCII
    // in UTF-8 is marked as such (the Unicode flag).
    void Add(std::string_view name, std::span<const uint8_t> data, const CcfEntryOptions& options = {});
    // The same with the compressed stream given (for tests of odd streams).
    void AddPacked(std::string_view name, std::span<const uint8_t> content, std::span<const uint8_t> packed,
                   uint16_t extraFlags);
    // A directory's entry: no data, the directory flags and attribute, as RAR programs
    // write one (for tests of how the tool shows them; build packs files only).
    void AddDirectory(std::string_view name);
    const std::vector<uint8_t>& Bytes() const { return m_bytes; }

    static constexpr uint8_t kMethodStored = 0x30;
    static constexpr uint8_t kMethodNormal = 0x33;
    static constexpr uint16_t kFlagSolid = 0x10;

private:
    void AddBlock(std::string_view name, std::span<const uint8_t> content, std::span<const uint8_t> packed,
                  uint8_t method, uint16_t flags, uint32_t attributes);

    bool m_solid;
    bool m_streamStarted = false;
    CcfEncoder m_encoder;
    std::vector<uint8_t> m_bytes;
};
