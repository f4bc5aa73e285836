// Whole-program tests: the real game on level files damaged or incomplete the way a
// broken installation leaves them. The player is told, in a box, which file and why;
// a level that did not load whole is never played, and the launcher gets its marker.
#include "e2e/GameRun.h"
#include "support/WaitUntil.h"
#include "support/HangBound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const std::string kHero = "record Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n";
const std::string kWumpet = "record GeneralWumpet {\n    name = \"Lost\"\n    x = 4\n}\n";
const std::string kPath = "record PathStraight {\n    name = \"Road\"\n}\n";

size_t Count(const std::string& text, const std::string& part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

class DamagedLevel : public GameRun {
protected:
    DamagedLevel() : GameRun({"UI", "Models", "Sound", "Images"}) {}
    void SetUp() override
    {
        GameRun::SetUp();
        fs::remove(m_install / "Data.ccf");  // only the loose files, so a deleted one is missing
        fs::create_directories(m_install / "Data/Levels");
    }
    std::string Level(const std::string& records) const
    {
        return "level {\n    name = \"Damaged\"\n    level_time = 300\n    lives = 3\n    wumpets_to_free = 1\n}\n" +
               records;
    }
};

// The Wumpet's record cut short: played on, the level would ask for a Wumpet that does
// not exist. The game says which file and why, and ends as a lost level with lose.tmp.
TEST_F(DamagedLevel, ALevelCutInsideARecordEndsAsALostLevelWithABox)
{
    ASSERT_TRUE(CompileLevel("Cut", Level(kHero + kWumpet)));
    const fs::path map = m_install / "Data/Levels/Cut.map";
    fs::resize_file(map, fs::file_size(map) - 8);
    ASSERT_TRUE(WriteRequest("Cut.map"));
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"lose.tmp"}) << Stderr();
    EXPECT_FALSE(Exists("Data/Profiles/score.tmp"));
    EXPECT_EQ(Count(Stderr(), "[Glowmarsh] The level Data\\Levels\\Cut.map cannot be played: record 2 "
                              "(type 952) is cut short at the end of the file; not built."),
              1u)
        << Stderr();
}

// An empty level file used to end with no marker at all: it ends as a lost level too.
TEST_F(DamagedLevel, AnEmptyLevelFileEndsAsALostLevelWithABox)
{
    m_install.Write("Data/Levels/Empty.map", std::string());
    ASSERT_TRUE(WriteRequest("Empty.map"));
    ChildProcess game;
    ASSERT_TRUE(StartGame(game));
    const auto status = game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"lose.tmp"}) << Stderr();
    EXPECT_NE(Stderr().find("[Glowmarsh] The level Data\\Levels\\Empty.map cannot be played: the file is empty."),
              std::string::npos)
        << Stderr();
}

// Where the system cannot show a box (this display has no window manager and no box
// fonts), the game shows the text in its own window, in the notice panel drawn with the
// movie system's font, and ends only when the player has had time to read it.
TEST_F(DamagedLevel, ABoxTheSystemCannotShowIsShownInTheGameWindow)
{
    m_install.Write("Data/Levels/Empty.map", std::string());
    ASSERT_TRUE(WriteRequest("Empty.map"));
    ASSERT_TRUE(StartGame(m_game, {{"TORV_BOX_ANSWER", ""}}));
    if (!WaitUntil([&] { return Stderr().find("MessageBox: the box could not be shown") != std::string::npos ||
                                m_game.HasExited(); },
                   HangBound::OneWait()) ||
        Stderr().find("MessageBox: the box could not be shown") == std::string::npos)
        GTEST_SKIP() << "this display showed the box itself: " << Stderr();
    ASSERT_TRUE(FocusWindow()) << Stderr();
    // The panel's dark red, blended over the black frame.
    EXPECT_TRUE(WaitForPixels(80, 11, 11, 20000, HangBound::OneWaitMs())) << Stderr();
    const auto status = m_game.WaitExit(HangBound::OneWaitMs());
    ASSERT_TRUE(status) << "the program never ended" << Stderr();
    EXPECT_EQ(*status, 0) << Stderr();
    EXPECT_EQ(Markers(), std::set<std::string>{"lose.tmp"}) << Stderr();
}

// The path tile's models missing: the level plays on, and the files it needs and cannot
// find are named to the player once, in one box, however often they are asked for.
TEST_F(DamagedLevel, MissingModelsAreNamedOnceInOneBox)
{
    for (const auto& entry : fs::recursive_directory_iterator(m_install / "Data/Models"))
        if (entry.path().filename().string().rfind("PathStraight", 0) == 0)
            fs::remove(entry.path());
    ASSERT_TRUE(CompileLevel("Holes", Level(kHero + kPath + kPath)));
    ASSERT_TRUE(Play("Holes.map"));
    const std::string box = "[Glowmarsh] The level Data\\Levels\\Holes.map needs files that cannot be found:\n";
    ASSERT_TRUE(WaitUntil([&] { return Stderr().find(box) != std::string::npos; }, HangBound::OneWait()))
        << Stderr();
    const std::string said = Stderr();
    EXPECT_EQ(Count(said, box), 1u) << said;
    const size_t list = said.find(box) + box.size();
    const std::string firstNamed = said.substr(list, said.find('\n', list) - list);
    EXPECT_NE(firstNamed.find("PathStraight"), std::string::npos) << said;
    EXPECT_EQ(Count(said, firstNamed + "\n"), 1u) << "each file once: " << said;
    EXPECT_TRUE(m_game.HasExited() == false) << "the level plays on: " << said;
}

}  // namespace
