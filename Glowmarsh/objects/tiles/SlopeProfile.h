#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <span>

// The floor of a sloping path tile as data: the height of the floor over the tile's
// position and the tilt of the hero at each place along the tile's fall line.
//
// A profile holds, per heading, the coordinate its zones are measured in (along, the
// hero's coordinate along the fall line less the tile's own, or its opposite) and its
// zones in order; the first zone holding the coordinate gives the floor offset and the
// tilt magnitude, each a straight line over the zone. The tilt's sign says which end
// is high: the hero leans back (negative) when the floor rises towards +along.

// base + rise x (c + shift) / run, where run is a fixed length or, for runs measured
// on the tile, the box's length along the fall line less `run`.
struct ProfileLine {
    float base = 0.0f;
    float rise = 0.0f;
    float shift = 0.0f;
    float run = 1.0f;
    bool runFromLength = false;

    constexpr float At(float c, float length) const
    {
        const float span = runFromLength ? length - run : run;
        return rise == 0.0f ? base : base + rise * (c + shift) / span;
    }
};

// One level value.
constexpr ProfileLine Steady(float value)
{
    return {value, 0.0f, 0.0f, 1.0f, false};
}
// From `from` at c0 to `to` at c1.
constexpr ProfileLine Ramp(float c0, float c1, float from, float to)
{
    return {from, to - from, -c0, c1 - c0, false};
}

struct ProfileZone {
    static constexpr float kEndless = std::numeric_limits<float>::infinity();

    float from = -kEndless;
    float to = kEndless;
    bool fromIncluded = false;
    bool toIncluded = true;
    ProfileLine offset;
    ProfileLine tilt;

    constexpr bool Holds(float c) const
    {
        return (fromIncluded ? c >= from : c > from) && (toIncluded ? c <= to : c < to);
    }
};

// A zone from c0 (excluded) to c1 (included) whose floor and tilt run from the first
// values to the second.
constexpr ProfileZone Knee(float c0, float c1, float offset0, float offset1, float tilt0, float tilt1)
{
    return {c0, c1, false, true, Ramp(c0, c1, offset0, offset1), Ramp(c0, c1, tilt0, tilt1)};
}

// The zones at some of the four headings.
struct HeadingProfile {
    static constexpr uint8_t k0 = 1, k90 = 2, k180 = 4, k270 = 8;

    uint8_t headings = 0;         // the headings it serves, k0 | k90 ...
    float direction = 1.0f;       // the zones' coordinate is along x direction
    bool highAtPlusAlong = true;  // the floor rises towards +along
    std::span<const ProfileZone> zones;
};

// The floor under the hero at one place.
struct FloorSample {
    float offset = 0.0f;      // above the tile's position
    float tilt = 0.0f;        // signed, degrees: the hero's pitch or roll
    bool highAtPlusAlong = true;
};

struct SlopeProfile {
    // The lean of a straight slope's run (2.5 up over 12.5), in degrees.
    static constexpr float kTilt = 11.53f;

    std::span<const HeadingProfile> headings;

    // The profile at a heading of exactly 0, 90, 180 or 270; null otherwise.
    const HeadingProfile* At(float heading) const;
    // The floor at `along` on a tile `length` long along its fall line; nothing at an
    // off-grid heading or where no zone holds.
    std::optional<FloorSample> Sample(float heading, float along, float length) const;
};
