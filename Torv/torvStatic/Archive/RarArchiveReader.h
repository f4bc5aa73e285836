#pragma once
#include "torvStatic/Archive/Rar20Unpacker.h"
#include "torvStatic/Archive/RarBitInput.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ArchiveSource;

// One file entry's header as the archive holds it.
struct RarEntryInfo {
    std::string name;       // the real name: UTF-8 where the header carries a wide name
    std::string plainName;  // as stored before any wide part (at most 259 bytes kept)
    uint16_t flags = 0;
    uint32_t packedSize = 0;
    uint32_t unpackedSize = 0;
    uint32_t fileCrc = 0;
    uint8_t version = 0;
    uint8_t method = 0;
    bool headerCrcOk = false;
    bool wideNameDamaged = false;  // the wide part could not be read: name is the plain name
};

// Reads the content archive (RAR 2.x, plain or solid): walks its blocks, finds an entry
// by its real or its plain name (ignoring case, with '\', '/' and '_' alike), and
// extracts it whole into memory, checked against its CRC-32. Failures are logged with the game's texts, and
// some shown in a box once per run; the caller writes the closing line of the call.
class RarArchiveReader final {
public:
    static constexpr uint16_t kFlagEncrypted = 0x04;
    static constexpr uint16_t kFlagSolidContinuation = 0x10;
    static constexpr uint16_t kFlagUnicodeName = 0x200;
    static constexpr uint16_t kFlagDataFollows = 0x8000;
    static constexpr uint16_t kMainFlagSolid = 0x08;
    static constexpr uint8_t kMethodStored = 0x30;

    // archivePath names the archive in its message boxes, which a run shows once per
    // archive and text (see ArchiveNotice). The reader keeps a window of its own, or
    // borrows one that outlives it (one reader at a time may use a window).
    explicit RarArchiveReader(ArchiveSource& source, std::string archivePath = {})
        : RarArchiveReader(source, m_ownWindow, std::move(archivePath)) {}
    RarArchiveReader(ArchiveSource& source, RarWindow& window, std::string archivePath = {})
        : m_source(source), m_archivePath(std::move(archivePath)), m_window(window), m_unpacker(window) {}
    RarArchiveReader(const RarArchiveReader&) = delete;
    RarArchiveReader& operator=(const RarArchiveReader&) = delete;

    // The first entry in archive order whose name matches. On success buffer holds
    // size bytes, allocated with malloc for the caller to free; on failure it is null.
    bool Extract(std::string_view fileName, uint8_t*& buffer, uint32_t& size);
    // Every file entry's header in archive order (for the content tool); false when
    // the file is not an archive the reader takes.
    bool List(std::vector<RarEntryInfo>& entries);

    // The form in which entry names compare: separators and '_' alike, upper case.
    static std::string NameKey(std::string_view name);
    // Whether the entry goes by the name whose NameKey is key, by its real or its plain name.
    static bool IsNamed(const RarEntryInfo& entry, std::string_view key);

    // Why an entry's header alone keeps the reader from giving its bytes back.
    enum class Refusal {
        None,
        Encrypted,           // the encrypted flag: no password is ever asked for
        UnsupportedVersion,  // packed by a compression version outside 1.3 to 2.0
        UnknownMethod,       // a method byte other than stored (0x30) or the five levels up to 0x35
    };
    static Refusal RefusalOf(const RarEntryInfo& entry);
    // "1.3 to 2.0": the compression versions the reader unpacks.
    static std::string VersionsRead();

private:
    enum class BlockKind { File, Other, SubBlock, End };
    struct Block {
        BlockKind kind = BlockKind::End;
        RarEntryInfo info;
        uint64_t dataOffset = 0;
        uint64_t next = 0;
    };

    bool OpenArchive();
    Block ReadBlock(uint64_t start);
    int32_t WholeHeaderCrc(uint64_t start, uint16_t headerSize, uint16_t nameSize, uint32_t crc);
    static void ReadNames(const std::vector<uint8_t>& field, RarEntryInfo& info);
    bool AllocateOutput(const Block& block, uint8_t*& buffer, RarOutput& output) const;
    bool ExtractEntry(const Block& block, bool wanted, uint8_t*& buffer, uint32_t& size);
    bool UnpackEntry(const Block& block, RarOutput* output);
    bool IsPossibleSize(const Block& block) const;

    ArchiveSource& m_source;
    std::string m_archivePath;
    std::string m_wanted;  // the entry the current call looks for; named in boxes
    uint64_t m_archiveSize = 0;
    uint64_t m_firstBlock = 0;
    bool m_solid = false;
    RarWindow m_ownWindow;  // unallocated unless used
    RarWindow& m_window;
    Rar20Unpacker m_unpacker;
    RarBitInput m_input;
};
