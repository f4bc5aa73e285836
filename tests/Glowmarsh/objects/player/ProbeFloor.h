#pragma once
#include "Glowmarsh/core/GameObject.h"

// A flat floor everywhere at `height`: while solid it holds up whatever reaches it or
// falls through it. Stands in for the path tiles in the hero's tests.
class ProbeFloor final : public GameObject {
public:
    ProbeFloor() { SetName("Floor"); }
    bool Collide(Vector3& hero, SoundManager&) override
    {
        if (!solid || hero.y > height + 0.05f)
            return false;
        hero.y = height;
        return true;
    }
    void Update(const EngineServices&) override {}
    float height = 0.0f;
    bool solid = true;
};
