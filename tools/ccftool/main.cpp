// ccftool: the content makers' tool for the game's archive Data.ccf.
//
//   ccftool list ARCHIVE                      entries with sizes, method and flags
//                                             (d: a directory)
//   ccftool extract ARCHIVE ENTRY [OUTPUT]    one entry to a file, or to standard output
//   ccftool build [--solid] [--store] ARCHIVE FOLDER
//                                             every file under FOLDER, named by its path
//                                             below it ("Data\UI\x.tfm")
//
// list and extract go through the engine's own reader, so what they show is what the
// game gets. .wav files are packed in the audio mode when that comes out smaller.
// Names are printed so that a terminal shows them and obeys nothing in them
// (CcfTerminalName), and what the reader would show in a box is printed on stderr.
#include "tools/ccftool/CcfArchiveWriter.h"
#include "tools/ccftool/CcfTerminalName.h"
#include "Platform/GameFile.h"
#include "torvStatic/Archive/ArchiveNotice.h"
#include "torvStatic/Archive/FileArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/rarfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestName = 259;
// A directory's entry has all three dictionary-size bits of its flags set; it holds no data.
constexpr uint16_t kDirectoryBits = 0xE0;

bool IsDirectory(const RarEntryInfo& entry)
{
    return (entry.flags & kDirectoryBits) == kDirectoryBits;
}

// "ccftool: [PATH] text" on stderr, the path (an archive, a file) printed as names are.
void Complain(const std::string& path, const std::string& text)
{
    std::fprintf(stderr, "ccftool: [%s] %s\n", CcfTerminalName::Of(path).c_str(), text.c_str());
}

int Usage()
{
    std::fprintf(stderr,
                 "usage: ccftool list ARCHIVE\n"
                 "       ccftool extract ARCHIVE ENTRY [OUTPUT|-]\n"
                 "       ccftool build [--solid] [--store] ARCHIVE FOLDER\n");
    return 2;
}

// Every file entry's header as the reader walks them, or nothing when the file cannot be
// opened or is no archive the game reads.
std::optional<std::vector<RarEntryInfo>> Entries(const std::string& archive)
{
    FileArchiveSource source(archive);
    std::vector<RarEntryInfo> entries;
    RarArchiveReader reader(source, archive);
    if (!source.IsOpen() || !reader.List(entries))
        return std::nullopt;
    return entries;
}

// The entry the reader gives for the name: the first in archive order that goes by it.
const RarEntryInfo* FirstNamed(const std::vector<RarEntryInfo>& entries, const std::string& name)
{
    const std::string key = RarArchiveReader::NameKey(name);
    const auto found = std::find_if(entries.begin(), entries.end(), [&key](const RarEntryInfo& info) {
        return RarArchiveReader::IsNamed(info, key);
    });
    return found == entries.end() ? nullptr : &*found;
}

int List(const std::string& archive)
{
    if (!FileArchiveSource(archive).IsOpen()) {
        Complain(archive, "cannot be opened");
        return 1;
    }
    const std::optional<std::vector<RarEntryInfo>> entries = Entries(archive);
    if (!entries) {
        Complain(archive, "is not an archive the game reads");
        return 1;
    }
    std::printf("%10s %10s %-6s %-5s %-8s %s\n", "size", "packed", "method", "flags", "crc32", "name");
    for (const RarEntryInfo& entry : *entries) {
        std::string flags;
        flags += IsDirectory(entry) ? 'd' : '-';
        flags += (entry.flags & RarArchiveReader::kFlagSolidContinuation) ? 's' : '-';
        flags += (entry.flags & RarArchiveReader::kFlagEncrypted) ? 'e' : '-';
        flags += entry.headerCrcOk ? '-' : '!';
        std::printf("%10u %10u 0x%02x   %-5s %08x %s\n", entry.unpackedSize, entry.packedSize, entry.method,
                    flags.c_str(), entry.fileCrc, CcfTerminalName::Of(entry.name).c_str());
    }
    return 0;
}

// Why the entry named could not be extracted: the reader's refusal of its header, its
// data that does not unpack to what the header says, or no entry of that name. Empty when
// the reader has said why on its own (`readerTold`) and the header shows nothing more.
std::string WhyNotExtracted(const std::optional<std::vector<RarEntryInfo>>& entries, const std::string& entry,
                            bool readerTold)
{
    if (!entries)
        return "is not an archive the game reads";
    const RarEntryInfo* found = FirstNamed(*entries, entry);
    if (!found)
        return "has no entry " + CcfTerminalName::InMessage(entry);
    const std::string refused = "refuses " + CcfTerminalName::InMessage(found->name) + ": ";
    char code[8];
    switch (RarArchiveReader::RefusalOf(*found)) {
    case RarArchiveReader::Refusal::Encrypted:
        return refused + "it is encrypted";
    case RarArchiveReader::Refusal::UnsupportedVersion:
        return refused + "it was packed by compression version " + std::to_string(found->version / 10) + "." +
               std::to_string(found->version % 10) + ", and the game reads " + RarArchiveReader::VersionsRead();
    case RarArchiveReader::Refusal::UnknownMethod:
        std::snprintf(code, sizeof code, "0x%02x", found->method);
        return refused + "its packing method " + code + " is unknown";
    case RarArchiveReader::Refusal::None:
        break;
    }
    if (readerTold)
        return {};
    return "has no intact entry " + CcfTerminalName::InMessage(entry)
        + ": its data does not unpack to what its header says";
}

// readerTold: how many of the reader's texts have been printed so far.
int Extract(const std::string& archive, const std::string& entry, const std::string& output, const size_t& readerTold)
{
    const std::optional<std::vector<RarEntryInfo>> entries = Entries(archive);
    const RarEntryInfo* found = entries ? FirstNamed(*entries, entry) : nullptr;
    if (found && IsDirectory(*found)) {
        Complain(archive, CcfTerminalName::InMessage(found->name) + " is a directory: it holds no file to extract");
        return 1;
    }
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    const size_t toldBefore = readerTold;
    if (!ExtractArchiveFile(&buffer, &size, entry.c_str(), archive.c_str(), "")) {
        const std::string why = WhyNotExtracted(entries, entry, readerTold > toldBefore);
        if (!why.empty())
            Complain(archive, why);
        return 1;
    }
    std::FILE* file = output == "-" ? stdout : std::fopen(output.c_str(), "wb");
    bool ok = file != nullptr && std::fwrite(buffer, 1, size, file) == size;
    if (file && file != stdout)
        ok = std::fclose(file) == 0 && ok;
    std::free(buffer);
    if (!ok)
        Complain(output, "cannot be written");
    return ok ? 0 : 1;
}

// Channels for the audio mode: one per byte of a sample frame (at most 4), from a
// WAV file's format chunk; 0 when the file is no WAV the mode suits.
unsigned AudioChannels(const fs::path& path, const std::vector<uint8_t>& bytes)
{
    std::string extension = path.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (extension != ".wav" || bytes.size() < 36 || std::memcmp(bytes.data() + 12, "fmt ", 4) != 0)
        return 0;
    const unsigned channels = bytes[22] | (bytes[23] << 8);
    const unsigned bits = bytes[34] | (bytes[35] << 8);
    const unsigned frame = channels * ((bits + 7) / 8);
    return frame >= 1 && frame <= 4 ? frame : 0;
}

int Build(const std::string& archive, const fs::path& folder, bool solid, bool store)
{
    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files.push_back(it->path());
    if (error) {
        Complain(folder.string(), "cannot be listed: " + error.message());
        return 1;
    }
    std::sort(files.begin(), files.end());

    CcfArchiveWriter writer(solid);
    for (const fs::path& file : files) {
        std::string name = file.lexically_relative(folder).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::vector<uint8_t> bytes;
        if (name.size() > kLongestName || !ReadGameFile(file.string(), bytes) || bytes.size() > 0xFFFFFFFFu) {
            Complain(file.string(),
                     "cannot be packed (unreadable, name over " + std::to_string(kLongestName) + " bytes or over 4 GiB)");
            return 1;
        }
        CcfEntryOptions options;
        options.method = store ? CcfEntryOptions::Method::Stored : CcfEntryOptions::Method::Auto;
        options.encode.audioChannels = AudioChannels(file, bytes);
        writer.Add(name, bytes, options);
        std::printf("%10zu %s\n", bytes.size(), CcfTerminalName::Of(name).c_str());
    }
    const std::vector<uint8_t>& out = writer.Bytes();
    std::FILE* target = std::fopen(archive.c_str(), "wb");
    bool ok = target && std::fwrite(out.data(), 1, out.size(), target) == out.size();
    if (target)
        ok = std::fclose(target) == 0 && ok;
    if (!ok) {
        Complain(archive, "cannot be written");
        return 1;
    }
    std::printf("%zu entries, %zu bytes: %s\n", files.size(), out.size(), CcfTerminalName::Of(archive).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // The reader's boxes would open desktop dialogs from a terminal: its texts go to stderr.
    size_t readerTold = 0;
    ArchiveNotice::TellThrough([&readerTold](std::string_view archive, std::string_view text) {
        Complain(std::string(archive), std::string(text));
        ++readerTold;
    });
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == "extract")
        return Extract(args[1], args[2], args.size() == 4 ? args[3] : "-", readerTold);
    if (!args.empty() && args[0] == "build") {
        bool solid = false, store = false;
        std::vector<std::string> rest;
        for (size_t i = 1; i < args.size(); ++i) {
            if (args[i] == "--solid")
                solid = true;
            else if (args[i] == "--store")
                store = true;
            else
                rest.push_back(args[i]);
        }
        if (rest.size() == 2)
            return Build(rest[0], rest[1], solid, store);
    }
    return Usage();
}
