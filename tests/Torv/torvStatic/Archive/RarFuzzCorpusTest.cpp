// Replays the fuzzer's corpus (tests/fuzz/fuzz-archive.sh) under the test build's sanitizers:
// every input that once exercised a new path of the reader must still pass without harm.
#include "Torv/torvStatic/Archive/ArchiveFuzzInput.h"
#include "Platform/GameFile.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(RarArchiveReader, FuzzCorpusReplaysWithoutHarm)
{
    const std::filesystem::path corpus = GLOWMARSH_SOURCE_DIR "/tests/Torv/torvStatic/Archive/fuzz-corpus";
    size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadGameFile(entry.path().string(), bytes));
        ExerciseArchiveReader(bytes);
        ++replayed;
    }
    EXPECT_GT(replayed, 0u);
}
