// ccftool: the content makers' tool for the game's archive Data.ccf.
//
//   ccftool list ARCHIVE                      entries with sizes, method and flags
//   ccftool extract ARCHIVE ENTRY [OUTPUT]    one entry to a file, or to standard output
//   ccftool build [--solid] [--store] ARCHIVE FOLDER
//                                             every file under FOLDER, named by its path
//                                             below it ("Data\UI\x.tfm")
//
// list and extract go through the engine's own reader, so what they show is what the
// game gets. .wav files are packed in the audio mode when that comes out smaller.
#include "tools/ccftool/CcfArchiveWriter.h"
#include "Platform/GameFile.h"
#include "torvStatic/Archive/FileArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"
#include "torvStatic/Archive/rarfile.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr size_t kLongestName = 259;

int Usage()
{
    std::fprintf(stderr,
                 "usage: ccftool list ARCHIVE\n"
                 "       ccftool extract ARCHIVE ENTRY [OUTPUT|-]\n"
                 "       ccftool build [--solid] [--store] ARCHIVE FOLDER\n");
    return 2;
}

int List(const std::string& archive)
{
    FileArchiveSource source(archive);
    if (!source.IsOpen()) {
        std::fprintf(stderr, "ccftool: [%s] cannot be opened\n", archive.c_str());
        return 1;
    }
    std::vector<RarEntryInfo> entries;
    RarArchiveReader reader(source);
    if (!reader.List(entries)) {
        std::fprintf(stderr, "ccftool: [%s] is not an archive the game reads\n", archive.c_str());
        return 1;
    }
    std::printf("%10s %10s %-6s %-5s %-8s %s\n", "size", "packed", "method", "flags", "crc32", "name");
    for (const RarEntryInfo& entry : entries) {
        std::string flags;
        flags += (entry.flags & RarArchiveReader::kFlagSolidContinuation) ? 's' : '-';
        flags += (entry.flags & RarArchiveReader::kFlagEncrypted) ? 'e' : '-';
        flags += entry.headerCrcOk ? '-' : '!';
        std::printf("%10u %10u 0x%02x   %-5s %08x %s\n", entry.unpackedSize, entry.packedSize, entry.method,
                    flags.c_str(), entry.fileCrc, entry.name.c_str());
    }
    return 0;
}

// Why the entry named could not be extracted: the reader's refusal of its header, its
// data that does not unpack to what the header says, or no entry of that name.
std::string WhyNotExtracted(const std::string& archive, const std::string& entry)
{
    FileArchiveSource source(archive);
    std::vector<RarEntryInfo> entries;
    RarArchiveReader reader(source);
    if (!source.IsOpen() || !reader.List(entries))
        return "is not an archive the game reads";
    const std::string key = RarArchiveReader::NameKey(entry);
    const auto found = std::find_if(entries.begin(), entries.end(), [&key](const RarEntryInfo& info) {
        return RarArchiveReader::IsNamed(info, key);
    });
    if (found == entries.end())
        return "has no entry \"" + entry + "\"";
    const std::string refused = "refuses \"" + found->name + "\": ";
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
    return "has no intact entry \"" + entry + "\": its data does not unpack to what its header says";
}

int Extract(const std::string& archive, const std::string& entry, const std::string& output)
{
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    if (!ExtractArchiveFile(&buffer, &size, entry.c_str(), archive.c_str(), "")) {
        std::fprintf(stderr, "ccftool: [%s] %s\n", archive.c_str(), WhyNotExtracted(archive, entry).c_str());
        return 1;
    }
    std::FILE* file = output == "-" ? stdout : std::fopen(output.c_str(), "wb");
    bool ok = file != nullptr && std::fwrite(buffer, 1, size, file) == size;
    if (file && file != stdout)
        ok = std::fclose(file) == 0 && ok;
    std::free(buffer);
    if (!ok)
        std::fprintf(stderr, "ccftool: [%s] cannot be written\n", output.c_str());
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
        std::fprintf(stderr, "ccftool: [%s] cannot be listed: %s\n", folder.c_str(), error.message().c_str());
        return 1;
    }
    std::sort(files.begin(), files.end());

    CcfArchiveWriter writer(solid);
    for (const fs::path& file : files) {
        std::string name = file.lexically_relative(folder).string();
        std::replace(name.begin(), name.end(), '/', '\\');
        std::vector<uint8_t> bytes;
        if (name.size() > kLongestName || !ReadGameFile(file.string(), bytes) || bytes.size() > 0xFFFFFFFFu) {
            std::fprintf(stderr, "ccftool: [%s] cannot be packed (unreadable, name over %zu bytes or over 4 GiB)\n",
                         file.c_str(), kLongestName);
            return 1;
        }
        CcfEntryOptions options;
        options.method = store ? CcfEntryOptions::Method::Stored : CcfEntryOptions::Method::Auto;
        options.encode.audioChannels = AudioChannels(file, bytes);
        writer.Add(name, bytes, options);
        std::printf("%10zu %s\n", bytes.size(), name.c_str());
    }
    const std::vector<uint8_t>& out = writer.Bytes();
    std::FILE* target = std::fopen(archive.c_str(), "wb");
    bool ok = target && std::fwrite(out.data(), 1, out.size(), target) == out.size();
    if (target)
        ok = std::fclose(target) == 0 && ok;
    if (!ok) {
        std::fprintf(stderr, "ccftool: [%s] cannot be written\n", archive.c_str());
        return 1;
    }
    std::printf("%zu entries, %zu bytes: %s\n", files.size(), out.size(), archive.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "list")
        return List(args[1]);
    if ((args.size() == 3 || args.size() == 4) && args[0] == "extract")
        return Extract(args[1], args[2], args.size() == 4 ? args[3] : "-");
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
