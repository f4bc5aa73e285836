#include "tools/ccftool/CcfArchiveWriter.h"

#include "Base/ByteWriter.h"
#include "Base/Utf8.h"

#include <algorithm>

#include <zlib.h>

namespace {

constexpr uint8_t kMarker[7] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr uint8_t kMainType = 0x73;
constexpr uint8_t kFileType = 0x74;
constexpr uint16_t kMainSolid = 0x08;
constexpr uint16_t kDataFollows = 0x8000;
constexpr uint16_t kUnicodeName = 0x200;
constexpr uint16_t kMainHeaderSize = 13;
constexpr uint16_t kFileHeaderSize = 32;
constexpr uint8_t kHostMsDos = 0;
constexpr uint8_t kVersion = 20;
constexpr uint32_t kArchiveAttribute = 0x20;
constexpr uint16_t kDirectoryFlags = 0xE0;  // all three dictionary-size bits
constexpr uint32_t kDirectoryAttribute = 0x10;
constexpr uint32_t kDosTime = (46u << 25) | (1u << 21) | (1u << 16);  // 2026-01-01 00:00

uint32_t Crc(std::span<const uint8_t> bytes, uint32_t crc = 0)
{
    return static_cast<uint32_t>(crc32(crc, bytes.data(), static_cast<uInt>(bytes.size())));
}

// The header CRC: the low half of the CRC-32 of everything after the CRC field.
void SealHeader(std::vector<uint8_t>& bytes, size_t start)
{
    const uint32_t crc = Crc(std::span<const uint8_t>(bytes).subspan(start + 2));
    bytes[start] = static_cast<uint8_t>(crc);
    bytes[start + 1] = static_cast<uint8_t>(crc >> 8);
}

// A name beyond ASCII that is UTF-8 is flagged as one, so that RAR programs read it as
// such rather than in their machine's code page. Other bytes go as they are, unflagged.
uint16_t NameFlags(std::string_view name)
{
    const bool ascii = std::all_of(name.begin(), name.end(), [](char c) { return (c & 0x80) == 0; });
    return !ascii && Utf8::IsValid(name) ? kUnicodeName : 0;
}

}  // namespace

CcfArchiveWriter::CcfArchiveWriter(bool solid) : m_solid(solid)
{
    ByteWriter out(m_bytes);
    out.Bytes(kMarker);
    const size_t main = m_bytes.size();
    out.U16(0);
    out.U8(kMainType);
    out.U16(solid ? kMainSolid : 0);
    out.U16(kMainHeaderSize);
    out.U16(0);
    out.U32(0);
    SealHeader(m_bytes, main);
}

void CcfArchiveWriter::Add(std::string_view name, std::span<const uint8_t> data, const CcfEntryOptions& options)
{
    using Method = CcfEntryOptions::Method;
    // An empty entry has nothing to pack; stored, it leaves a solid stream alone.
    if (options.method == Method::Stored || data.empty()) {
        AddBlock(name, data, data, kMethodStored, 0, kArchiveAttribute);
        return;
    }
    const bool continues = m_solid && m_streamStarted;
    std::vector<uint8_t> packed = m_encoder.Encode(data, continues, options.encode);
    // A solid stream cannot skip an entry: the ones after it refer to its bytes.
    if (!m_solid && options.method == Method::Auto && packed.size() >= data.size()) {
        AddBlock(name, data, data, kMethodStored, 0, kArchiveAttribute);
        return;
    }
    m_streamStarted = true;
    AddBlock(name, data, packed, kMethodNormal, continues ? kFlagSolid : 0, kArchiveAttribute);
}

void CcfArchiveWriter::AddPacked(std::string_view name, std::span<const uint8_t> content,
                                 std::span<const uint8_t> packed, uint16_t extraFlags)
{
    AddBlock(name, content, packed, kMethodNormal, extraFlags, kArchiveAttribute);
}

void CcfArchiveWriter::AddDirectory(std::string_view name)
{
    AddBlock(name, {}, {}, kMethodStored, kDirectoryFlags, kDirectoryAttribute);
}

void CcfArchiveWriter::AddBlock(std::string_view name, std::span<const uint8_t> content,
                                std::span<const uint8_t> packed, uint8_t method, uint16_t flags, uint32_t attributes)
{
    std::string stored(name);
    for (char& c : stored)
        if (c == '/')
            c = '\\';
    ByteWriter out(m_bytes);
    const size_t start = m_bytes.size();
    out.U16(0);
    out.U8(kFileType);
    out.U16(static_cast<uint16_t>(flags | kDataFollows | NameFlags(stored)));
    out.U16(static_cast<uint16_t>(kFileHeaderSize + stored.size()));
    out.U32(static_cast<uint32_t>(packed.size()));
    out.U32(static_cast<uint32_t>(content.size()));
    out.U8(kHostMsDos);
    out.U32(Crc(content));
    out.U32(kDosTime);
    out.U8(kVersion);
    out.U8(method);
    out.U16(static_cast<uint16_t>(stored.size()));
    out.U32(attributes);
    out.Bytes(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(stored.data()), stored.size()));
    SealHeader(m_bytes, start);
    out.Bytes(packed);
}
