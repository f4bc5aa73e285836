#pragma once
#include <string_view>

#include "torvStatic/Maths/Vector3.h"

class LevelHero;

// A hero walking up to a mounted crossbow: kept out of its push radius and offered the
// prompt to use it. Within the prompt radius, while nobody mans the crossbow, the
// prompt shows and the hero counts as near; between one and two prompt radii it is
// taken back and he no longer does; farther away nothing changes, so another object's
// message is left alone. The bat attack and the cavern crossbow each stand one.
class CrossbowApproach final {
public:
    struct Reach {
        float pushRadius = 0.0f;
        float promptRadius = 0.0f;
        std::string_view prompt;
    };

    explicit CrossbowApproach(const Reach& reach) : m_reach(reach) {}

    // Collide's step for a crossbow at `at`. Exactly on the crossbow there is no way out
    // to push along, so the hero stays put. Without a hero only Near follows.
    void Collide(const Vector3& at, bool manned, Vector3& hero, LevelHero* levelHero);
    bool Near() const { return m_near; }
    // Taking the crossbow over ends the approach until the hero walks up again.
    void Forget() { m_near = false; }

private:
    Reach m_reach;
    bool m_near = false;
};
