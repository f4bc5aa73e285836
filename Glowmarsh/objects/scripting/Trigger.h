#pragma once
#include <cstdint>
#include <string_view>

#include "Glowmarsh/core/PieceCore.h"
#include "Glowmarsh/core/TargetMessage.h"
#include "Glowmarsh/objects/scripting/TriggerVolume.h"
#include "torvStatic/Runtime/Stopwatch.h"

// How a trigger class's sphere decides that the hero is inside.
enum class SphereReach : uint8_t {
    RadiusAndMargin,  // nearer than the radius plus 0.14325
    Fixed,            // nearer than 2.64325, whatever the radius
    Radius,           // nearer than the radius
};

// What sets one trigger class apart from the others: one row each, in
// MessageTrigger.cpp, HelpMessageTrigger.cpp, SoundTrigger.cpp, Checkpoint.cpp and
// ActivationZone.cpp. The defaults are the plain box-or-sphere trigger (a checkpoint's),
// so a row names only where its class differs.
struct TriggerTraits {
    int32_t typeId = 0;
    int32_t onState = 0;        // B+0; the class's other codes follow it
    int32_t lastKind = 2;       // kinds 1 (box) to lastKind are accepted; 3 is the timer
    int32_t initialKind = 1;    // the box
    float timerPeriodMs = 0.0f;
    SphereReach sphere = SphereReach::Fixed;
    bool turnsBox = false;      // the heading and the quarter turns also turn a box
    bool hasTimerClock = false; // the timer kind's clock, paused with the trigger
    bool placedWithOffset = true;  // the loader adds its offset to the record's position

    constexpr int32_t DefaultState() const { return onState + 1; }   // B+1 and 10000; the constructor's
    constexpr int32_t ActiveState() const { return onState + 2; }    // the only state in which the volume acts
    constexpr int32_t DisabledState() const { return onState + 3; }  // the disable id's
};

// The invisible level objects that react to the hero walking into a box or a sphere,
// or to time: the trigger core the five trigger classes share. A trigger acts only in
// its class's active state; firing disarms it, and a repeating trigger re-arms once
// its re-arm delay has passed since it last fired. It may carry a scripted message,
// which it posts on itself for the manager's router to deliver.
//
// The volume is tested in Collide, once per frame in the collision pass; the timer
// kind and the class's upkeep run in Update. Render draws nothing but flips the
// parity (PieceCore), so that Update's logic runs once per frame.
//
// Messages follow the common scheme of the trigger's block from its base B, with
// B+25 enabling it (active state, armed) and B+26 disabling it. A trigger is addressed
// by name: a message of its block that names another object (a trigger's scripted
// message addressed to another trigger of its class) is handed to the manager instead
// of being taken as its own.
class Trigger : public PieceCore {
public:
    static constexpr int32_t kBox = 1;
    static constexpr int32_t kSphere = 2;
    static constexpr int32_t kTimer = 3;
    static constexpr float kStep = 2.5f;
    static constexpr int32_t kEnableOffset = 25;
    static constexpr int32_t kDisableOffset = 26;
    static constexpr float kSphereMargin = 0.14325f;
    static constexpr float kFixedReach = 2.64325f;
    static constexpr float kRearmDelayMs = 1000.0f;

    // True when the loader builds an object for a record of this kind.
    static bool Accepts(const TriggerTraits& traits, int32_t kind) { return kind >= kBox && kind <= traits.lastKind; }

    // The record's setters, in the loader's order.
    void SetKind(int32_t kind);  // a kind the class does not take is ignored
    // A box of a turning class turns with it (TriggerVolume::TurnCorners, by -degrees).
    void SetHeading(float degrees) override;
    void SetSizeX(float size) { m_volume.SetSizeX(size); }
    void SetSizeY(float size) { m_volume.SetSizeY(size); }
    void SetSizeZ(float size) { m_volume.SetSizeZ(size); }
    void SetRadius(float radius) { m_volume.SetRadius(radius); }
    void SetTimerPeriod(float ms) { m_timerPeriodMs = ms; }
    void SetRepeat(bool repeat) { m_repeat = repeat; }
    // Kept only while repeat is set, so the loader sets repeat first.
    void SetRearmDelay(float ms);
    void SetTargetName(std::string_view name) { m_message.SetTarget(name); }
    void SetMessageId(int32_t id) { m_message.SetId(id); }
    void SetMessageText(std::string_view text) { m_message.SetParameter(text); }

    int32_t Kind() const { return m_kind; }
    bool IsActive() const { return State() == m_traits.ActiveState(); }
    bool IsArmed() const { return m_armed; }
    bool Repeats() const { return m_repeat; }
    float RearmDelay() const { return m_rearmDelayMs; }
    float TimerPeriod() const { return m_timerPeriodMs; }
    const TriggerVolume& Volume() const { return m_volume; }
    const TargetMessage& Message() const { return m_message; }
    const TriggerTraits& Traits() const { return m_traits; }
    // True when the volume holds the point: the box placed at the trigger, or the
    // class's reach around it.
    bool Holds(const Vector3& point) const;

    bool Collide(Vector3& heroPosition, SoundManager& sounds) override;
    // A box of a turning class turns with the trigger.
    void TurnBackward() override;
    void TurnForward() override;

protected:
    explicit Trigger(const TriggerTraits& traits);

    // The class's reactions. In the active state, for the box and sphere kinds: each
    // collision pass finds the hero inside or outside.
    virtual void OnInside(SoundManager& /*sounds*/) {}
    virtual void OnOutside(SoundManager& /*sounds*/) {}
    // In the active state, for the timer kind: each unpaused update.
    virtual void OnTimer(const EngineServices& /*services*/) {}
    // Each unpaused update, in any state, after the move and the timer.
    virtual void OnUpkeep(const EngineServices& /*services*/) {}
    // Enable and disable; a class that takes further ids of its block handles them
    // first and hands the rest here, which forwards them to the manager.
    bool HandleClassMessage(const GameMessage& message) override;

    // Posts the scripted message on the trigger; nothing without a target.
    void PostScriptedMessage();
    // What every firing does after its own work: the re-arm clock restarts when the
    // trigger repeats, and the trigger is disarmed.
    void Disarm();

    Stopwatch m_timerClock;  // the timer kind's (and the help text's display) clock
    Stopwatch m_rearmClock;

private:
    void UpdatePiece(const EngineServices& services) override;
    void AfterHeroLookup(const EngineServices& services) override;
    void PauseClocks(bool paused) override;
    // A trigger draws nothing.
    bool InView(const Frustum&) const override { return false; }
    void Rearm();
    void TurnBox(float degrees);

    const TriggerTraits& m_traits;
    int32_t m_kind;
    bool m_armed = true;
    TriggerVolume m_volume;
    float m_timerPeriodMs;
    bool m_repeat = false;
    float m_rearmDelayMs = kRearmDelayMs;
    TargetMessage m_message;
};
