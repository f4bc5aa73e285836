// Replays the level fuzzer's corpus (tests/fuzz/fuzz-level.sh) under the test build's
// sanitizers: every input that once reached a new path of the loader must still load
// without harm and dump back to its own bytes.
#include <gtest/gtest.h>

#include <filesystem>

#include "LevelFuzzInput.h"
#include "Platform/GameFile.h"

TEST(Level, FuzzCorpusReplaysWithoutHarm)
{
    const std::filesystem::path corpus = GLOWMARSH_SOURCE_DIR "/tests/Glowmarsh/level/level-fuzz-corpus";
    size_t replayed = 0;
    ::testing::internal::CaptureStderr();  // damaged inputs log a line each
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadGameFile(entry.path().string(), bytes));
        ExerciseLevelLoader(bytes);
        ++replayed;
    }
    ::testing::internal::GetCapturedStderr();
    EXPECT_GT(replayed, 0u);
}
