#pragma once
#include <string_view>

#include "Glowmarsh/core/GameObject.h"
#include "torvStatic/Maths/Vector3.h"

class SoundManager;
struct EngineServices;

// Ground at height 0 everywhere, for a scene with no road under the hero: it holds the
// hero up once the feet come within 0.05 of it, as a path tile would.
class FlatFloor final : public GameObject {
public:
    explicit FlatFloor(std::string_view name) { SetName(name); }

    bool Collide(Vector3& hero, SoundManager&) override
    {
        if (hero.y > 0.05f)
            return false;
        hero.y = 0.0f;
        return true;
    }
    void Update(const EngineServices&) override {}
};
