// The writer checked through the engine's reader: whatever the writer packs comes back
// byte for byte, a solid entry needs the ones before it, and damage is caught by the CRC.
#include "tools/ccftool/CcfArchiveWriter.h"
#include "tools/ccftool/CcfEncoder.h"
#include "torvStatic/Archive/MemoryArchiveSource.h"
#include "torvStatic/Archive/RarArchiveReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

struct Extracted {
    bool ok = false;
    Bytes bytes;
};

Extracted ExtractFrom(const Bytes& archive, const std::string& name)
{
    MemoryArchiveSource source(archive);
    RarArchiveReader reader(source);
    uint8_t* buffer = nullptr;
    uint32_t size = 0;
    Extracted result;
    result.ok = reader.Extract(name, buffer, size);
    if (buffer)
        result.bytes.assign(buffer, buffer + size);
    std::free(buffer);
    return result;
}

Bytes Text(size_t size, uint32_t seed)
{
    static const char* const kWords[] = {"glow", "marsh", "wumpet", "cavern", "the ", "path ", "gem", "\n",
                                         "level", "hero ", "cage", "lava ", ", ", "torv", "movie", ". "};
    std::mt19937 random(seed);
    Bytes out;
    while (out.size() < size) {
        const std::string word = kWords[random() % 16];
        out.insert(out.end(), word.begin(), word.end());
    }
    out.resize(size);
    return out;
}

Bytes Noise(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes out(size);
    for (uint8_t& b : out)
        b = static_cast<uint8_t>(random());
    return out;
}

// Model-like records: little-endian floats on a smooth shape, with indices.
Bytes Model(size_t size, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes out;
    for (uint32_t i = 0; out.size() < size; ++i) {
        const float value = std::sin(static_cast<float>(i) * 0.01f) * 100.0f + static_cast<float>(random() % 4);
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int k = 0; k < 4; ++k)
            out.push_back(static_cast<uint8_t>(bits >> (8 * k)));
        out.push_back(static_cast<uint8_t>(i));
        out.push_back(static_cast<uint8_t>(i >> 8));
    }
    out.resize(size);
    return out;
}

// Interleaved 8-bit samples of slow waves with a little noise, one per channel.
Bytes Audio(size_t size, unsigned channels, uint32_t seed)
{
    std::mt19937 random(seed);
    Bytes out(size);
    for (size_t i = 0; i < size; ++i) {
        const double t = static_cast<double>(i / channels);
        const double wave = std::sin(t * 0.05 * static_cast<double>(1 + i % channels)) * 90.0;
        out[i] = static_cast<uint8_t>(128 + static_cast<int>(wave) + static_cast<int>(random() % 5) - 2);
    }
    return out;
}

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

struct RoundTrip {
    const char* what;
    Bytes content;
    CcfEncodeOptions encode;
    bool expectPacked;  // smaller than stored
};

std::vector<RoundTrip> MakeRoundTrips()
{
    return {
        {"empty", {}, {}, false},
        {"one byte", {'x'}, {}, false},
        {"text", Text(20000, 1), {}, true},
        {"noise (kept stored)", Noise(5000, 2), {}, false},
        {"model-like binary", Model(100000, 3), {}, true},
        {"long runs", Bytes(70000, 0x55), {}, true},
        {"tables change every 100 symbols", Text(30000, 4), {0, 100}, true},
        {"tables change every symbol", Text(3000, 5), {0, 1}, false},
        {"audio, 1 channel", Audio(40000, 1, 6), {1, 65536}, true},
        {"audio, 2 channels", Audio(40000, 2, 7), {2, 65536}, true},
        {"audio, 3 channels, new tables every 700", Audio(40001, 3, 8), {3, 700}, true},
        {"audio, 4 channels", Audio(40000, 4, 9), {4, 65536}, true},
        {"over 1 MiB: the window wraps", Concat({Text(700000, 10), Model(500000, 11), Text(300000, 10)}), {}, true},
        // The decoder stops its audio runs at the flush point and the window's end, in the
        // middle of a turn of the channels where the count does not divide those places.
        {"audio over 1 MiB, 1 channel", Audio(1100001, 1, 12), {1, 65536}, true},
        {"audio over 1 MiB, 2 channels", Audio(1100001, 2, 13), {2, 65536}, true},
        {"audio over 1 MiB, 3 channels", Audio(1100001, 3, 14), {3, 65536}, true},
        {"audio over 1 MiB, 4 channels", Audio(1100001, 4, 15), {4, 65536}, true},
    };
}

// Some 6 MB of content, made once for both tests that pack it: they only read it.
const std::vector<RoundTrip>& RoundTrips()
{
    static const std::vector<RoundTrip> trips = MakeRoundTrips();
    return trips;
}

}  // namespace

TEST(CcfArchiveWriter, EveryEntryComesBackByteForByte)
{
    for (const RoundTrip& trip : RoundTrips()) {
        SCOPED_TRACE(trip.what);
        CcfArchiveWriter writer(false);
        CcfEntryOptions options;
        options.encode = trip.encode;
        writer.Add("Data\\Test\\entry.bin", trip.content, options);
        const Bytes& archive = writer.Bytes();
        if (trip.expectPacked) {
            EXPECT_LT(archive.size(), trip.content.size());
        }
        const Extracted out = ExtractFrom(archive, "data/test/ENTRY.BIN");
        ASSERT_TRUE(out.ok);
        EXPECT_TRUE(out.bytes == trip.content);
    }
}

TEST(CcfArchiveWriter, CompressedEntriesComeBackWhenForcedToCompress)
{
    // Even where storing would be smaller, the compressed form must decode.
    for (const RoundTrip& trip : RoundTrips()) {
        SCOPED_TRACE(trip.what);
        CcfArchiveWriter writer(false);
        CcfEntryOptions options;
        options.method = CcfEntryOptions::Method::Compressed;
        options.encode = trip.encode;
        writer.Add("entry", trip.content, options);
        const Extracted out = ExtractFrom(writer.Bytes(), "entry");
        ASSERT_TRUE(out.ok);
        EXPECT_TRUE(out.bytes == trip.content);
    }
}

TEST(CcfArchiveWriter, SolidArchiveGivesEveryEntry)
{
    const std::vector<std::pair<Bytes, CcfEncodeOptions>> parts = {
        {Text(9000, 20), {}},
        {Text(9000, 20), {}},                 // the same again: one long match into the entry before
        {Audio(12000, 2, 21), {2, 4000}},     // LZ to audio
        {Audio(5000, 2, 22), {2, 65536}},     // same mode and channels: tables may be kept
        {Audio(5000, 3, 23), {3, 65536}},     // channel count changes
        {{}, {}},                             // empty entries are stored and leave the stream alone
        {Model(30000, 24), {0, 500}},         // audio back to LZ, many table changes
        {Concat({Text(600000, 25), Model(600000, 26)}), {}},  // past the window size
        {Text(100, 27), {}},
    };
    CcfArchiveWriter writer(true);
    for (size_t i = 0; i < parts.size(); ++i) {
        CcfEntryOptions options;
        options.encode = parts[i].second;
        writer.Add("part" + std::to_string(i), parts[i].first, options);
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE("part " + std::to_string(i));
        const Extracted out = ExtractFrom(writer.Bytes(), "PART" + std::to_string(i));
        ASSERT_TRUE(out.ok);
        EXPECT_TRUE(out.bytes == parts[i].first);
    }
}

TEST(CcfArchiveWriter, SolidEntryNeedsTheEntriesBeforeIt)
{
    const Bytes first = Text(5000, 30);
    const Bytes second = Concat({Text(3000, 30), Text(2000, 31)});
    CcfEncoder encoder;
    const Bytes packedFirst = encoder.Encode(first, false, {});
    const Bytes packedSecond = encoder.Encode(second, true, {});

    CcfArchiveWriter whole(true);
    whole.AddPacked("first", first, packedFirst, 0);
    whole.AddPacked("second", second, packedSecond, CcfArchiveWriter::kFlagSolid);
    const Extracted fromWhole = ExtractFrom(whole.Bytes(), "second");
    ASSERT_TRUE(fromWhole.ok);
    EXPECT_TRUE(fromWhole.bytes == second);

    CcfArchiveWriter alone(true);
    alone.AddPacked("second", second, packedSecond, CcfArchiveWriter::kFlagSolid);
    const Extracted fromAlone = ExtractFrom(alone.Bytes(), "second");
    EXPECT_FALSE(fromAlone.ok);
    EXPECT_TRUE(fromAlone.bytes.empty());

    // The same stream in a plain archive: the entry before is not decoded on the way.
    CcfArchiveWriter plain(false);
    plain.AddPacked("first", first, packedFirst, 0);
    plain.AddPacked("second", second, packedSecond, CcfArchiveWriter::kFlagSolid);
    EXPECT_FALSE(ExtractFrom(plain.Bytes(), "second").ok);
}

TEST(CcfArchiveWriter, DamagedDataFailsItsCrcInsteadOfGivingWrongBytes)
{
    const std::vector<std::pair<const char*, CcfEntryOptions>> kinds = {
        {"stored", {CcfEntryOptions::Method::Stored, {}}},
        {"compressed", {CcfEntryOptions::Method::Compressed, {0, 2000}}},
        {"audio", {CcfEntryOptions::Method::Compressed, {2, 2000}}},
    };
    for (const auto& [what, options] : kinds) {
        SCOPED_TRACE(what);
        const Bytes content = options.encode.audioChannels ? Audio(12000, 2, 40) : Text(12000, 41);
        CcfArchiveWriter writer(false);
        writer.Add("entry", content, options);
        const Bytes& archive = writer.Bytes();
        const size_t dataStart = 7 + 13 + 32 + 5;
        int failures = 0;
        for (size_t at = dataStart; at < archive.size(); at += 37) {
            Bytes damaged = archive;
            damaged[at] ^= 0x24;
            const Extracted out = ExtractFrom(damaged, "entry");
            if (out.ok) {
                EXPECT_TRUE(out.bytes == content) << "wrong bytes handed on, damage at " << at;
            } else {
                ++failures;
            }
        }
        EXPECT_GT(failures, 0);
    }
}

// Names beyond ASCII go in UTF-8 under the Unicode flag, and the reader lists and finds
// them by that name; ASCII names, and bytes that are no UTF-8, go unflagged as they are.
TEST(CcfArchiveWriter, NamesBeyondAsciiAreStoredAsUnicode)
{
    struct Case {
        const char* name;
        const char* listed;
        bool unicode;
    } const cases[] = {
        {"Data/Gr\xC3\xBC\xC3\x9F" "e.txt", "Data\\Gr\xC3\xBC\xC3\x9F" "e.txt", true},
        {"Data\\\xE6\x97\xA5\xE6\x9C\xAC\\\xF0\x9D\x84\x9E.tfm", "Data\\\xE6\x97\xA5\xE6\x9C\xAC\\\xF0\x9D\x84\x9E.tfm",
         true},
        {"Data/plain.txt", "Data\\plain.txt", false},
        {"Data/Gr\xFC\xDF" "e.txt", "Data\\Gr\xFC\xDF" "e.txt", false},
    };
    CcfArchiveWriter writer(false);
    for (const Case& c : cases)
        writer.Add(c.name, Text(300, 7), {CcfEntryOptions::Method::Stored, {}});
    MemoryArchiveSource source(writer.Bytes());
    std::vector<RarEntryInfo> entries;
    ASSERT_TRUE(RarArchiveReader(source).List(entries));
    ASSERT_EQ(entries.size(), std::size(cases));
    for (size_t i = 0; i < entries.size(); ++i) {
        SCOPED_TRACE(cases[i].listed);
        EXPECT_EQ(entries[i].name, cases[i].listed);
        EXPECT_EQ((entries[i].flags & RarArchiveReader::kFlagUnicodeName) != 0, cases[i].unicode);
        EXPECT_FALSE(entries[i].wideNameDamaged);
        EXPECT_TRUE(entries[i].headerCrcOk);
        EXPECT_TRUE(ExtractFrom(writer.Bytes(), cases[i].name).ok);
    }
}
