/*
 * Finds entries in a RAR archive and unpacks them into malloc'd buffers. Listing and extraction
 * both check the marker and main header first, then walk the blocks from the first one, each block
 * giving the start of the next. Extraction stops at the first entry whose name matches; in a solid
 * archive it also decodes the entries before it, because they build up the history that the wanted
 * one refers to. The unpacker and its window are shared across that walk. Size and CRC of the
 * output decide in the end whether an extraction succeeded.
 */
#include "torvStatic/Archive/RarArchiveReader.h"

#include "torvStatic/Archive/ArchiveCrc32.h"
#include "torvStatic/Archive/ArchiveLog.h"
#include "torvStatic/Archive/ArchiveNotice.h"
#include "torvStatic/Archive/ArchiveSource.h"
#include "torvStatic/Archive/RarWideName.h"
#include "Base/ByteReader.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <zlib.h>

namespace {

constexpr size_t kMarkerBytes = 7;
constexpr size_t kMainHeaderBytes = 13;
constexpr size_t kBlockHeaderBytes = 32;
constexpr size_t kNameKept = 259;
constexpr size_t kCompareLength = 512;
constexpr uint8_t kRarMarker[kMarkerBytes] = {0x52, 0x61, 0x72, 0x21, 0x1A, 0x07, 0x00};
constexpr uint8_t kMarlixMarker[kMarkerBytes] = {'M', 'a', 'r', 'l', 'i', 'x', '!'};
constexpr uint8_t kOldMarker[4] = {0x52, 0x45, 0x7E, 0x5E};
constexpr uint8_t kTypeFile = 0x74;
constexpr uint8_t kTypeSubBlock = 0x77;
constexpr uint8_t kOldestVersion = 13;
constexpr uint8_t kNewestVersion = 20;
constexpr uint8_t kMethodBest = 0x35;  // the last of the five packing levels after stored
// The longest match a single bit of compressed data can stand for.
constexpr uint64_t kMostBytesPerBit = 260;

}  // namespace

// Brings a name to the form in which names are compared: "Data/a.txt" and "data\A.TXT" both give
// "DATA_A.TXT". Just ASCII letters are raised, so bytes of UTF-8 characters pass unchanged. Names
// that differ only after the first 512 bytes compare equal, and so do a separator and an
// underscore.
std::string RarArchiveReader::NameKey(std::string_view name)
{
    std::string key(name.substr(0, std::min(name.size(), kCompareLength)));
    for (char& c : key) {
        if (c == '\\' || c == '/')
            c = '_';
        else if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return key;
}

// Must succeed before blocks are walked, since it sets the archive size, the solid flag and the
// first block's offset. With the usual 13-byte main header the first block starts at 7 + 13 = 20.
bool RarArchiveReader::OpenArchive()
{
    m_archiveSize = m_source.Size();
    uint8_t marker[kMarkerBytes] = {};
    uint8_t main[kMainHeaderBytes] = {};
    const bool rarMarker = m_source.ReadAt(0, marker, kMarkerBytes) == kMarkerBytes;
    // The marker array starts zeroed, so after a short read this compares defined bytes.
    const bool known = std::memcmp(marker, kRarMarker, kMarkerBytes) == 0
        || std::memcmp(marker, kMarlixMarker, kMarkerBytes) == 0;
    // The main header is read only behind a known marker; a file with another marker goes on to
    // the more exact messages below.
    if (!rarMarker || (known && m_source.ReadAt(kMarkerBytes, main, kMainHeaderBytes) != kMainHeaderBytes)) {
        ArchiveLog::Write(__LINE__, "Not a RAR file");
        ArchiveNotice::ShowOnce(m_archivePath, m_wanted, "File", "Not A RAR File");
        return false;
    }
    if (!known) {
        if (std::memcmp(marker, kOldMarker, sizeof kOldMarker) == 0)
            ArchiveLog::Write(__LINE__, "Attention: format as OLD detected! Can't handel archive!");
        else
            ArchiveLog::Write(__LINE__, "unknown archive type (only plain RAR supported (normal and solid "
                                        "archives), SFX and Volumes are NOT supported!)");
        return false;
    }
    ByteReader header(main);
    uint16_t crc = 0, flags = 0, headerSize = 0;
    uint8_t type = 0;
    header.U16(crc);
    header.U8(type);
    header.U16(flags);
    header.U16(headerSize);
    m_solid = (flags & kMainFlagSolid) != 0;
    // A header size below its own 13 bytes would walk back into it.
    m_firstBlock = kMarkerBytes + std::max<uint64_t>(headerSize, kMainHeaderBytes);
    return true;
}

// Reads the fixed 32 bytes of a block header and, for a file entry, the name behind them. A block
// returned early, before its kind is set, ends the caller's walk.
RarArchiveReader::Block RarArchiveReader::ReadBlock(uint64_t start)
{
    Block block;
    std::array<uint8_t, kBlockHeaderBytes> raw{};
    if (m_source.ReadAt(start, raw.data(), raw.size()) != raw.size())
        return block;  // the archive ends (a truncated header ends it too)

    ByteReader header(raw);
    uint16_t headerCrc = 0, nameSize = 0, headerSize = 0;
    uint8_t type = 0, host = 0;
    uint32_t time = 0;
    RarEntryInfo& info = block.info;
    header.U16(headerCrc);
    header.U8(type);
    header.U16(info.flags);
    header.U16(headerSize);
    header.U32(info.packedSize);
    header.U32(info.unpackedSize);
    header.U8(host);
    header.U32(info.fileCrc);
    header.U32(time);
    header.U8(info.version);
    header.U8(info.method);
    header.U16(nameSize);
    // Seven bytes are the CRC, type, flags and size fields themselves. Requiring them also makes
    // every next block start later than this one, so a walk cannot loop in place.
    if (headerSize < 7)
        return block;
    block.dataOffset = start + headerSize;
    block.next = block.dataOffset + ((info.flags & kFlagDataFollows) ? info.packedSize : 0);
    if (type == kTypeSubBlock) {
        block.kind = BlockKind::SubBlock;
        return block;
    }
    if (type != kTypeFile) {
        block.kind = BlockKind::Other;
        return block;
    }

    std::vector<uint8_t> name(nameSize);
    if (m_source.ReadAt(start + kBlockHeaderBytes, name.data(), name.size()) != name.size())
        return block;  // cut off inside the name
    // The CRC starts after its own two-byte field, and the header stores just the low 16 bits of
    // the CRC-32.
    uLong crc = crc32(0L, raw.data() + 2, kBlockHeaderBytes - 2);
    crc = crc32(crc, name.data(), static_cast<uInt>(name.size()));
    // Either reach of the CRC is accepted: up to the end of the name, or over the whole header. A
    // mismatch is recorded and the entry is still returned.
    info.headerCrcOk = (crc & 0xFFFF) == headerCrc || WholeHeaderCrc(start, headerSize, nameSize, crc) == headerCrc;
    ReadNames(name, info);
    block.kind = BlockKind::File;
    return block;
}

// Other RAR programs put extra fields after the name (extended times, with flag 0x1000)
// and take the CRC over the whole header. `crc` runs up to the end of the name; the CRC
// goes on over the rest of the header. -1 when nothing follows the name or it cannot be read.
int32_t RarArchiveReader::WholeHeaderCrc(uint64_t start, uint16_t headerSize, uint16_t nameSize, uint32_t crc)
{
    // With a 10-byte name the known part is 42 bytes, so a header size of 50 leaves 8 more to add
    // to the CRC. The -1 results below cannot equal a 16-bit header CRC, so they count as a
    // mismatch.
    const size_t named = kBlockHeaderBytes + nameSize;
    if (headerSize <= named)
        return -1;
    std::vector<uint8_t> rest(headerSize - named);
    if (m_source.ReadAt(start + named, rest.data(), rest.size()) != rest.size())
        return -1;
    return static_cast<int32_t>(crc32(crc, rest.data(), static_cast<uInt>(rest.size())) & 0xFFFF);
}

// With the Unicode flag the name field holds the name in UTF-8, or the plain name, a
// zero byte and the encoded wide form. A wide part that cannot be read leaves the plain
// name. At most 259 bytes of the plain name are kept.
void RarArchiveReader::ReadNames(const std::vector<uint8_t>& field, RarEntryInfo& info)
{
    const bool wide = (info.flags & kFlagUnicodeName) != 0;
    // Without a zero byte the search gives the end of the field, so the whole field becomes the
    // plain name.
    const auto end = wide ? std::find(field.begin(), field.end(), uint8_t{0}) : field.end();
    const size_t kept = std::min(static_cast<size_t>(end - field.begin()), kNameKept);
    info.plainName.assign(field.begin(), field.begin() + static_cast<ptrdiff_t>(kept));
    info.name = info.plainName;
    if (!wide)
        return;
    // Decoding gets the full field, not the shortened plain name, because the encoded part lies
    // behind the zero byte.
    std::optional<std::string> real = RarWideName::Decode(field);
    info.wideNameDamaged = !real;
    if (real)
        info.name = std::move(*real);
}

// The key must already have gone through NameKey. Either form of the name may match, so an entry
// can be asked for by its plain name even when a wide one was decoded.
bool RarArchiveReader::IsNamed(const RarEntryInfo& entry, std::string_view key)
{
    return NameKey(entry.name) == key || NameKey(entry.plainName) == key;
}

// The first reason that applies is the one reported, so an encrypted entry of an unsupported
// version counts as encrypted.
RarArchiveReader::Refusal RarArchiveReader::RefusalOf(const RarEntryInfo& entry)
{
    if (entry.flags & kFlagEncrypted)
        return Refusal::Encrypted;
    if (entry.version < kOldestVersion || entry.version > kNewestVersion)
        return Refusal::UnsupportedVersion;
    if (entry.method < kMethodStored || entry.method > kMethodBest)
        return Refusal::UnknownMethod;
    return Refusal::None;
}

std::string RarArchiveReader::VersionsRead()
{
    // Versions are stored as tens and units: 13 reads "1.3" and 20 reads "2.0".
    const auto version = [](uint8_t v) { return std::to_string(v / 10) + "." + std::to_string(v % 10); };
    return version(kOldestVersion) + " to " + version(kNewestVersion);
}

bool RarArchiveReader::List(std::vector<RarEntryInfo>& entries)
{
    entries.clear();
    // A listing looks for no particular entry, so a notice from OpenArchive must not name one left
    // from an earlier extraction.
    m_wanted.clear();
    if (!OpenArchive())
        return false;
    for (uint64_t start = m_firstBlock;;) {
        const Block block = ReadBlock(start);
        // A cut-off archive also ends here, and the entries read up to that point are kept.
        if (block.kind == BlockKind::End)
            return true;
        if (block.kind == BlockKind::File)
            entries.push_back(block.info);
        start = block.next;
    }
}

// On success the caller owns the buffer and releases it with std::free. On failure the buffer is
// null and the size 0.
bool RarArchiveReader::Extract(std::string_view fileName, uint8_t*& buffer, uint32_t& size)
{
    buffer = nullptr;
    size = 0;
    m_wanted = std::string(fileName);
    if (!OpenArchive())
        return false;
    // The unpacker borrows this window and needs it allocated before its first entry.
    if (!m_window.Allocate()) {
        ArchiveLog::Write(__LINE__, "Can't allocate memory for decompression!");
        ArchiveNotice::ShowOnce(m_archivePath, m_wanted, "", "Can't allocate memory for decompression!");
        return false;
    }
    const std::string wantedKey = NameKey(fileName);
    for (uint64_t start = m_firstBlock;;) {
        const Block block = ReadBlock(start);
        switch (block.kind) {
        case BlockKind::End:
            return false;
        case BlockKind::SubBlock:
            ArchiveLog::Write(__LINE__, "Sorry, sub-headers not supported.");
            ArchiveNotice::ShowOnce(m_archivePath, m_wanted, "", "Sorry, sub-headers not supported");
            return false;
        case BlockKind::Other:
            break;
        case BlockKind::File: {
            if (!block.info.headerCrcOk)
                ArchiveLog::Write(__LINE__, "file header broken");
            if (block.info.wideNameDamaged)
                ArchiveLog::Write(__LINE__, "wide name of >" + block.info.plainName + "< damaged, plain name used");
            const bool wanted = IsNamed(block.info, wantedKey);
            // A plain archive passes over unwanted entries by their headers alone. In a solid one
            // they are decoded too, and a failure there ends the search, as the wanted entry would
            // lack its history.
            if ((wanted || m_solid) && !ExtractEntry(block, wanted, buffer, size)) {
                // The buffer is still null when an unwanted entry failed, which std::free accepts.
                std::free(buffer);
                buffer = nullptr;
                size = 0;
                return false;
            }
            if (wanted)
                return true;
            break;
        }
        }
        start = block.next;
    }
}

// Bounds the claimed size before memory is taken for it. Ten packed bytes hold 80 bits, so at most
// 80 * 260 = 20800 bytes can come out; a stored entry cannot exceed its packed bytes.
bool RarArchiveReader::IsPossibleSize(const Block& block) const
{
    // Packed bytes count only as far as the archive really reaches, and data that would start past
    // its end counts as none.
    const uint64_t available = block.dataOffset < m_archiveSize
        ? std::min<uint64_t>(block.info.packedSize, m_archiveSize - block.dataOffset)
        : 0;
    if (block.info.method == kMethodStored)
        return block.info.unpackedSize <= available;
    return block.info.unpackedSize <= available * 8 * kMostBytesPerBit;
}

bool RarArchiveReader::AllocateOutput(const Block& block, uint8_t*& buffer, RarOutput& output) const
{
    // The header's size is only believed as far as the packed bytes can fill it.
    if (!IsPossibleSize(block)) {
        ArchiveLog::Write(__LINE__, "CRC32 error - file couldn't be decompressed correctly!");
        return false;
    }
    // At least one byte is asked for, since malloc(0) may return null and an empty entry would
    // then look like a lack of memory.
    buffer = static_cast<uint8_t*>(std::malloc(std::max<size_t>(block.info.unpackedSize, 1)));
    if (!buffer) {
        ArchiveLog::Write(__LINE__, "can't allocate memory for the file decompression");
        ArchiveNotice::ShowOnce(m_archivePath, m_wanted, "", "can't allocate memory for the file decompression");
        return false;
    }
    output = RarOutput{buffer, block.info.unpackedSize, 0};
    return true;
}

// Unpacks one entry, into a new buffer when it is wanted and without a destination otherwise. A
// buffer allocated here stays with the caller on failure too, and Extract frees it.
bool RarArchiveReader::ExtractEntry(const Block& block, bool wanted, uint8_t*& buffer, uint32_t& size)
{
    const RarEntryInfo& info = block.info;
    RarOutput output;
    if (wanted && !AllocateOutput(block, buffer, output))
        return false;
    if (info.version < kOldestVersion || info.version > kNewestVersion) {
        ArchiveLog::Write(__LINE__, "unknown compression method");
        ArchiveNotice::ShowOnce(m_archivePath, m_wanted, "", "unknown compression method");
        return false;
    }
    if (info.method == kMethodStored) {
        if (wanted) {
            // The smaller size keeps the read inside the buffer, which holds the unpacked size.
            const size_t want = std::min(info.packedSize, info.unpackedSize);
            output.size = m_source.ReadAt(block.dataOffset, buffer, want);
        }
    } else if (info.packedSize > 0) {  // directory entries may name a method but hold no data
        if (!UnpackEntry(block, wanted ? &output : nullptr)) {
            ArchiveLog::Write(__LINE__, "Fatal! Buffer overrun during decompression!");
            ArchiveLog::Write(__LINE__, "CRC32 error - file couldn't be decompressed correctly!");
            return false;
        }
    }
    // An unwanted entry left no bytes to check; it was decoded just for the state it leaves in the
    // unpacker.
    if (!wanted)
        return true;
    size = static_cast<uint32_t>(output.size);
    // The size is compared first, so a short output fails without a CRC pass.
    if (output.size != info.unpackedSize || ArchiveCrc32::Of(buffer, output.size) != info.fileCrc) {
        ArchiveLog::Write(__LINE__, "CRC32 error - file couldn't be decompressed correctly!");
        return false;
    }
    return true;
}

// Passes the entry's solid flag on, which tells the unpacker whether to keep the previous entry's
// window and tables or start afresh. A corrupt stream still returns true here: for a wanted entry
// the checks in ExtractEntry then decide, and for an unwanted one the walk goes on.
bool RarArchiveReader::UnpackEntry(const Block& block, RarOutput* output)
{
    m_input.Start(m_source, block.dataOffset, block.info.packedSize);
    const bool continues = (block.info.flags & kFlagSolidContinuation) != 0;
    const Rar20Unpacker::Result result = m_unpacker.Unpack(m_input, continues, block.info.unpackedSize, output);
    // Only an overrun fails here; anything else is judged by the size and CRC of what came out.
    return result != Rar20Unpacker::Result::BufferOverrun || !output;
}
