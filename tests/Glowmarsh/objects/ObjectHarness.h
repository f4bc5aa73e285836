#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "Glowmarsh/FakeServices.h"
#include "Glowmarsh/core/GameObjectManager.h"
#include "Glowmarsh/level/Level.h"
#include "support/ManualClock.h"
#include "torvStatic/Maths/Vector3.h"

class LevelBuilderRegistry;

// A level for object tests, run the way the game flow runs a level frame: the fake
// engine services on a manual clock at a fixed frame rate, a real manager (and so the
// real router), the game's own builders for level texts compiled by levelmap, and
// scripted input on the real input device.
//
// Every object class's tests start from here: build the objects that matter (from a
// level text or by hand), hold keys, run frames or milliseconds, post messages, and
// look at the objects. Nothing in it knows a particular class.
class ObjectHarness {
public:
    // `fps` frames per second of game time, above 0. The frame-rate controller has
    // measured that rate before the game clock starts, so GetFPS() reads it from the
    // first frame on.
    explicit ObjectHarness(int fps = 60);
    ~ObjectHarness();
    ObjectHarness(const ObjectHarness&) = delete;
    ObjectHarness& operator=(const ObjectHarness&) = delete;

    // Compiles the level text with levelmap and builds its records into the manager
    // with `builders` (the game's own by default), as the Level does for a level file
    // with its texts shown. False, with the compiler's message, when the text does not
    // compile.
    bool LoadLevel(std::string_view levelText, const Vector3& offset = {});
    bool LoadLevel(std::string_view levelText, const LevelBuilderRegistry& builders, const Vector3& offset = {});
    // A level text of a header (the given fields inside `level { }`) and records.
    static std::string LevelText(std::string_view headerFields, std::string_view records);

    // Adds an object built in the test, as the level loader does: manager set, then
    // listed under the type id. Returns the object, which the manager now owns.
    template <typename T>
    T* Add(std::unique_ptr<T> object, int32_t typeId)
    {
        T* raw = object.get();
        raw->SetManager(&manager);
        std::unique_ptr<GameObject> owned = std::move(object);
        return manager.AddObject(raw->GetName(), owned, typeId) > 0 ? raw : nullptr;
    }
    // The listed object of that name (case ignored), cast to the class the test expects.
    template <typename T = GameObject>
    T* Find(std::string_view name) const
    {
        return dynamic_cast<T*>(manager.FindObject(name));
    }

    // Scripted input. A held action is set again before every frame, after the device
    // polled (when it polls), so objects that clear an action see it again next frame
    // as long as the key is held. A pressed action is set for the next frame only; a
    // released or pressed key is up again at the frame after.
    void Hold(int action) { m_held.insert(action); }
    void Release(int action) { m_held.erase(action); }
    void ReleaseAll() { m_held.clear(); }
    void Press(int action) { m_pressed.insert(action); }
    // Has the input device read the keyboard, mouse and controllers at every frame,
    // as the shell does (for tests with a virtual controller).
    void SetPolling(bool polling) { m_polling = polling; }

    // One level frame, in the game flow's order: the clock and the frame-rate
    // controller move on by one frame, input, the hero's joystick reading, both object
    // passes, the collision pass, then the manager's router.
    void Frame();
    void Frames(int count);
    // Frames until at least `ms` of game time has passed.
    void RunMs(uint32_t ms);
    // Frames until the condition holds; false when `deadlineMs` of game time passed
    // first.
    bool RunUntil(const std::function<bool()>& condition, uint32_t deadlineMs);
    // Posts a message to the manager's queue, due `delayMs` from now on the game clock,
    // as a trigger or a script does; the router delivers it at the end of a frame.
    bool Post(int32_t id, std::string_view text, float delayMs = 0.0f);

    // The view the object passes test against; null (the default) sees everything.
    void SetFrustum(const Frustum* frustum) { m_frustum = frustum; }

    double NowMs() const { return fake.gameClock.ElapsedMs(); }
    int Fps() const { return m_fps; }
    const EngineServices& Services() const { return fake.Services(); }
    const Level& GetLevel() const { return m_level; }

    FakeServices fake;
    GameObjectManager manager;

private:
    // Stopwatches objects build without a clock read the harness's clock too.
    ScopedTimerClock m_timerClock{fake.clock};
    void AdvanceOneFrame();
    void ApplyInput();

    int m_fps;
    uint64_t m_frames = 0;          // frames run since the clock started
    uint32_t m_clockStartMs = 0;    // manual-clock reading at frame 0
    Level m_level;
    std::set<int> m_held;
    std::set<int> m_pressed;
    std::set<int> m_applied;  // set by the harness at the last frame
    bool m_polling = false;
    const Frustum* m_frustum = nullptr;  // borrowed from the test
};
