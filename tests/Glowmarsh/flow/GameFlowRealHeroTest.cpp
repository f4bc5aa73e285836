// The game flow with the game's own builders, so the level's hero is the real one: the
// flow's setters, its credits and the hero's head-up display reach it, and levels
// with two hero records or none play on. (GameFlowHeroTest keeps a probe hero where a
// test sets the hero's play time and flags directly, or needs the hero on a floor the
// demo cannot build yet.)
#include "Glowmarsh/core/MovieNames.h"
#include "Glowmarsh/flow/Minimenu.h"
#include "Glowmarsh/objects/player/Hero.h"
#include "Glowmarsh/objects/ObjectHarness.h"
#include "GameFlowSession.h"
#include "support/HeroProbe.h"
#include "tools/levelmap/LevelText.h"

#include <initializer_list>
#include <set>

namespace {

class GameFlowWithRealHero : public GameFlowSession {
protected:
    ::Hero* RealHero() const { return dynamic_cast<::Hero*>(m_flow.Hero()); }
    void WriteLevel(const std::string& file, const std::string& records) const
    {
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(LevelText::Compile(ObjectHarness::LevelText("    level_time = 120", records), bytes, error))
            << error;
        m_folder.Write("Data/Levels/" + file, std::string(bytes.begin(), bytes.end()));
    }
    // Past the objectives screen, then `frames` frames of play.
    void Play(int frames)
    {
        Frame(100, kJump);
        ASSERT_TRUE(m_flow.LevelStarted());
        for (int i = 0; i < frames; ++i)
            Frame(16);
    }
    bool HudLoaded() { return m_fake.movies.FindElement(MovieNames::kHudHeart, MovieNames::kHudHeart) != nullptr; }
};

}  // namespace

TEST_F(GameFlowWithRealHero, TheFlowsSettersReachTheHeroAndItsHudIsShown)
{
    CopyDemoContent();
    Start("Level01.map");
    ::Hero* hero = RealHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(HudLoaded());
    m_flow.SetCarriedPoints(1200);
    m_flow.SetBronzeThreshold(100);
    m_flow.SetSilverThreshold(200);
    m_flow.SetGoldThreshold(300);
    m_flow.SetGreenThreshold(400);
    EXPECT_EQ(hero->GetPoints(), 1200);
    for (int medal = 0; medal < 4; ++medal)
        EXPECT_EQ(hero->Score().ThresholdOf(static_cast<HeroScore::Threshold>(medal)), (medal + 1) * 100) << medal;
    EXPECT_FALSE(HeroProbe(*hero).IsCreditsMode());
    const std::string_view hud[] = {MovieNames::kHudBottomBar, MovieNames::kHudHeart, MovieNames::kHudTime,
                                    MovieNames::kHudPoints, MovieNames::kHudRadar};
    Play(10);
    for (const std::string_view movie : hud)
        EXPECT_TRUE(m_fake.movies.IsShown(movie)) << movie;
    // The demo level opens with a fly-over, which hides the HUD until Jump skips it.
    Play(20);
    EXPECT_TRUE(hero->IsInCinematic());
    EXPECT_FALSE(m_fake.movies.IsShown(MovieNames::kHudHeart));
    for (int i = 0; i < 140; ++i)
        Frame(16);
    Frame(16, kJump);
    for (int i = 0; i < 80; ++i)
        Frame(16);
    EXPECT_FALSE(hero->IsInCinematic());
    for (const std::string_view movie : hud)
        EXPECT_TRUE(m_fake.movies.IsShown(movie)) << movie;
    EXPECT_GT(hero->GetElapsedMs(), 0) << "the hero's play time follows the game clock";
    m_flow.EndSession(m_fake.Services());
    EXPECT_EQ(m_flow.Hero(), nullptr);
}

TEST_F(GameFlowWithRealHero, TheCreditsHeroHasNoHudAndIsWalkedByTheFlow)
{
    CopyDemoContent();
    Start("Data\\Levels\\Credits.map");
    ::Hero* hero = RealHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_TRUE(HeroProbe(*hero).IsCreditsMode());
    EXPECT_FALSE(HudLoaded()) << "in credits mode the hero loads no HUD";
    const float startZ = hero->GetPosition().z;
    // The credits walk the hero once its play time passes 10 s.
    for (int i = 0; i < 2000 && hero->GetElapsedMs() < 14000; ++i)
        Frame(16);
    ASSERT_GE(hero->GetElapsedMs(), 14000);
    EXPECT_LT(hero->GetPosition().z, startZ - 0.5f) << "the flow's walk towards z -50 moves the real hero";
    m_flow.EndSession(m_fake.Services());
}

// Bad input: the level loader makes a hero of every hero record, all named
// "SuperWumpet"; the flow, and every object that looks the hero up by name, take the
// first one listed. The second is drawn and moves with the same keys, but nothing
// reads it.
TEST_F(GameFlowWithRealHero, ALevelWithTwoHeroesPlaysWithTheFirst)
{
    CopyDemoContent();
    WriteLevel("TwoHeroes.map", "record Hero {\n    name = \"A\"\n    x = 1\n}\n"
                                "record Hero {\n    name = \"B\"\n    x = 2\n}\n");
    Start("TwoHeroes.map");
    ::Hero* hero = RealHero();
    ASSERT_NE(hero, nullptr);
    EXPECT_FLOAT_EQ(hero->GetPosition().x, 1.0f);
    Play(120);
    EXPECT_FALSE(m_flow.IsDone());
    m_flow.EndSession(m_fake.Services());
}

// Bad input: a level without a hero record plays on without a hero or a HUD; the
// minimenu still opens.
TEST_F(GameFlowWithRealHero, ALevelWithoutAHeroPlaysOnAndTheMinimenuOpens)
{
    CopyDemoContent();
    WriteLevel("NoHero.map", "");
    Start("NoHero.map");
    EXPECT_EQ(m_flow.Hero(), nullptr);
    EXPECT_FALSE(HudLoaded());
    Play(120);
    Frame(800, kEscape);
    m_fake.input.SetKeyState(kEscape, 0);
    Frame(16);
    EXPECT_TRUE(m_fake.movies.IsShown(Minimenu::kMovie));
    EXPECT_FALSE(m_flow.IsDone());
    m_flow.EndSession(m_fake.Services());
}

namespace {

// Frames as the input device makes them: every action let go, then the keys held in
// this frame.
class PauseAgreement : public GameFlowWithRealHero {
protected:
    static constexpr int kPause = 304;

    void KeyFrame(std::initializer_list<int> held = {})
    {
        m_fake.input.ClearKeys();
        for (int action : held)
            m_fake.input.SetKeyState(action, 1);
        m_clock.AdvanceMs(16);
        m_fake.AdvanceMs(16);
        m_flow.RunFrame(m_fake.Services());
        NoteWhoPauses();
    }
    void Idle(int frames)
    {
        for (int i = 0; i < frames; ++i)
            KeyFrame();
    }
    void NoteWhoPauses()
    {
        const GameObjectManager* manager = m_flow.Manager();
        for (size_t i = 0; manager && i < manager->ObjectCount(); ++i)
            if (manager->ObjectAt(i)->IsPaused())
                m_pausing.insert(manager->ObjectAt(i));
    }
    // Every object that takes the pause at all stands as the game does.
    ::testing::AssertionResult AllAgree()
    {
        const bool paused = m_flow.IsPaused();
        const GameObjectManager* manager = m_flow.Manager();
        for (size_t i = 0; i < manager->ObjectCount(); ++i) {
            const GameObject* object = manager->ObjectAt(i);
            if ((m_pausing.count(object) != 0 || object == manager->Hero()) && object->IsPaused() != paused)
                return ::testing::AssertionFailure()
                       << object->GetName() << (object->IsPaused() ? " paused" : " running") << " while the game "
                       << (paused ? "is paused" : "runs");
        }
        return ::testing::AssertionSuccess();
    }

    std::set<const GameObject*> m_pausing;
};

}  // namespace

// The pause is the game's: the hero and every object stop and go on with it, whether
// the key is tapped, held for a while, or pressed just after a jump restarted the
// hero's own key-repeat clock.
TEST_F(PauseAgreement, TheHeroAndTheObjectsPauseAndGoOnWithTheGame)
{
    CopyDemoContent();
    Start("Level01.map");
    Play(10);
    Idle(60);
    struct Press {
        const char* what;
        std::initializer_list<int> first;  // the frame before the pause key, if any
        int heldFrames;
    };
    const Press presses[] = {
        {"a tap", {}, 1},
        {"a tap to go on", {}, 1},
        {"held for a third of a second", {}, 20},
        {"held again to go on", {}, 20},
        {"just after a jump", {kJump}, 1},
        {"just after a jump, to go on", {kJump}, 1},
    };
    bool expectPaused = false;
    for (const Press& press : presses) {
        if (press.first.size() != 0)
            KeyFrame(press.first);
        for (int i = 0; i < press.heldFrames; ++i)
            KeyFrame({kPause});
        Idle(60);
        expectPaused = !expectPaused;
        EXPECT_EQ(m_flow.IsPaused(), expectPaused) << press.what;
        EXPECT_TRUE(AllAgree()) << press.what;
        EXPECT_EQ(m_flow.Hero() != nullptr && RealHero()->IsPaused(), expectPaused) << press.what;
    }
}
