// Replays the mouth track fuzzer's corpus (tests/fuzz/fuzz-phn.sh) under the test
// build's sanitizers: every input that once reached a new path of the .phn reader must
// still be read and played without harm.
#include <gtest/gtest.h>

#include <filesystem>

#include "PhnFuzzInput.h"
#include "Platform/GameFile.h"

TEST(MouthShapeTrack, FuzzCorpusReplaysWithoutHarm)
{
    const std::filesystem::path corpus = GLOWMARSH_SOURCE_DIR "/tests/Glowmarsh/objects/player/phn-fuzz-corpus";
    size_t replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadGameFile(entry.path().string(), bytes));
        ExercisePhnTrack(bytes);
        ++replayed;
    }
    EXPECT_GT(replayed, 0u);
}
