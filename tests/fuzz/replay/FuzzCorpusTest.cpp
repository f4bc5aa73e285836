// Replays every fuzz format's corpus (tests/fuzz/corpus/<format>/, grown by
// tests/fuzz/fuzz.sh) through the format's body under the test build's sanitizers:
// every input that once reached a new path of a reader, every damaged file that once
// broke one, and the demo's own files must still be read without harm.
#include "BuildPaths.h"
#include "fuzz/FuzzFormats.h"
#include "Platform/GameFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

// Rows print as their format's name.
void PrintTo(const FuzzFormat& format, std::ostream* out)
{
    *out << format.name;
}

namespace {

const std::filesystem::path kCorpora = GLOWMARSH_SOURCE_DIR "/tests/fuzz/corpus";

class FuzzCorpus : public ::testing::TestWithParam<FuzzFormat> {};

std::string RowName(const ::testing::TestParamInfo<FuzzFormat>& info)
{
    std::string name(info.param.name);
    for (char& c : name)
        if (c == '-')
            c = '_';
    return name;
}

}  // namespace

TEST_P(FuzzCorpus, ReplaysWithoutHarm)
{
    const FuzzFormat& format = GetParam();
    const std::filesystem::path corpus = kCorpora / std::string(format.name);
    ASSERT_TRUE(std::filesystem::is_directory(corpus)) << corpus;
    std::set<std::filesystem::path> inputs;  // in a fixed order, so a failure repeats
    for (const auto& entry : std::filesystem::directory_iterator(corpus))
        inputs.insert(entry.path());
    EXPECT_FALSE(inputs.empty());
    for (const std::filesystem::path& input : inputs) {
        SCOPED_TRACE(input.filename().string());
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(ReadGameFile(input.string(), bytes));
        format.body(bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, FuzzCorpus, ::testing::ValuesIn(FuzzFormats().begin(), FuzzFormats().end()),
                         RowName);

// A corpus folder no format reads would never be replayed.
TEST(FuzzCorpus, EveryCorpusBelongsToAFormat)
{
    for (const auto& entry : std::filesystem::directory_iterator(kCorpora)) {
        SCOPED_TRACE(entry.path().filename().string());
        EXPECT_NE(FindFuzzFormat(entry.path().filename().string()), nullptr);
    }
}
