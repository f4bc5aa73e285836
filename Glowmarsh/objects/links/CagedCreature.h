#pragma once
#include <cstdint>
#include <memory>

#include "torvStatic/Maths/Vector3.h"

class GameObject;
class SoundManager;

// A creature a prison holds, the Green Wumpet, as the prison sees it. It is no level
// object of the manager's: the prison loads, places, updates, draws, collides and
// unloads it as the object it is (Body), and drives it through the operations below.
class CagedCreature {
public:
    static constexpr int8_t kIdleMode = 1;
    static constexpr int8_t kAttentionMode = 6;

    virtual ~CagedCreature() = default;

    virtual GameObject& Body() = 0;
    virtual Vector3 GetPosition() const = 0;
    virtual void SetShadowLift(float height) = 0;
    virtual int8_t GetMode() const = 0;
    // kAttentionMode, or kIdleMode to go back to the idle loop unseen.
    virtual void SetMode(int8_t mode) = 0;
    // A turn eased over ms from the present heading.
    virtual void TurnTo(float heading, float ms) = 0;
    virtual void WalkTo(float x, float y, float z, float ms) = 0;
    virtual bool IsWalking() const = 0;
    virtual const Vector3& WalkTarget() const = 0;
    // Plays gesture index + 1 with its mouth track: 25 is the wave.
    virtual bool PlayGestureWithPhn(int8_t index) = 0;
    virtual void PlaySound(SoundManager& sounds) const = 0;
};

// A new Green Wumpet for a cage; the creatures define it (GreenWumpet.cpp).
std::unique_ptr<CagedCreature> MakeCagedCreature();
