// The sound maker run as the build runs it, its files decoded back by the platform's
// sound file reader.
#include "Base/Content/DeviceContent.h"
#include "Base/Content/MiniGameContent.h"
#include "Base/Content/ObstacleContent.h"
#include "Base/Content/PathContent.h"
#include "BuildPaths.h"
#include "Platform/PathResolver.h"
#include "Platform/SoundFileReader.h"
#include "tools/mksound/AreaSounds.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>

namespace {

// The mksound program as the build installs it.
class MkSound : public ::testing::Test {
protected:
    // The tests run the installed program, so the build's install step has to come before them.
    static inline const std::string kTool = std::string(GLOWMARSH_INSTALL_DIR) + "/mksound";

    // What one decoded file held. Frames count moments in time, not samples, and the peak is the
    // largest absolute sample over the channels. If the file does not open, the other fields stay
    // zero.
    struct Decoded {
        bool opened = false;
        int channels = 0;
        int rate = 0;
        size_t frames = 0;
        int peak = 0;
    };

    // Decodes the file to its end in chunks of 4096 frames. The buffer holds frames times channels
    // samples, and Read answers in frames, with 0 at the end, so the inner loop multiplies by the
    // channel count again.
    static Decoded Decode(const std::filesystem::path& file)
    {
        SoundFileReader reader;
        Decoded d;
        d.opened = reader.Open(file.string());
        if (!d.opened)
            return d;
        d.channels = reader.Channels();
        d.rate = reader.SampleRate();
        std::vector<int16_t> chunk(4096 * static_cast<size_t>(d.channels));
        for (size_t got; (got = reader.Read(chunk.data(), 4096)) > 0;) {
            d.frames += got;
            for (size_t i = 0; i < got * static_cast<size_t>(d.channels); ++i)
                d.peak = std::max(d.peak, std::abs(static_cast<int>(chunk[i])));
        }
        return d;
    }

    // Runs the tool; its exit status, with what it said on stderr in `said`.
    static int RunTool(const TempFolder& folder, const std::string& args, std::string* said = nullptr)
    {
        const std::string errors = (folder / "stderr.txt").string();
        const int status = std::system((kTool + " " + args + " 2>" + errors).c_str());
        if (said) {
            std::ifstream in(errors);
            std::ostringstream text;
            text << in.rdbuf();
            *said = text.str();
        }
        // -1 is outside the range of exit statuses and marks a run that did not end normally.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Holds a file to what the mksound tests here share: mono, 22050 Hz, the right length, loud
    // enough and small. The ASSERT leaves only this function, so the calling loop goes on to its
    // next file.
    static void CheckSound(const std::filesystem::path& file, double seconds)
    {
        const Decoded d = Decode(file);
        ASSERT_TRUE(d.opened);
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.rate, 22050);
        // Two frames of slack cover rounding: 0.05 seconds is 1102.5 frames, which no file can
        // hold exactly.
        EXPECT_NEAR(static_cast<double>(d.frames), seconds * 22050.0, 2.0);
        EXPECT_GT(d.peak, 32767 / 3) << "audible";
        EXPECT_LT(std::filesystem::file_size(file), 120000u) << "small";
    }
};

}  // namespace

TEST_F(MkSound, EveryKindMakesADecodableMonoFileOfItsLength)
{
    struct Case {
        const char* line;
        const char* path;
        double seconds;
    };
    // The drip runs for 0.05 seconds, the shortest time the tool accepts, and lies a folder deeper
    // than the others. Some lines leave out the pitch, which is optional.
    const Case cases[] = {
        {"Sound/Wail.ogg wail 1.8 440", "Sound/Wail.ogg", 1.8},
        {"Sound/Chirp.ogg chirp 1.5", "Sound/Chirp.ogg", 1.5},
        {"Sound/Flap.ogg flap 1.2", "Sound/Flap.ogg", 1.2},
        {"Sound/Breath.ogg breath 3", "Sound/Breath.ogg", 3.0},
        {"Sound/Clank.ogg clank 2", "Sound/Clank.ogg", 2.0},
        {"Sound/Growl.ogg growl 2 65", "Sound/Growl.ogg", 2.0},
        {"Sound/Rumble.ogg rumble 2.5 30", "Sound/Rumble.ogg", 2.5},
        {"Sound/Strange.ogg strange 2.5", "Sound/Strange.ogg", 2.5},
        {"Sound/Howl.ogg howl 3", "Sound/Howl.ogg", 3.0},
        {"Sound/Deep/Drip.ogg drip 0.05 1300", "Sound/Deep/Drip.ogg", 0.05},
        {"Sound/Hiss.ogg hiss 2", "Sound/Hiss.ogg", 2.0},
        {"Sound/Boil.ogg boil 2.5", "Sound/Boil.ogg", 2.5},
        {"Music/Credits.ogg music 9", "Music/Credits.ogg", 9.0},
    };
    TempFolder folder;
    std::string list = "# every kind\n\n";
    // Windows line ends, so a stray carriage return must not stick to the last field of a recipe.
    for (const Case& c : cases)
        list += std::string(c.line) + "\r\n";
    folder.Write("sounds.txt", list);
    std::string said;
    ASSERT_EQ(RunTool(folder, (folder / "sounds.txt").string() + " " + (folder / "out").string(), &said), 0) << said;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        CheckSound(folder / "out" / c.path, c.seconds);
    }
}

TEST_F(MkSound, RefusesBadArgumentsAndRecipesWithAClearMessageAndMakesNothing)
{
    struct Case {
        const char* what;
        std::string list;  // empty: no list file at all
        const char* says;
        int status;
    };
    const std::string good = "Good.ogg drip 1\n";
    const Case cases[] = {
        {"no list file", "", "cannot read the recipe list", 1},
        {"an empty list", "# nothing\n", "no recipes", 1},
        {"an unknown kind", good + "Bad.ogg wobble 1\n", "line 2: unknown kind \"wobble\"", 1},
        {"too few fields", good + "Bad.ogg drip\n", "line 2: expected <path> <kind> <seconds> [hz]", 1},
        {"too many fields", good + "Bad.ogg drip 1 440 9\n", "line 2: expected", 1},
        {"seconds not a number", good + "Bad.ogg drip 2s\n", "line 2: seconds \"2s\"", 1},
        {"no time at all", good + "Bad.ogg drip 0\n", "line 2: seconds \"0\" must be a number from 0.05 to 30", 1},
        {"far too long", good + "Bad.ogg drip 3600\n", "line 2: seconds", 1},
        {"a pitch out of range", good + "Bad.ogg drip 1 90000\n", "line 2: hz \"90000\" must be a number from 20 to 8000", 1},
        {"a path climbing out", good + "../Bad.ogg drip 1\n", "line 2: the path \"../Bad.ogg\"", 1},
        {"an absolute path", good + "/tmp/Bad.ogg drip 1\n", "line 2: the path", 1},
        {"a path made twice", good + "Good.ogg wail 1\n", "line 2: \"Good.ogg\" is made twice", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so that the output folder cannot be left over from an
        // earlier one.
        TempFolder folder;
        if (!c.list.empty())
            folder.Write("sounds.txt", c.list);
        std::string said;
        EXPECT_EQ(RunTool(folder, (folder / "sounds.txt").string() + " " + (folder / "out").string(), &said), c.status);
        EXPECT_NE(said.find("mksound: "), std::string::npos) << said;
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_FALSE(std::filesystem::exists(folder / "out")) << "the list is checked before anything is made";
    }

    TempFolder folder;
    std::string said;
    // Wrong usage ends with 2, while a bad list or a failed run ends with 1.
    EXPECT_EQ(RunTool(folder, "", &said), 2);
    EXPECT_NE(said.find("usage: mksound"), std::string::npos);
    folder.Write("sounds.txt", "Sound.ogg drip 1\n");
    // With a file of that name in the way, the output folder cannot be made, although the recipe
    // itself is good.
    folder.Write("out", "a file where the folder should be");
    EXPECT_EQ(RunTool(folder, (folder / "sounds.txt").string() + " " + (folder / "out").string(), &said), 1);
    EXPECT_NE(said.find("mksound: "), std::string::npos) << said;
}

TEST_F(MkSound, TheDemoSoundsAreInTheInstallationFolder)
{
    // Reads the list from the source tree but checks the files in the install folder, so a recipe
    // added without a new build fails here.
    std::ifstream list(std::string(GLOWMARSH_SOURCE_DIR) + "/data/sounds.txt");
    ASSERT_TRUE(list);
    int made = 0;
    for (std::string line; std::getline(list, line);) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string path, kind;
        double seconds = 0.0;
        // Only the first three fields matter for the check; a pitch at the end of the line is left
        // unread.
        ASSERT_TRUE(fields >> path >> kind >> seconds) << line;
        SCOPED_TRACE(path);
        CheckSound(std::filesystem::path(GLOWMARSH_INSTALL_DIR) / path, seconds);
        ++made;
    }
    // 21 + 1 + 4 = 26. Adding or removing a recipe in data/sounds.txt means changing this number
    // too; it also keeps an empty list from passing unnoticed.
    EXPECT_EQ(made, 26) << "the 21 ambient samples, the credits music and the intro's four sounds";
}

TEST_F(MkSound, MakesAnAreasSetIntoTheFolderAndRefusesAnUnknownSet)
{
    TempFolder folder;
    std::string said;
    ASSERT_EQ(RunTool(folder, "set " + (folder / "out").string() + " obstacles", &said), 0) << said;
    std::string missing;
    // Asks the tool's own table for the recipes instead of repeating them here, so a new obstacle
    // sound is covered without touching this test.
    const auto recipes = AreaSounds::Set("obstacles", missing);
    ASSERT_TRUE(recipes.has_value()) << missing;
    for (const SoundRecipe& recipe : *recipes) {
        SCOPED_TRACE(recipe.path);
        CheckSound(folder / "out" / recipe.path, recipe.seconds);
    }

    // An unknown set counts as wrong usage, hence status 2, and the message lists the sets that
    // exist.
    EXPECT_EQ(RunTool(folder, "set " + (folder / "other").string() + " hero", &said), 2);
    EXPECT_NE(said.find("mksound set <output folder> paths, obstacles, devices, minigames"), std::string::npos) << said;
    EXPECT_FALSE(std::filesystem::exists(folder / "other"));
}

// Every sound file an area's content header names is made by the build, where the game
// finds it: the game's own spelling ("data\\" or "Data\\"), resolved in the installation
// folder as the game resolves it.
TEST_F(MkSound, EverySoundAnAreasHeaderNamesIsInTheInstallationFolder)
{
    std::vector<std::string_view> named;
    // Takes any container of names, so the four content headers need not share one type.
    const auto add = [&](const auto& files) { named.insert(named.end(), files.begin(), files.end()); };
    add(PathContent::SoundFiles());
    add(ObstacleContent::SoundFiles());
    add(DeviceContent::SoundFiles());
    add(MiniGameContent::SoundFiles());
    // The working folder belongs to the whole process, so it has to be put back for the tests that
    // follow. The loop uses EXPECT and not ASSERT, which would leave the function before that
    // happens.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(GLOWMARSH_INSTALL_DIR);
    // Paths resolved earlier belong to the old working folder. The cache is dropped after each
    // change of folder, here and again at the end.
    PathResolver::ForgetCache();
    for (const std::string_view file : named) {
        SCOPED_TRACE(file);
        const std::string found = PathResolver::Resolve(file);
        EXPECT_TRUE(std::filesystem::is_regular_file(found)) << found;
        // The path the tool would install to must match the resolved one letter for letter, so a
        // difference in case or separators fails even if a file is found.
        EXPECT_EQ(found, AreaSounds::InstallPath(file)) << "made where the game looks";
        EXPECT_TRUE(Decode(found).opened);
    }
    std::filesystem::current_path(before);
    PathResolver::ForgetCache();
}
