#pragma once
// The rock outlines' tests' frame: heroes written in a rock's own frame (u, v and the
// height above its base) and turned into the world by the heading, as the game draws
// the rock, apart from the outline's own turning.
#include <cmath>

#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutline.h"

namespace RockFrame {

struct Local {
    float u, v, y;
};

// cos and sin of a heading, exact at the quarters.
inline void Turn(float heading, double& c, double& s)
{
    const double t = heading * 3.14159265358979323846 / 180.0;
    c = std::cos(t), s = std::sin(t);
    if (std::fabs(c - std::round(c)) < 1e-9 && std::fabs(s - std::round(s)) < 1e-9)
        c = std::round(c), s = std::round(s);
}

// The world point of a local offset from a rock at `rock` turned by the heading whose
// cos and sin are c and s.
inline RockPoint World(const RockPoint& rock, double c, double s, const Local& p)
{
    return {static_cast<float>(rock.x + p.u * c + p.v * s), rock.y + p.y,
            static_cast<float>(rock.z - p.u * s + p.v * c)};
}

// The local offset of the world point w, the other way.
inline Local ToLocal(const RockPoint& rock, double c, double s, const RockPoint& w)
{
    const double dx = double(w.x) - rock.x, dz = double(w.z) - rock.z;
    return {static_cast<float>(dx * c - dz * s), static_cast<float>(dx * s + dz * c), w.y - rock.y};
}

// The collision box of a rock of that size: its tile, 5 high.
inline RockOutline::Box BoxOf(SceneryContent::RockSize size)
{
    const float half = SceneryContent::HalfTile(size);
    return {{-half, 0.0f, -half}, {half, 5.0f, half}};
}

// Where `outline` puts a hero at local `in` of a rock at `rock`, in the rock's frame.
inline Local Pushed(const RockOutline& outline, SceneryContent::RockSize size, int32_t variant, float heading,
                    const Local& in, const RockPoint& rock)
{
    double c = 0, s = 0;
    Turn(heading, c, s);  // once for both ways: the grids call this some million times
    RockPoint hero = World(rock, c, s, in);
    outline.Apply(rock, heading, variant, BoxOf(size), hero);
    return ToLocal(rock, c, s, hero);
}

}  // namespace RockFrame
