// A level session with the real hero: the win screen the hero puts up, Continue, the
// score.tmp it left; the restart screen after the time runs out; the medal by the
// session's thresholds; a score.tmp that cannot be written.
#include "Glowmarsh/core/MovieNames.h"
#include "GameFlowSession.h"

#include "tools/levelmap/LevelText.h"

#include <array>
#include <cstring>

namespace {

// The hero stands in the exit box from its first frame, on no floor at all: the level
// is won before the fall matters.
std::string TestLevel(int levelSeconds)
{
    return "level {\n    name = \"Test\"\n    level_time = " + std::to_string(levelSeconds) +
           "\n    bonus_time = 10\n    lives = 3\n}\nrecord Hero {\n    name = \"SuperWumpet\"\n    y = 1\n}\n";
}

const char* const kExitHere = "record LevelExitTrigger {\n    name = \"Exit\"\n    y = 1\n    state = 15112\n"
                              "    width = 6\n    height = 60\n    depth = 6\n}\n";

class GameFlowLevelEnd : public GameFlowSession {
protected:
    void WriteLevel(const std::string& text)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(LevelText::Compile(text, bytes, error)) << error;
        m_folder.Write("Data/Levels/Test.map", std::string(bytes.begin(), bytes.end()));
    }
    void StartPlaying()
    {
        Start("Test.map");
        Frame(100, kJump);
        ASSERT_TRUE(m_flow.LevelStarted());
        m_fake.input.SetKeyState(kJump, 0);
    }
    bool FramesUntil(const std::function<bool()>& condition, int frames)
    {
        for (int i = 0; i < frames && !condition(); ++i)
            Frame(16);
        return condition();
    }
    bool ReadScore(std::array<int32_t, 4>& fields) const
    {
        std::ifstream in(m_folder / "Data/Profiles/score.tmp", std::ios::binary);
        char bytes[17] = {};
        in.read(bytes, 17);
        if (in.gcount() != 16)
            return false;
        std::memcpy(fields.data(), bytes, 16);  // little-endian, as the machine
        return true;
    }
};

}  // namespace

TEST_F(GameFlowLevelEnd, TheHerosWinScreenContinuesToVictoryWithTheScoreWritten)
{
    CopyDemoContent();
    WriteLevel(TestLevel(60) + kExitHere);
    StartPlaying();
    // The shell tells the thresholds again once the level has made its hero.
    m_flow.SetBronzeThreshold(0);
    m_flow.SetSilverThreshold(1);
    m_flow.SetGoldThreshold(9999999);
    m_flow.SetGreenThreshold(9999999);
    ASSERT_TRUE(FramesUntil([&] { return m_fake.movies.IsShown(MovieNames::kLevelWinContinue); }, 30));
    EXPECT_TRUE(m_fake.movies.IsShown(MovieNames::kLevelWin));
    EXPECT_TRUE(m_fake.movies.IsShown(MovieNames::kMedalSilver));
    EXPECT_FALSE(m_fake.movies.IsShown(MovieNames::kMedalGold));

    Frame(16, kJump);
    EXPECT_FALSE(m_flow.IsDone()) << "the win screen waits for its cursor";
    m_fake.input.SetKeyState(kJump, 0);
    Frame(5000);
    Frame(5000);
    EXPECT_FALSE(m_fake.movies.IsShown(MovieNames::kCursor));
    Frame(16);
    EXPECT_TRUE(m_fake.movies.IsShown(MovieNames::kCursor));
    Frame(16, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    std::array<int32_t, 4> fields{};
    ASSERT_TRUE(ReadScore(fields));
    EXPECT_EQ(fields[1], 60000);
    EXPECT_GT(fields[2], 63000) << "won within the first second of 64";
    EXPECT_LE(fields[2], 64000);
    const int32_t bonusLeft = 14000 - (64000 - fields[2]);  // the bonus runs from the same start
    EXPECT_EQ(fields[0], fields[2] / 1000 * 5 + bonusLeft / 1000 * 10);
    EXPECT_EQ(fields[3], 0);
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowLevelEnd, TheTimeRunningOutPutsUpTheRestartScreenWhichEndsWithALoss)
{
    CopyDemoContent();
    WriteLevel(TestLevel(1));
    StartPlaying();
    ASSERT_TRUE(FramesUntil([&] { return m_fake.movies.IsShown(MovieNames::kLevelRestart); }, 400));
    EXPECT_TRUE(m_fake.movies.IsShown(MovieNames::kLevelTime));
    EXPECT_FALSE(m_flow.IsDone());
    Frame(16, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 2);
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Data/Profiles/score.tmp"));
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowLevelEnd, AScoreFileThatCannotBeWrittenStillLetsTheSessionEnd)
{
    CopyDemoContent();
    WriteLevel(TestLevel(60) + kExitHere);
    std::filesystem::create_directories(m_folder / "Data/Profiles/score.tmp");
    testing::internal::CaptureStderr();
    StartPlaying();
    ASSERT_TRUE(FramesUntil([&] { return m_fake.movies.IsShown(MovieNames::kLevelWinContinue); }, 30));
    Frame(16);  // the screen's first frame starts its 10 s
    Frame(10001);
    Frame(16, kJump);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_NE(err.find("score.tmp] cannot be written"), std::string::npos) << err;
    m_flow.EndSession(m_fake.Services());
}

// The mission's medal at the edges of what the launcher sends: thresholds of 0, unset
// thresholds of 9,999,999 and a mission whose level scores sum below 0.
TEST(GameFlowMedals, ThresholdsAtTheirEdgesAndPointsBelowZeroGiveSensibleMedals)
{
    struct Case {
        int32_t points;
        int32_t threshold;  // all four alike
        const char* movie;
    };
    const Case cases[] = {
        {0, 0, "ZEP_MISSION_GREEN"},         {-1, 0, "ZEP_MISSION_NOMEDAL"},
        {-4500, 0, "ZEP_MISSION_NOMEDAL"},   {250000, 9999999, "ZEP_MISSION_NOMEDAL"},
        {9999999, 9999999, "ZEP_MISSION_GREEN"}, {-4500, 9999999, "ZEP_MISSION_NOMEDAL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " against " + std::to_string(c.threshold));
        EXPECT_STREQ(GameFlow::MissionMedalMovie(c.points, c.threshold, c.threshold, c.threshold, c.threshold),
                     c.movie);
    }
}
