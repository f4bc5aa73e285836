/*
 * Runs a level for object tests one frame at a time on a hand-moved clock. Construction feeds the
 * frame-rate controller, starts the game clock and gives the level a load screen that does
 * nothing; a level text is then compiled to bytes and parsed by the level. Frame moves the clock,
 * applies the scripted keys, runs the objects and delivers messages, and the other run methods are
 * loops around it. The frame counter and the key sets carry over from one frame to the next.
 */
#include "Glowmarsh/objects/ObjectHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "Glowmarsh/level/LevelBuilderRegistry.h"
#include "Glowmarsh/level/LevelLoadScreen.h"
#include "Glowmarsh/core/SessionHero.h"
#include "tools/levelmap/LevelText.h"
#include "torvStatic/View/Frustum.h"

namespace {

// Object tests look at objects, not at the objectives screen.
class SilentLoadScreen final : public LevelLoadScreen {
public:
    void SetUp(const EngineServices&) override {}
    void SetText(std::string_view, std::string_view) override {}
    bool HasProgress() const override { return false; }
    void SetProgressRange(float, float, float) override {}
    void StepAndRedraw(const EngineServices&) override {}
};

// Enough frames to fill the frame-rate controller's history.
constexpr int kWarmUpFrames = 130;

}  // namespace

ObjectHarness::ObjectHarness(int fps) : m_fps(fps > 0 ? fps : 60)
{
    // Message boxes print and never wait for a player.
    setenv("TORV_BOX_ANSWER", "no", 0);
    // The warm-up has to come before the game clock starts: the controller then knows the rate
    // while NowMs still reads about 0.
    for (int i = 0; i < kWarmUpFrames; ++i)
        AdvanceOneFrame();
    fake.gameClock.Start();
    m_level.SetLoadScreen(std::make_unique<SilentLoadScreen>());
    m_level.SetUpLoadScreen(fake.Services(), &manager);
}

ObjectHarness::~ObjectHarness()
{
    manager.RemoveAll(fake.Services());
}

bool ObjectHarness::LoadLevel(std::string_view levelText, const Vector3& offset)
{
    return LoadLevel(levelText, LevelBuilderRegistry::Standard(), offset);
}

bool ObjectHarness::LoadLevel(std::string_view levelText, const LevelBuilderRegistry& builders, const Vector3& offset)
{
    std::vector<uint8_t> bytes;
    std::string error;
    if (!LevelText::Compile(levelText, bytes, error)) {
        ADD_FAILURE() << "level text: " << error;
        return false;
    }
    m_level.SetBuilders(builders);
    m_level.ParseMap(bytes, fake.Services(), true, offset);
    // True says only that the text compiled; a test has to look up its objects to know that the
    // records were built.
    return true;
}

std::string ObjectHarness::LevelText(std::string_view headerFields, std::string_view records)
{
    std::string text = "level {\n    name = \"Test\"\n";
    text += headerFields;
    text += "\n}\n";
    text += records;
    return text;
}

// The manual clock moves in whole milliseconds; frame n ends at n x 1000 / fps rounded,
// so the frames of a rate like 60 alternate between 16 and 17 ms without drifting.
void ObjectHarness::AdvanceOneFrame()
{
    // Both ends are cut down from the running count, so a lost fraction is made up later: at 60
    // fps, counting from frame 0, frames end at 16, 33 and 50 ms and last 16, 17 and 17.
    const uint64_t before = m_frames * 1000 / static_cast<uint64_t>(m_fps);
    ++m_frames;
    const uint64_t after = m_frames * 1000 / static_cast<uint64_t>(m_fps);
    fake.TickFrame(static_cast<uint32_t>(after - before));
}

void ObjectHarness::ApplyInput()
{
    if (m_polling)
        fake.input.Poll();
    // A key let go is up at the next frame, as the device's next reading would have it.
    for (int action : m_applied)
        if (!m_held.contains(action))
            fake.input.SetKeyState(action, 0);
    // Pressed keys are remembered along with held ones, so the loop above can lift them at the
    // next frame.
    m_applied = m_held;
    m_applied.insert(m_pressed.begin(), m_pressed.end());
    for (int action : m_applied)
        fake.input.SetKeyState(action, 1);
    m_pressed.clear();
}

void ObjectHarness::Frame()
{
    AdvanceOneFrame();
    ApplyInput();
    if (GameObject* hero = manager.FindObject(GameObjectManager::kHeroName))
        if (SessionHero* session = hero->AsSessionHero())
            session->ReapplyJoystickBindings(fake.input);
    const Frustum& frustum = m_frustum ? *m_frustum : FakeServices::UnusedFrustum();
    manager.UpdateAll(fake.Services(), frustum);
    manager.UpdateAll(fake.Services(), frustum);
    manager.CollisionPass(fake.sounds);
    manager.ProcessMessages(fake.gameClock);
}

void ObjectHarness::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

void ObjectHarness::RunMs(uint32_t ms)
{
    // Only whole frames run, so the clock can pass the mark: at 60 fps, 20 ms take two frames, 33
    // or 34 ms.
    const double until = NowMs() + ms;
    while (NowMs() < until)
        Frame();
}

bool ObjectHarness::RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs)
{
    const double deadline = NowMs() + deadlineMs;
    // The condition is tested before the deadline, so one that already holds runs no frame, and
    // one met by the last frame still counts.
    while (!condition()) {
        if (NowMs() >= deadline)
            return false;
        Frame();
    }
    return true;
}

bool ObjectHarness::Post(int32_t id, std::string_view text, float delayMs)
{
    return manager.PostMessageAt(id, static_cast<float>(NowMs()) + delayMs, text);
}
