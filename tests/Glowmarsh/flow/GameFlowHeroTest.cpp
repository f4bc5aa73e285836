// The game flow with a hero in its level: what it tells the hero, what it reads of
// it, and the map the hero opens. The hero here is a probe: the tests set its play
// time, map and cinematic flags directly, and the map key needs a hero standing on a
// floor, which the demo's levels cannot build yet. GameFlowRealHeroTest drives the
// game's own hero where it serves (setters, HUD, credits, bad levels).
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelPlacement.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "GameFlowSession.h"
#include "Glowmarsh/ProbeObjects.h"
#include "torvStatic/View/Camera.h"
#include "torvStatic/Movie/tfMovie.h"

#include <cmath>

namespace {

constexpr int kMap = 276;

// The hero of any level file, as a probe; every other record is skipped.
std::unique_ptr<GameObject> BuildProbeHero(const LevelRecord& record, const LevelBuildContext& context)
{
    auto hero = std::make_unique<ProbeHero>();
    hero->SetManager(context.manager);  // as the real hero's builder does
    if (const auto position = LevelPlacement::Position(record, context.offset))
        hero->SetPosition(*position);
    return hero;
}

class GameFlowWithHero : public GameFlowSession {
protected:
    GameFlowWithHero()
    {
        m_builders.Register(LevelTypeIds::kHero, &BuildProbeHero);
        m_flow.SetLevelBuilders(m_builders);
    }
    ProbeHero& Hero() const
    {
        auto* hero = dynamic_cast<ProbeHero*>(m_flow.Hero());
        EXPECT_NE(hero, nullptr);
        return *hero;
    }
    // Past the objectives screen into play.
    void StartPlaying(const std::string& level)
    {
        CopyDemoContent();
        Start(level);
        Frame(100, kJump);
        ASSERT_TRUE(m_flow.LevelStarted());
    }

    LevelBuilderRegistry m_builders;
};

TEST_F(GameFlowWithHero, ShellsSecondRoundOfSettersReachesTheHero)
{
    CopyDemoContent();
    m_flow.SetCarriedPoints(7);
    m_flow.SetBronzeThreshold(1);
    Start("Level01.map");
    ASSERT_NE(m_flow.Hero(), nullptr);
    EXPECT_EQ(Hero().points, -1);  // told before the level made it
    m_flow.SetCarriedPoints(1200);
    m_flow.SetBronzeThreshold(100);
    m_flow.SetSilverThreshold(200);
    m_flow.SetGoldThreshold(300);
    m_flow.SetGreenThreshold(400);
    EXPECT_EQ(Hero().points, 1200);
    EXPECT_EQ(Hero().thresholds, (std::array<int32_t, 4>{100, 200, 300, 400}));
    EXPECT_FALSE(Hero().creditsMode);
    m_flow.EndSession(m_fake.Services());
    EXPECT_EQ(m_flow.Hero(), nullptr);
}

TEST_F(GameFlowWithHero, StartHoldKeepsHeroAndCameraStillForTheFirst3250MsOnce)
{
    StartPlaying("Level01.map");
    ProbeHero& hero = Hero();
    Camera* camera = m_fake.cameras.GetActiveCamera();
    ASSERT_NE(camera, nullptr);

    struct Step {
        int32_t heroMs;
        bool held;
    };
    for (const Step& step : {Step{0, true}, Step{3249, true}, Step{3250, false}, Step{100, false}}) {
        SCOPED_TRACE(step.heroMs);
        hero.elapsedMs = step.heroMs;
        hero.mapShown = true;
        Frame(16, kMap);
        EXPECT_EQ(hero.IsInputEnabled(), !step.held);
        EXPECT_EQ(camera->IsFrozen(), step.held);
        EXPECT_EQ(hero.mapShown, !step.held);  // the map stays shut while held
    }
    EXPECT_FALSE(m_flow.IsHoldingStart());
    EXPECT_GT(hero.joystickReapplied, 0);
    m_flow.EndSession(m_fake.Services());
}

// A cinematic playing when the hold's time is up (a fly-over at level start) keeps the
// hero and the camera held; they are let go once it has ended.
TEST_F(GameFlowWithHero, StartHoldLetsGoOnlyOnceACinematicAtLevelStartHasEnded)
{
    StartPlaying("Level01.map");
    ProbeHero& hero = Hero();
    Camera* camera = m_fake.cameras.GetActiveCamera();
    ASSERT_NE(camera, nullptr);
    hero.inCinematic = true;
    for (const int32_t ms : {100, 3300, 9000}) {
        SCOPED_TRACE(ms);
        hero.elapsedMs = ms;
        Frame(16);
        EXPECT_FALSE(hero.IsInputEnabled());
        EXPECT_TRUE(camera->IsFrozen());
        EXPECT_TRUE(m_flow.IsHoldingStart());
    }
    hero.inCinematic = false;
    Frame(16);
    EXPECT_TRUE(hero.IsInputEnabled());
    EXPECT_FALSE(camera->IsFrozen());
    EXPECT_FALSE(m_flow.IsHoldingStart());
    m_flow.EndSession(m_fake.Services());
}

// The minimenu opened in the frame whose hero update runs past the hold's 3250 ms: the
// next frame, the first paused one, finds the hold's time up. The camera stays still
// under the menu, so the pointer is not pulled back to the middle of the window,
// between the two buttons, and Exit can be clicked; the hold lets go once the menu is
// shut and play goes on.
class MinimenuAtTheStartHoldsEnd : public GameFlowWithHero {
protected:
    // The shell's order: the pointer is read, then the frame runs.
    void ShellFrame(uint32_t ms, int action = -1)
    {
        m_clock.AdvanceMs(ms);
        m_fake.AdvanceMs(ms);
        m_fake.input.Poll();
        if (action >= 0)
            m_fake.input.SetKeyState(action, 1);
        m_flow.RunFrame(m_fake.Services());
    }
    // Opens the menu as the hold's time runs out, then the pointer goes over to Exit and
    // rests there for a few frames, as a player's hand takes its time to click.
    void OpenAndPointAtExit()
    {
        StartPlaying("Level01.map");
        ASSERT_NE(m_fake.cameras.GetActiveCamera(), nullptr);
        Hero().elapsedMs = 3000;
        ShellFrame(1000);  // past the menu's gate, still held
        ShellFrame(16, kEscape);
        ASSERT_TRUE(m_flow.IsMinimenuOpen());
        Hero().elapsedMs = 3260;  // as the hero's update in that frame left it
        ShellFrame(16);
        ASSERT_TRUE(m_flow.IsPaused());
        m_warpsBefore = m_fake.pointer.moves;
        // Over to the middle of Exit, on a window of 800 x 600 at the desktop's corner.
        for (const auto& [x, y] : {std::pair{120, 500}, {300, 400}, {400, 345}}) {
            m_fake.pointer.x = x;
            m_fake.pointer.y = y;
            ShellFrame(100);
        }
        for (int i = 0; i < 3; ++i)
            ShellFrame(200);  // past the gate the pause closed
    }

    int m_warpsBefore = 0;
};

TEST_F(MinimenuAtTheStartHoldsEnd, ExitIsClicked)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndPointAtExit());
    EXPECT_EQ(m_fake.pointer.moves, m_warpsBefore) << "the pointer was pulled back";
    EXPECT_TRUE(m_fake.cameras.GetActiveCamera()->IsFrozen());
    m_fake.input.SetMouseButton(1, 1);  // as the shell hands on a click
    ShellFrame(10);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), static_cast<int8_t>(SessionOutcome::Quit));
    m_flow.EndSession(m_fake.Services());
}

TEST_F(MinimenuAtTheStartHoldsEnd, TheHoldLetsGoOncePlayGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(OpenAndPointAtExit());
    ShellFrame(16, kEscape);
    ASSERT_FALSE(m_flow.IsMinimenuOpen());
    ShellFrame(16);
    EXPECT_FALSE(m_flow.IsPaused());
    EXPECT_FALSE(m_fake.cameras.GetActiveCamera()->IsFrozen());
    EXPECT_FALSE(m_flow.IsHoldingStart());
    EXPECT_TRUE(Hero().IsInputEnabled());
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowWithHero, MapViewDrawsTheMapAroundTheHerosHeadingUntilACinematic)
{
    StartPlaying("Level01.map");
    ProbeHero& hero = Hero();
    hero.elapsedMs = 5000;
    Frame(16);
    EXPECT_EQ(hero.mapDraws, 0);  // shut until the hero's Map key opens it

    GameObjectManager& manager = *hero.Manager();
    manager.SetMapEnabled(true);
    struct Case {
        float heading;
        float x, z;
    };
    for (const Case& c : {Case{0.0f, 0.0f, -2.25f}, Case{90.0f, -2.25f, 0.0f}, Case{180.0f, 0.0f, 2.25f}}) {
        SCOPED_TRACE(c.heading);
        const int before = hero.mapDraws;
        hero.SetHeading(c.heading);
        Frame(16);
        EXPECT_EQ(hero.mapDraws, before + 1);
        EXPECT_NEAR(manager.Map().offset.x, c.x, 1e-3f);
        EXPECT_NEAR(manager.Map().offset.z, c.z, 1e-3f);
    }

    hero.inCinematic = true;
    const int before = hero.mapDraws;
    Frame(16, kMap);
    EXPECT_FALSE(manager.IsMapEnabled());
    EXPECT_EQ(hero.mapDraws, before);
    EXPECT_FALSE(m_fake.input.IsKeyDown(kMap));
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowWithHero, MapTextsCarryTheLevelsNameAndObjectivesAndGoAtTheEnd)
{
    CopyDemoContent();
    m_folder.Write("Data/UI/Map/ZEP_MAP_TEXT.tfm",
                   TextMovie("ZEP_MAP_TEXT", {"MAP_HEADING", "MAP_OBJ_TEXT1", "MAP_OBJ_TEXT2", "MAP_OBJ_TEXT3",
                                              "MAP_OBJ_TEXTB"}));
    Start("Level01.map");
    tfMovie* texts = m_flow.Map().TextMovie();
    ASSERT_NE(texts, nullptr);
    struct Case {
        const char* element;
        const char* text;
    };
    const Case cases[] = {{"MAP_HEADING", "Into the Marsh"},
                          {"MAP_OBJ_TEXT1", "- Free the Wumpet from its cage"},
                          {"MAP_OBJ_TEXT2", "- Reach the end of the path"},
                          {"MAP_OBJ_TEXT3", ""},  // the level has no third objective
                          {"MAP_OBJ_TEXTB", "- Collect every gem"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        texts->ResetFindMarks();
        tfShape* element = texts->FindNextElement(c.element);
        ASSERT_NE(element, nullptr);
        ASSERT_NE(element->AsText(), nullptr);
        EXPECT_EQ(element->AsText()->Text(), c.text);
    }
    m_flow.EndSession(m_fake.Services());
    EXPECT_EQ(m_flow.Map().TextMovie(), nullptr);
}

TEST_F(GameFlowWithHero, WinScreenClosesTheMapAndContinueEndsWithVictory)
{
    StartPlaying("Level01.map");
    ProbeHero& hero = Hero();
    hero.elapsedMs = 60000;
    // As the hero shows them when the level is won.
    for (const std::string_view movie : {MovieNames::kLevelWinContinue, MovieNames::kLevelWin, MovieNames::kCursor})
        m_fake.movies.ShowMovie(movie);
    hero.mapShown = true;
    Frame(16);
    EXPECT_FALSE(hero.mapShown);
    EXPECT_FALSE(m_flow.IsDone());
    Frame(16, kJump);
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    // The hero writes the level's record itself; the flow leaves score.tmp alone.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Data/Profiles/score.tmp"));
    m_flow.EndSession(m_fake.Services());
}

TEST_F(GameFlowWithHero, CreditsRunOnTheHerosClockAndMoveIt)
{
    CopyDemoContent();
    Start("Data\\Levels\\Credits.map");
    ASSERT_NE(m_flow.Hero(), nullptr);
    ProbeHero& hero = Hero();
    EXPECT_TRUE(hero.creditsMode);

    hero.elapsedMs = 3600;
    Frame(16);
    EXPECT_EQ(m_flow.CreditsStep(), 2);
    Frame(60000);  // the flow's own time does not move the credits on
    EXPECT_EQ(m_flow.CreditsStep(), 2);

    for (int32_t ms : {3800, 10001}) {
        hero.elapsedMs = ms;
        Frame(16);
    }
    ASSERT_EQ(hero.moves.size(), 1u);
    EXPECT_EQ(hero.moves[0].kind, "walk");
    EXPECT_EQ(hero.moves[0].to.z, -50.0f);

    for (int32_t ms : {24051, 29101, 34101, 39101}) {
        hero.elapsedMs = ms;
        Frame(16);
    }
    ASSERT_EQ(hero.moves.size(), 2u);
    EXPECT_EQ(hero.moves[1].kind, "glide");
    EXPECT_EQ(hero.moves[1].to.y, 7.5f);
    EXPECT_EQ(hero.moves[1].ms, 1.0f);
    EXPECT_EQ(hero.idleResets, 1);
    EXPECT_EQ(hero.GetHeading(), 180.0f);

    for (int32_t ms : {57101, 75101, 85101, 105501}) {
        hero.elapsedMs = ms;
        Frame(16);
    }
    EXPECT_TRUE(m_flow.IsDone());
    EXPECT_EQ(m_flow.GetResult(), 1);
    EXPECT_TRUE(ScoreIsEmptyRecord());
    m_flow.EndSession(m_fake.Services());
}

}  // namespace
