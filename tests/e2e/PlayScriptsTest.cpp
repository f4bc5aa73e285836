// The steps ./play.sh takes before it starts the launcher or the game, run on temporary
// folders: laying the demo content over an installation folder, which keeps the
// player's own files, the check that there is a display to show them on, and the
// hand-over request `./play.sh --game` writes for the game.
#include "BuildPaths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// The scripts a player starts the game with, run on copies of the demo content.
class PlayScripts : public ::testing::Test {
protected:
    static inline const std::string kSource = GLOWMARSH_SOURCE_DIR;

    static std::string Quoted(const fs::path& path)
    {
        return "'" + path.string() + "'";
    }

    static int LayOut(const fs::path& from, const fs::path& to)
    {
        return std::system(("cmake -DSOURCE=" + Quoted(from) + " -DTARGET=" + Quoted(to) + " -P " +
                            Quoted(kSource + "/data/lay-out-data.cmake"))
                               .c_str());
    }

    static std::string TextOf(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(PlayScripts, LayOutKeepsThePlayersSettingsAndProfiles)
{
    TempFolder shipped, install;
    shipped.Write("Data/config/Settings.ini", "[Video]\r\nWindowType=Window\r\n");
    shipped.Write("Data/Profiles/Head.dat", "<html>");
    shipped.Write("Data/UI/Common/ZEP_Title.tfm", "title 1");
    const fs::path from = shipped / "Data", to = install / "Data";

    ASSERT_EQ(LayOut(from, to), 0);  // a fresh folder gets everything
    EXPECT_EQ(TextOf(to / "config/Settings.ini"), "[Video]\r\nWindowType=Window\r\n");
    EXPECT_EQ(TextOf(to / "Profiles/Head.dat"), "<html>");
    EXPECT_EQ(TextOf(to / "UI/Common/ZEP_Title.tfm"), "title 1");

    // The player plays: settings changed, a profile and a report head of their own.
    install.Write("Data/config/Settings.ini", "[Sound]\r\nVolume=30\r\n");
    install.Write("Data/Profiles/U.dbf", "players");
    install.Write("Data/Profiles/Head.dat", "<html lang=en>");
    // A new build ships new content and new defaults.
    shipped.Write("Data/config/Settings.ini", "[Video]\r\nWindowType=Fullscreen\r\n");
    shipped.Write("Data/Profiles/Tail.dat", "</html>");
    shipped.Write("Data/UI/Common/ZEP_Title.tfm", "title 2");

    ASSERT_EQ(LayOut(from, to), 0);
    EXPECT_EQ(TextOf(to / "config/Settings.ini"), "[Sound]\r\nVolume=30\r\n");
    EXPECT_EQ(TextOf(to / "Profiles/U.dbf"), "players");
    EXPECT_EQ(TextOf(to / "Profiles/Head.dat"), "<html lang=en>");
    EXPECT_EQ(TextOf(to / "Profiles/Tail.dat"), "</html>");  // a default the folder lacked
    EXPECT_EQ(TextOf(to / "UI/Common/ZEP_Title.tfm"), "title 2");  // the game's own files follow the build

    fs::remove(to / "config/Settings.ini");
    ASSERT_EQ(LayOut(from, to), 0);
    EXPECT_EQ(TextOf(to / "config/Settings.ini"), "[Video]\r\nWindowType=Fullscreen\r\n");
}

TEST_F(PlayScripts, TheDemoContentLaysOutWithItsSettings)
{
    TempFolder install;
    ASSERT_EQ(LayOut(kSource + "/data/Data", install / "Data"), 0);
    EXPECT_TRUE(fs::is_regular_file(install / "Data/config/Settings.ini"));
    EXPECT_TRUE(fs::is_directory(install / "Data/Profiles"));
}

TEST_F(PlayScripts, DisplayCheckRefusesOnlyWhereNoDisplayCanBeOpened)
{
    struct Case {
        const char* what;
        const char* environment;
        bool refused;
    };
    const Case cases[] = {
        {"nothing", "", true},
        {"empty DISPLAY", "DISPLAY=", true},
        {"an X display", "DISPLAY=:5", false},
        {"a Wayland session", "WAYLAND_DISPLAY=wayland-0", false},
        {"a driver asked for by name", "SDL_VIDEODRIVER=offscreen", false},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path said = folder / "stderr.txt";
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
                                    std::string(c.environment) + " bash " +
                                    Quoted(kSource + "/scripts/check-display.sh") + " 2>" + Quoted(said);
        const int status = std::system(command.c_str());
        EXPECT_EQ(status != 0, c.refused);
        EXPECT_EQ(TextOf(said).find("no display to show the game on") != std::string::npos, c.refused) << TextOf(said);
    }
}

TEST_F(PlayScripts, TheGameAloneGetsTheRequestTheLauncherWouldWrite)
{
    TempFolder install;
    const auto run = [&install](const std::string& arguments) {
        return std::system(("cd " + Quoted(install.Path()) + " && bash " +
                            Quoted(kSource + "/scripts/hand-over-level.sh") + " " + arguments + " 2>/dev/null")
                               .c_str());
    };
    ASSERT_EQ(run("Level01.map"), 0);
    std::string request = TextOf(install / "Data/Profiles/temp.tmp");
    ASSERT_EQ(request.size(), 84u);
    EXPECT_EQ(request.substr(0, 12), std::string("Level01.map\0", 12));
    EXPECT_EQ(request.substr(11, 53), std::string(53, '\0'));
    const auto int32At = [&request](size_t offset) {
        uint32_t v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uint8_t>(request[offset + i]);
        return static_cast<int32_t>(v);
    };
    const int32_t expected[] = {0, 1000, 2000, 3000, 4000};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(int32At(64 + 4 * i), expected[i]) << i;

    ASSERT_EQ(run("Story.bml 7 -1 -1 -1 -1"), 0);
    request = TextOf(install / "Data/Profiles/temp.tmp");
    ASSERT_EQ(request.size(), 84u);
    EXPECT_EQ(int32At(64), 7);
    EXPECT_EQ(int32At(80), -1);
    EXPECT_NE(run(std::string(64, 'x') + ".map"), 0);  // longer than the field
    EXPECT_NE(run("Level01.map 1 2"), 0);
}

}  // namespace
