// A level in miniature, run frame by frame as the game flow runs it: a lever sends a
// move-to through the router, the addressee glides over 2000 ms of game time, and a
// switched-on gate resets every object on the way.
#include "Glowmarsh/core/GameObjectManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/level/LevelTypeIds.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/ProbeObjects.h"

namespace {

// The offset has to match the 16 given to the rock's MessageBlock in SetUp, or the rock would not
// read the message as a move-to.
constexpr int32_t kRockMoveTo = MessageIds::kSceneryRockSmlEnd + 16;

class GameCoreScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The final 0 means a value already present in the environment is kept.
        setenv("TORV_BOX_ANSWER", "no", 0);
        hero = Add(std::make_unique<ProbeHero>(), LevelTypeIds::kHero);
        lever = Add(std::make_unique<ProbeSwitch>("Lever1"), 1090);
        rock = Add(std::make_unique<ProbeObject>("Rock1", MessageBlock(MessageIds::kSceneryRockSmlEnd, 16, 18)), 1150);
        gate = Add(std::make_unique<ProbeObject>("Gate1", MessageBlock(MessageIds::kBoomGate, 16, 18)), 1103);
    }

    // The raw pointer is taken before ownership moves. AddObject takes a GameObject unique_ptr by
    // reference, so the typed pointer is first converted into a named one. The returned pointer
    // owns nothing and is valid only while the manager keeps the object.
    template <typename T>
    T* Add(std::unique_ptr<T> object, int32_t typeId)
    {
        T* raw = object.get();
        raw->SetManager(&manager);  // as the level loader does
        std::unique_ptr<GameObject> owned = std::move(object);
        EXPECT_GT(manager.AddObject(raw->GetName(), owned, typeId), 0);
        return raw;
    }

    // One level frame of 1000/60 ms on average, in the game flow's order.
    void Frame()
    {
        // Every third frame lasts 16 ms and the others 17: 17 + 17 + 16 = 50 ms for three frames,
        // an average of 16.67.
        fake.AdvanceMs(++m_frame % 3 == 0 ? 16 : 17);
        manager.UpdateAll(fake.Services(), FakeServices::UnusedFrustum());
        manager.UpdateAll(fake.Services(), FakeServices::UnusedFrustum());
        manager.CollisionPass(fake.sounds);
        // Routing comes last, after both passes, so what the manager delivers here is handled by
        // the objects in the next frame's first pass.
        manager.ProcessMessages(fake.gameClock);
    }
    double Now() const { return fake.gameClock.ElapsedMs(); }

    FakeServices fake;
    // Owns the four objects behind the raw pointers below.
    GameObjectManager manager;
    ProbeHero* hero = nullptr;
    ProbeSwitch* lever = nullptr;
    ProbeObject* rock = nullptr;
    ProbeObject* gate = nullptr;

private:
    int m_frame = 0;
};

}  // namespace

TEST_F(GameCoreScenario, LeverGlidesARockOverTwoSecondsThroughTheRouter)
{
    rock->SetPosition(0, 0, 0);
    // Target and parameter are joined with a blank when the lever fires, giving the text "Rock1 10
    // 0 5 2000" that the rock later parses.
    lever->target.SetEnabled(true);
    lever->target.SetId(kRockMoveTo);
    lever->target.SetTarget("Rock1");
    lever->target.SetParameter("10 0 5 2000");
    Frame();

    const double usedAt = Now();
    ASSERT_TRUE(lever->Pull(fake.gameClock));
    while (!rock->mover.IsMoving()) {
        // Bounds the wait to 1000 ms of game time, so a message lost on the way fails the test
        // instead of looping forever.
        ASSERT_LT(Now(), usedAt + 1000) << "the move never started";
        Frame();
    }
    // The lever's delay, then one frame for the router and the next for the rock.
    EXPECT_GE(Now(), usedAt + ProbeSwitch::kDelayMs);
    // Three frames of at most 17 ms allow 51 ms: the frame in which the delay runs out, plus the
    // two for router and rock.
    EXPECT_LE(Now(), usedAt + ProbeSwitch::kDelayMs + 3 * 17);
    ASSERT_EQ(rock->handled.size(), 1u);
    EXPECT_EQ(rock->handled[0].id, kRockMoveTo);
    EXPECT_EQ(rock->handled[0].text, "Rock1 10 0 5 2000");
    EXPECT_EQ(lever->Queue().Count() + manager.Queue().Count(), 0u) << "nothing left in transit";

    const double startedAt = Now();
    while (Now() < startedAt + 1000)
        Frame();
    // The ease is fastest at half time: 10 * pi / 4000 is about 0.00785 units per ms, or 0.13 in a
    // 17 ms frame. The tolerance thus forgives one frame of offset; z moves half as far and gets
    // about half the tolerance.
    EXPECT_NEAR(rock->Position().x, 5.0f, 0.15f) << "half way after half the time";
    EXPECT_NEAR(rock->Position().z, 2.5f, 0.08f);
    EXPECT_TRUE(rock->mover.IsMoving());

    // The extra 50 ms are three frames of slack past the 2000 ms duration.
    while (Now() < startedAt + 2050)
        Frame();
    EXPECT_FALSE(rock->mover.IsMoving());
    EXPECT_EQ(rock->Position().x, 10.0f);
    EXPECT_EQ(rock->Position().y, 0.0f);
    EXPECT_EQ(rock->Position().z, 5.0f);
}

TEST_F(GameCoreScenario, SwitchingAGateOnResetsEveryObject)
{
    // Set by hand so the reset has something visible to undo; the gate is left alone because it
    // must end at 1.
    rock->state = 1;
    hero->state = 1;
    lever->state = 1;
    lever->target.SetEnabled(true);
    // The bare base is offset 0, the On message. The target's lower-case spelling still has to
    // reach "Gate1".
    lever->target.SetId(MessageIds::kBoomGate);
    lever->target.SetTarget("gate1");
    ASSERT_TRUE(lever->Pull(fake.gameClock));
    while (Now() < 1000 + ProbeSwitch::kDelayMs + 100)
        Frame();

    // The casts give the braced list a single element type; without them the loop's range could
    // not be deduced.
    for (ProbeObject* object : {static_cast<ProbeObject*>(hero), static_cast<ProbeObject*>(lever), rock, gate}) {
        SCOPED_TRACE(object->GetName());
        int resets = 0;
        for (const ProbeObject::Handled& h : object->handled)
            resets += h.id == MessageIds::kReset ? 1 : 0;
        // Exactly one reset each, including the lever that sent the message and the gate it was
        // addressed to.
        EXPECT_EQ(resets, 1);
    }
    EXPECT_EQ(rock->state, 0);
    EXPECT_EQ(hero->state, 0);
    EXPECT_EQ(lever->state, 0);
    EXPECT_EQ(gate->state, 1) << "the addressee is reset, then switched on";
    EXPECT_EQ(manager.Queue().Count(), 0u);
}

TEST_F(GameCoreScenario, AResetPostedToTheManagerReachesEveryObjectTheNextFrame)
{
    rock->state = 1;
    gate->state = 1;
    ASSERT_TRUE(manager.PostMessageAt(MessageIds::kReset, 0.0f, ""));
    Frame();  // routed at the end of the frame
    EXPECT_EQ(rock->state, 1);
    Frame();  // handled in the objects' first pass
    EXPECT_EQ(rock->state, 0);
    EXPECT_EQ(gate->state, 0);
    // One delivery, even though the objects process their messages twice in a frame.
    EXPECT_EQ(hero->handled.size(), 1u);
}
