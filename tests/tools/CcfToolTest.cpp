// The content makers' command line: build an archive from a folder, list it, extract
// entries to files and to standard output; and the demo Data.ccf the build lays out.
#include "BuildPaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int RunTool(const std::string& arguments, const std::filesystem::path& output)
{
    const std::string command = std::string("'") + CCFTOOL_PATH + "' " + arguments + " > '" + output.string() + "' 2>&1";
    return std::system(command.c_str());
}

// A small 16-bit stereo WAV, so that the build takes its audio road.
std::string Wav()
{
    std::string samples;
    for (int i = 0; i < 4000; ++i) {
        const auto value = static_cast<int16_t>(std::sin(i * 0.03) * 12000);
        for (int channel = 0; channel < 2; ++channel) {
            samples += static_cast<char>(value & 0xFF);
            samples += static_cast<char>((value >> 8) & 0xFF);
        }
    }
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    return "RIFF" + u32(36 + static_cast<uint32_t>(samples.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(2)
        + u32(22050) + u32(22050 * 4) + u16(4) + u16(16) + "data" + u32(static_cast<uint32_t>(samples.size()))
        + samples;
}

}  // namespace

TEST(CcfTool, BuildsListsAndExtracts)
{
    TempFolder folder;
    std::string text;
    for (int i = 0; i < 500; ++i)
        text += "<TORVFLASH> line " + std::to_string(i % 37) + " of the movie\n";
    folder.Write("content/Data/UI/Common/Title.tfm", text);
    folder.Write("content/Data/Sounds/tone.wav", Wav());
    folder.Write("content/Data/empty.txt", "");
    const std::filesystem::path archive = folder / "Data.ccf";
    const std::filesystem::path log = folder / "out.txt";

    for (const char* mode : {"", "--solid ", "--store "}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(RunTool(std::string("build ") + mode + "'" + archive.string() + "' '" + (folder / "content").string() + "'",
                      log),
                  0)
            << ReadFile(log);
        ASSERT_EQ(RunTool("list '" + archive.string() + "'", log), 0);
        const std::string listing = ReadFile(log);
        for (const char* name : {"Data\\UI\\Common\\Title.tfm", "Data\\Sounds\\tone.wav", "Data\\empty.txt"})
            EXPECT_NE(listing.find(name), std::string::npos) << listing;

        ASSERT_EQ(RunTool("extract '" + archive.string() + "' data/ui/common/title.tfm '" + (folder / "title").string() + "'",
                      log),
                  0);
        EXPECT_EQ(ReadFile(folder / "title"), text);
        ASSERT_EQ(RunTool("extract '" + archive.string() + "' Data\\\\Sounds\\\\tone.wav", folder / "tone"), 0);
        EXPECT_EQ(ReadFile(folder / "tone"), Wav());
    }
    EXPECT_NE(RunTool("extract '" + archive.string() + "' Data/none.txt", log), 0);
    EXPECT_NE(RunTool("list '" + (folder / "none.ccf").string() + "'", log), 0);
    EXPECT_NE(RunTool("frobnicate", log), 0);
}

TEST(CcfTool, DemoArchiveHoldsTheDemoContent)
{
    TempFolder folder;
    const std::string archive = GLOWMARSH_INSTALL_DIR "/Data.ccf";
    ASSERT_EQ(RunTool("extract '" + archive + "' Data\\\\ReadMe.txt '" + (folder / "readme").string() + "'", folder / "log"),
              0);
    EXPECT_EQ(ReadFile(folder / "readme"), ReadFile(GLOWMARSH_SOURCE_DIR "/data/ccf/Data/ReadMe.txt"));
}
