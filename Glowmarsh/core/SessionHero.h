#pragma once
#include <cstdint>

#include "torvStatic/Maths/Vector3.h"

class InputDevice;

// What the game flow asks of the hero during a session: the mission's points and
// medal thresholds, its play clock (which drives the start hold and the credits and
// medal timelines), the map and its controls, and the scripted moves of the credits.
// The hero object hands itself out through GameObject::AsSessionHero; its controls
// are switched through GameObject::SetInputEnabled like any object's input.
class SessionHero {
public:
    // Stored for the level win; the hero only keeps them.
    virtual void SetPoints(int32_t points) = 0;
    virtual void SetBronzeThreshold(int32_t score) = 0;
    virtual void SetSilverThreshold(int32_t score) = 0;
    virtual void SetGoldThreshold(int32_t score) = 0;
    virtual void SetGreenThreshold(int32_t score) = 0;
    // The level file's count of Wumpets to free, told once the whole file is read.
    virtual void SetWumpetsRequired(int32_t count) = 0;
    // The credits and the medal screen play the hero as an actor, not as the player.
    virtual void SetCreditsMode() = 0;

    // Follows a joystick the player plugged in or out since the last frame.
    virtual void ReapplyJoystickBindings(InputDevice& input) = 0;
    virtual bool IsInCinematic() const = 0;
    // Play time of the level, truncated to whole milliseconds.
    virtual int32_t GetElapsedMs() const = 0;
    // The hero's own record of whether its map is open; the flow closes it on the
    // win screen and during the start hold.
    virtual void SetMapShown(bool shown) = 0;

    virtual Vector3 GetPosition() const = 0;
    virtual float GetHeading() const = 0;  // degrees
    virtual void SetHeading(float degrees) = 0;
    virtual void WalkTo(float x, float y, float z, float ms) = 0;
    virtual void GlideTo(float x, float y, float z, float ms) = 0;
    virtual void ResetToIdleAnimation() = 0;

protected:
    ~SessionHero() = default;
};
