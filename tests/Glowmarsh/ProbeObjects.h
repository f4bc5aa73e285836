#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Glowmarsh/core/BlockMover.h"
#include "Glowmarsh/core/GameObject.h"
#include "Glowmarsh/core/HeroContact.h"
#include "Glowmarsh/core/MessageBlock.h"
#include "Glowmarsh/core/SessionHero.h"
#include "Glowmarsh/core/RenderParity.h"
#include "Glowmarsh/core/TargetMessage.h"
#include "torvStatic/Maths/Vector3.h"

// Calls on the probes in the order they happened, across objects: "Rock:Update", ...
using Journal = std::vector<std::string>;

// A small game object for game-core tests, shaped as every level class is: it handles
// its block by the common scheme (on and off as states 1 and 0, the flag, the moves
// and the move-to of a BlockMover), forwards foreign ids, keeps render parity, and
// records what it was called with.
class ProbeObject : public GameObject {
public:
    struct Handled {
        int32_t id;
        std::string text;
    };

    ProbeObject(std::string_view name, MessageBlock block, Journal* journal = nullptr);
    ~ProbeObject() override;

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    void DrawOnMap(Texman&, InputDevice&, CameraList&) override;
    void Update(const EngineServices& services) override;
    void Render(const EngineServices& services, const Frustum& frustum) override;
    void Unload(const EngineServices& services) override;
    bool HandleMessage(const GameMessage& message) override;
    void AddSeconds(int32_t seconds) override { addedSeconds += seconds; }

    // What Collide does to the hero position it is given, and what it answers.
    Vector3 push;
    bool supports = false;
    // While set, HandleMessage consumes nothing (every message stays queued).
    bool refuseAll = false;

    int state = 0;  // 1 after the on id, 0 after off or reset
    bool flag = false;
    int logicRuns = 0;    // Update calls with the parity set
    int updateCalls = 0;
    int renderCalls = 0;
    int collideCalls = 0;
    int mapDraws = 0;
    int32_t addedSeconds = 0;
    std::vector<Handled> handled;
    BlockMover mover;
    MessageBlock block;

protected:
    void Note(const char* what);

private:
    Journal* m_journal;  // borrowed from the test; may be null
    RenderParity m_parity;
};

// The hero as the collision pass and the game flow see it: records what it is told and
// answers with what the test sets.
class ProbeHero final : public ProbeObject, public HeroContact, public SessionHero {
public:
    struct Move {
        std::string kind;  // "walk" or "glide"
        Vector3 to;
        float ms;
    };

    explicit ProbeHero(Journal* journal = nullptr);

    HeroContact* AsHeroContact() override { return this; }
    void SetGravity(bool enabled) override { gravity = enabled; }
    void SetOnSurface(bool on) override { onSurface = on; }
    void SetMovementX(float x) override { movement.x = x; }
    void SetMovementY(float y) override { movement.y = y; }
    void SetMovementZ(float z) override { movement.z = z; }

    SessionHero* AsSessionHero() override { return this; }
    void SetPoints(int32_t value) override { points = value; }
    void SetBronzeThreshold(int32_t score) override { thresholds[0] = score; }
    void SetSilverThreshold(int32_t score) override { thresholds[1] = score; }
    void SetGoldThreshold(int32_t score) override { thresholds[2] = score; }
    void SetGreenThreshold(int32_t score) override { thresholds[3] = score; }
    void SetCreditsMode() override { creditsMode = true; }
    void SetWumpetsRequired(int32_t count) override { wumpetsRequired = count; }
    void ReapplyJoystickBindings(InputDevice&) override { ++joystickReapplied; }
    bool IsInCinematic() const override { return inCinematic; }
    int32_t GetElapsedMs() const override { return elapsedMs; }
    void SetMapShown(bool shown) override { mapShown = shown; }
    Vector3 GetPosition() const override { return Position(); }
    float GetHeading() const override { return Heading(); }
    void SetHeading(float degrees) override { GameObject::SetHeading(degrees); }
    void WalkTo(float x, float y, float z, float ms) override { moves.push_back({"walk", Vector3(x, y, z), ms}); }
    void GlideTo(float x, float y, float z, float ms) override { moves.push_back({"glide", Vector3(x, y, z), ms}); }
    void ResetToIdleAnimation() override { ++idleResets; }

    bool gravity = false;
    bool onSurface = false;
    Vector3 movement{-1.0f, -1.0f, -1.0f};

    int32_t points = -1;
    std::array<int32_t, 4> thresholds{-1, -1, -1, -1};  // bronze, silver, gold, green
    bool creditsMode = false;
    int32_t wumpetsRequired = -1;
    int joystickReapplied = 0;
    bool inCinematic = false;
    int32_t elapsedMs = 0;
    bool mapShown = false;
    std::vector<Move> moves;
    int idleResets = 0;
};

// A switch: using it fires its target message, due a moment later, as levers do.
class ProbeSwitch final : public ProbeObject {
public:
    static constexpr float kDelayMs = 500.0f;

    ProbeSwitch(std::string_view name, Journal* journal = nullptr);
    bool Pull(const Stopwatch& gameClock);

    TargetMessage target;
};
