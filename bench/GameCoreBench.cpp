// One level frame of the game core with 1,000 objects and 10,000 messages per second
// of game time (167 a frame at 60 frames per second): both object passes, the
// collision pass and the manager's routing. The reported time is the cost of a frame.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/core/HeroContact.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/MessageIds.h"
#include "Glowmarsh/core/RenderParity.h"
#include "Platform/Clock.h"
#include "torvStatic/View/CameraList.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/Input/InputDevice.h"
#include "torvStatic/Models/ModelManager.h"
#include "torvStatic/Movie/MovieStage.h"
#include "torvStatic/Sound/SoundManager.h"
#include "torvStatic/Runtime/Stopwatch.h"
#include "torvStatic/Textures/Texman.h"

namespace {

// Times a GameObjectManager filled with test objects under Google Benchmark: one run plays level
// frames, the other empties the manager. The objects take part through GameObject's virtual
// methods, where a message can start a move in the mover and Update steps it when the parity
// flipped by Render allows. Game time comes from a hand-stepped clock, so it follows the frame
// count and not the speed of the machine. RemoveAll takes the engine services, so they must
// outlive the objects.
constexpr int kObjects = 1000;
constexpr int kMessagesPerFrame = 167;
constexpr int32_t kRockMoveTo = MessageIds::kSceneryRockSmlEnd + 16;

class SteppedClock final : public Clock {
public:
    uint32_t NowMs() const override { return m_nowMs; }
    void Advance(uint32_t ms) { m_nowMs += ms; }

private:
    uint32_t m_nowMs = 1000;
};

// A rock-like or lever-like object: something to collide with, the common block of
// its class and an eased move.
class BenchObject : public GameObject {
public:
    BenchObject(const std::string& name, int32_t base) : m_block(base, 16, 18) { SetName(name); }

    bool Collide(Vector3& hero, SoundManager&) override
    {
        // Compares squared lengths on the x-z plane, which spares a square root. Offsets of 0.6
        // and 0.6 give 0.72, a hit that sets the hero to this object's height; an offset of
        // exactly 1 and 0 is a miss.
        const float dx = hero.x - m_position.x;
        const float dz = hero.z - m_position.z;
        if (dx * dx + dz * dz < 1.0f)
            hero.y = m_position.y;
        return false;
    }
    void Update(const EngineServices& services) override
    {
        // Whether a step is taken depends on Render, which flips this parity, so calls to Update
        // alone do not decide how far a move gets.
        if (m_parity.IsSet())
            m_mover.Step(*this, services.frameRate.GetFPS());
    }
    void Render(const EngineServices&, const Frustum&) override { m_parity.Flip(); }
    bool HandleMessage(const GameMessage& message) override
    {
        // An id foreign to the block goes on to the manager, a move goes to the mover, and any
        // other id of the block counts as handled without effect.
        const BlockMessage kind = m_block.Classify(message.id);
        if (kind == BlockMessage::Foreign)
            return ForwardToManager(message);
        if (BlockMover::Moves(kind))
            return m_mover.Apply(*this, kind, message);
        return true;
    }

private:
    MessageBlock m_block;
    BlockMover m_mover;
    RenderParity m_parity;
};

class BenchHero final : public BenchObject, public HeroContact {
public:
    BenchHero() : BenchObject("SuperWumpet", MessageIds::kHero) {}
    HeroContact* AsHeroContact() override { return this; }
    void SetGravity(bool) override {}
    void SetOnSurface(bool) override {}
    void SetMovementX(float) override {}
    void SetMovementY(float) override {}
    void SetMovementZ(float) override {}
};

// Fills the frustum parameter of UpdateAll; BenchObject::Render leaves that parameter unnamed and
// unread.
const Frustum& UnusedFrustum()
{
    alignas(std::max_align_t) static unsigned char storage[256] = {};
    return *reinterpret_cast<const Frustum*>(storage);
}

void LevelFrame(benchmark::State& state)
{
    SteppedClock clock;
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock(clock);
    FrameRateController frameRate(clock);
    MovieStage movies;
    ModelManager models;
    SoundManager sounds;
    const EngineServices services{textures, input, cameras, gameClock, frameRate, movies, models, sounds};
    gameClock.Start();

    GameObjectManager manager;
    std::vector<GameObject*> objects;
    std::unique_ptr<GameObject> hero = std::make_unique<BenchHero>();
    // The raw pointer is taken first because AddObject gets the unique_ptr by reference and can
    // empty it. The frame loop posts through these pointers, so the objects must stay alive until
    // RemoveAll.
    objects.push_back(hero.get());
    manager.AddObject("SuperWumpet", hero, 951);
    // Odd objects are rocks, even ones levers that send them messages.
    for (int i = 1; i < kObjects; ++i) {
        const bool rock = i % 2 == 1;
        std::string name = rock ? "Rock" : "Lever";
        name += std::to_string(i);
        std::unique_ptr<GameObject> object =
            std::make_unique<BenchObject>(name, rock ? MessageIds::kSceneryRockSmlEnd : MessageIds::kSwitchLever);
        object->SetManager(&manager);
        // Lays the objects out in rows of 40, 12.5 apart: object 41 stands at x 12.5, z 12.5. That
        // is far beyond the collision reach of 1, so at these places the hero can touch one object
        // at most.
        object->SetPosition(static_cast<float>(i % 40) * 12.5f, 0.0f, static_cast<float>(i / 40) * 12.5f);
        objects.push_back(object.get());
        manager.AddObject(name, object, rock ? 1150 : 1090);
    }

    // Each message is a move-to that a lever sends to a rock through the router.
    std::vector<std::string> texts(kObjects);
    // Only odd entries get a text, so the rock index below must stay odd.
    for (int i = 1; i < kObjects; i += 2)
        texts[i] = "Rock" + std::to_string(i) + " 1 0 1 500";

    int lever = 2;
    // 1000 / 2 + 1 is 501, so the first message goes from Lever2 to Rock501.
    int rock = kObjects / 2 + 1;
    uint32_t frame = 0;
    int64_t messages = 0;
    for (auto _ : state) {
        // Steps of 17, 17 and 16 ms add up to 50 ms for three frames, which is 60 frames per
        // second in whole milliseconds.
        clock.Advance(++frame % 3 == 0 ? 16 : 17);
        for (int m = 0; m < kMessagesPerFrame; ++m) {
            objects[lever]->PostMessageAt(kRockMoveTo, 0.0f, texts[rock]);
            // Levers wrap from 998 to 2 and rocks from 999 to 1. These cycles of 499 and 500
            // differ in length, so the pairs shift from lap to lap.
            lever = lever + 2 < kObjects ? lever + 2 : 2;
            rock = rock + 2 < kObjects ? rock + 2 : 1;
        }
        manager.UpdateAll(services, UnusedFrustum());
        manager.UpdateAll(services, UnusedFrustum());
        manager.CollisionPass(sounds);
        manager.ProcessMessages(gameClock);
        messages += kMessagesPerFrame;
    }
    state.counters["messages/frame"] = kMessagesPerFrame;
    state.counters["objects"] = kObjects;
    // kIsRate divides the iteration count by the elapsed time, and an iteration is one frame.
    state.counters["frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(messages);
    // Runs after the loop, so the emptying stays out of the frame time.
    manager.RemoveAll(services);
}

// Emptying a level of n objects (unload and delete each, from the front). The time per
// object stays flat as n grows: the list gives up its front without shifting the rest.
void RemoveAllObjects(benchmark::State& state)
{
    SteppedClock clock;
    Texman textures;
    InputDevice input;
    CameraList cameras;
    Stopwatch gameClock(clock);
    FrameRateController frameRate(clock);
    MovieStage movies;
    ModelManager models;
    SoundManager sounds;
    const EngineServices services{textures, input, cameras, gameClock, frameRate, movies, models, sounds};
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // Building the level is kept out of the timing. The manager is local to the iteration, so
        // its destructor, which runs after RemoveAll, is still timed.
        state.PauseTiming();
        GameObjectManager manager;
        for (int i = 0; i < count; ++i) {
            std::unique_ptr<GameObject> object = std::make_unique<BenchObject>("Rock", MessageIds::kSceneryRockSmlEnd);
            manager.AddObject("Rock", object, 1150);
        }
        state.ResumeTiming();
        manager.RemoveAll(services);
    }
    // Counts objects, not passes, which makes the rates of the different sizes comparable.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * count);
}

}  // namespace

BENCHMARK(LevelFrame)->Unit(benchmark::kMicrosecond);
// Each Arg arrives as state.range(0) in a run of its own. From 1000 to 50000 objects, linear work
// grows 50 times, quadratic work 2500 times.
BENCHMARK(RemoveAllObjects)->Arg(1000)->Arg(10000)->Arg(50000)->Unit(benchmark::kMicrosecond);
