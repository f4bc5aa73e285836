// The shell's frame state machine, driven without a window.
#include "ShellWithoutWindow.h"

#include "Glowmarsh/flow/FlowMovies.h"
#include "Glowmarsh/shell/TestDrive.h"
#include "Glowmarsh/flow/GameFlowSession.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Handover/SessionRequest.h"
#include "Torv/torvStatic/Movie/MovieFixture.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace shell_test {
namespace {

// The level named here is not in the folder, so the session ends at its first frame
// without a result: the shell still takes it through to the end and asks to quit.
TEST_F(AppShellFrames, RequestStartsTheSessionWhichEndsAndAsksToQuit)
{
    std::string request(84, '\0');
    std::string("Level01.map").copy(request.data(), 11);
    request[64] = 42;  // carried points
    m_folder.Write("Data/Profiles/temp.tmp", request);

    m_shell.RunAppFrame();
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_EQ(m_flow.SessionFileName(), "Level01.map");
    EXPECT_EQ(m_flow.CarriedPoints(), 42);
    EXPECT_FALSE(m_shell.QuitPosted());

    m_shell.RunAppFrame();
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionFinished);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 0);
    EXPECT_TRUE(m_shell.QuitPosted());
}

// The title is shown until the session starts and never again: once the session has
// loaded, the title movie and what it alone holds are gone.
TEST_F(AppShellFrames, TheTitleIsUnloadedOnceTheSessionStarts)
{
    m_folder.Write("Data/UI/Common/ZEP_Title.tfm",
                   Tabbed(MovieMarkup("ZEP_TITLE", KeyFrame(1, Rectangle("BACKGROUND", 0, 0, 800, 600)))));
    m_movies.LoadMovie(FlowMovies::kTitle, "Data\\UI\\Common\\ZEP_Title.tfm", m_textures, m_sounds, m_input);
    m_movies.ShowMovie(FlowMovies::kTitle);
    ASSERT_NE(m_movies.FindElement(FlowMovies::kTitle, "BACKGROUND"), nullptr);

    SessionRequest request;
    request.sessionFile = "Level01.map";
    ASSERT_TRUE(request.Write());
    m_shell.RunAppFrame();
    ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_FALSE(m_movies.IsShown(FlowMovies::kTitle));
    EXPECT_EQ(m_movies.FindElement(FlowMovies::kTitle, "BACKGROUND"), nullptr);
}

// A story ended by its Skip key: the flow's result reaches the shell, which stops
// running frames and ends the session.
TEST_F(AppShellFrames, StorySkippedEndsWithVictory)
{
    ManualClock clock(100000);
    ScopedTimerClock useIt(clock);
    SkipAStory(clock);
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionFinished);
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(m_shell.QuitPosted());
    EXPECT_EQ(fs::file_size(m_folder / "Data/Profiles/score.tmp"), 16u);
}

// The request as the launcher writes it, read by the game's shell.
TEST_F(AppShellFrames, TheLaunchersRequestStartsThatSession)
{
    SessionRequest request;
    request.sessionFile = "Mission2\\Level07.map";
    request.carriedPoints = 123456;
    request.bronzeScore = 10;
    ASSERT_TRUE(request.Write());

    m_shell.RunAppFrame();
    EXPECT_FALSE(fs::exists(m_folder / "Data/Profiles/temp.tmp"));
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
    EXPECT_EQ(m_flow.SessionFileName(), "Mission2\\Level07.map");
    EXPECT_EQ(m_flow.CarriedPoints(), 123456);
}

// A timer that moves on by a fixed step each time it is read, so a wait on it ends
// after a known number of looks without the test waiting for real.
class SteppingClock final : public Clock {
public:
    explicit SteppingClock(uint32_t stepMs) : m_stepMs(stepMs) {}
    uint32_t NowMs() const override { return m_nowMs += m_stepMs; }

private:
    uint32_t m_stepMs;
    mutable uint32_t m_nowMs = 1000;
};

TEST_F(AppShellFrames, NoRequestWithinTheWaitQuitsWithoutSession)
{
    SteppingClock clock(100);
    ScopedTimerClock useIt(clock);
    m_shell.RunAppFrame();
    EXPECT_GE(clock.NowMs(), 1000u + static_cast<uint32_t>(AppShell::kRequestWaitMs));
    EXPECT_TRUE(m_shell.QuitPosted());
    EXPECT_FALSE(m_flow.IsDone());
    EXPECT_EQ(m_shell.CurrentFrameState(), FrameState::WaitingForRequest);
}

// Started by hand, the game waits once and ends, whatever the focus does: each focus
// change works three frames at once, and none of them waits again.
TEST_F(AppShellFrames, NoRequestIsWaitedForOnceWhateverTheFocusDoes)
{
    SteppingClock clock(100);
    ScopedTimerClock useIt(clock);
    const uint32_t start = clock.NowMs();
    m_shell.OnActivationChanged(true);  // the window comes to the front before the first frame
    ASSERT_TRUE(m_shell.QuitPosted());
    m_shell.OnActivationChanged(false);
    m_shell.OnActivationChanged(true);
    m_shell.RunAppFrame();
    // One wait's looks at the clock, and a few for the clocks paused and resumed.
    EXPECT_LT(clock.NowMs() - start, static_cast<uint32_t>(AppShell::kRequestWaitMs) + 1000u);
    EXPECT_FALSE(m_flow.IsDone());
}

// The demo level played through the shell without a window, its frames as the input
// device makes them (every action let go, then the keys held in that frame), and the
// window's focus going and coming as the window system tells it.
class AppShellFocus : public GameFlowSession {
protected:
    static constexpr int kPause = InputDevice::kActionPause;
    static constexpr int kForward = InputDevice::kActionForward;

    void SetUp() override
    {
        GameFlowSession::SetUp();
        CopyDemoContent();
        // The road and the hero's models, so that the hero stands and walks on it.
        fs::create_directory_symlink(fs::path(GLOWMARSH_INSTALL_DIR) / "Data/Models", m_folder / "Data/Models");
        SessionRequest request;
        request.sessionFile = "Level01.map";
        ASSERT_TRUE(request.Write());
        m_shell.StartFrames();
        m_shell.RunAppFrame();
        ASSERT_EQ(m_shell.CurrentFrameState(), FrameState::SessionRunning);
        KeyFrame({kJump});  // past the objectives screen
        ASSERT_TRUE(m_flow.LevelStarted());
        // Well past the first seconds of the game clock, when the window comes up.
        for (int i = 0; i < 300; ++i)
            KeyFrame();
        ASSERT_FALSE(m_flow.IsPaused());
    }
    void TearDown() override
    {
        m_flow.EndSession(m_fake.Services());
        GameFlowSession::TearDown();
    }
    void KeyFrame(std::initializer_list<int> held = {})
    {
        m_fake.input.ClearKeys();
        for (int action : held)
            m_fake.input.SetKeyState(action, 1);
        m_clock.AdvanceMs(16);
        m_fake.AdvanceMs(16);
        m_shell.RunAppFrame();
    }
    // The game and its hero agree on the pause.
    ::testing::AssertionResult Paused(bool paused) const
    {
        const GameObject* hero = m_flow.Manager() ? m_flow.Manager()->Hero() : nullptr;
        if (m_flow.IsPaused() != paused || !hero || hero->IsPaused() != paused)
            return ::testing::AssertionFailure() << "the game " << (m_flow.IsPaused() ? "paused" : "running")
                                                 << ", its hero " << (hero && hero->IsPaused() ? "paused" : "running");
        return ::testing::AssertionSuccess();
    }
    // The focus going or coming, then a second of frames with no key.
    void Focus(bool active)
    {
        m_shell.OnActivationChanged(active);
        for (int i = 0; i < 60; ++i)
            KeyFrame();
    }

    // Where the hero stands along the road.
    float HeroZ() const
    {
        const GameObject* hero = m_flow.Manager() ? m_flow.Manager()->Hero() : nullptr;
        return hero ? hero->Position().z : 0.0f;
    }

    ShellWithoutWindow m_shell{m_fake.Services(), m_flow};
};

TEST_F(AppShellFocus, LosingTheFocusPausesTheGameAndGettingItBackGoesOn)
{
    Focus(false);
    EXPECT_TRUE(Paused(true)) << "the window away";
    Focus(true);
    EXPECT_TRUE(Paused(false)) << "the window back";
    // And so again, each time.
    Focus(false);
    EXPECT_TRUE(Paused(true));
    Focus(true);
    EXPECT_TRUE(Paused(false));
}

// The window system may give a window its first focus late, seconds into the game:
// that is no reason to pause it.
TEST_F(AppShellFocus, AWindowFirstFocusedLateStartsRunning)
{
    Focus(true);
    EXPECT_TRUE(Paused(false));
    Focus(true);
    EXPECT_TRUE(Paused(false)) << "the focus told twice";
}

// The player's pause stands while the window is away and after it is back; the Pause
// key then goes on as ever.
TEST_F(AppShellFocus, APausePlayerMadeStaysWhileTheWindowIsAwayAndAfter)
{
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    ASSERT_TRUE(Paused(true)) << "the player's pause";
    Focus(false);
    EXPECT_TRUE(Paused(true)) << "the window away";
    Focus(true);
    EXPECT_TRUE(Paused(true)) << "the window back";
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    EXPECT_TRUE(Paused(false)) << "the player's key goes on";
}

// A pause the focus made and the player's key: the key, pressed once the window is
// back, pauses again as the player asks; the window going away and back then leaves
// that pause alone.
TEST_F(AppShellFocus, ThePlayersPauseAfterTheFocusPauseIsKept)
{
    Focus(false);
    Focus(true);
    ASSERT_TRUE(Paused(false));
    KeyFrame({kPause});
    for (int i = 0; i < 60; ++i)
        KeyFrame();
    ASSERT_TRUE(Paused(true));
    Focus(false);
    Focus(true);
    EXPECT_TRUE(Paused(true));
}

// Under a test drive the frames are the clock's and the script's alone: the window
// going and coming, at moments the machine's load decides, neither pauses the game nor
// works a frame of its own. A hero walking on keeps his pace step for step: each frame
// moves him about the same way (the frame-rate figure stands), and frames of logic run
// on a focus change would move him further.
TEST_F(AppShellFocus, UnderATestDriveTheFocusNeitherPausesNorRunsFrames)
{
    std::string error;
    std::optional<TestDrive> drive = TestDrive::Read("16", nullptr, nullptr, error);
    ASSERT_TRUE(drive) << error;
    m_shell.UseTestDrive(std::move(*drive));

    // Jump taps skip the level's fly-over until the hero is the player's (a tap after
    // that only jumps him on the spot), then he walks up to his pace.
    for (int tap = 0; tap < 4; ++tap) {
        KeyFrame({kJump});
        for (int i = 0; i < 150; ++i)
            KeyFrame();
    }
    for (int i = 0; i < 20; ++i)
        KeyFrame({kForward});
    const float before = HeroZ();
    KeyFrame({kForward});
    const float step = HeroZ() - before;
    ASSERT_GT(step, 0.0f) << "the hero walks on";
    for (const bool active : {false, true, true, false}) {
        const float at = HeroZ();
        m_shell.OnActivationChanged(active);
        EXPECT_EQ(HeroZ(), at) << "the focus " << (active ? "came" : "went") << ": no frame of its own";
        KeyFrame({kForward});
        // One frame's walk (he still gathers pace a little), not four.
        EXPECT_NEAR(HeroZ() - at, step, step * 0.25f) << "the frame after the focus " << (active ? "came" : "went");
        EXPECT_TRUE(Paused(false));
    }
}

}  // namespace
}  // namespace shell_test
