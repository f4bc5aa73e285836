#include "Glowmarsh/objects/obstacles/RockDodgeFloor.h"

#include <span>

#include "Glowmarsh/objects/tiles/SlopeProfile.h"

namespace {

constexpr float kTilt = SlopeProfile::kTilt;
// The long runs of the first and last sloped pieces: 2.39 up over 11.17.
constexpr float kRunRise = 0.21396396f;

struct DodgeZone {
    ProfileZone zone;
    bool tilts = true;
    bool raiseOnly = false;
};

// The bottom piece and the first sloped piece, in s.
constexpr DodgeZone kFoot[] = {
    {{-6.25f, -1.5f, true, true, Steady(0.0f), Steady(0.0f)}, false, true},
    {{1.5f, 6.25f, true, true, Steady(0.0f), Steady(0.0f)}, false, true},
    {Knee(6.25f, 7.9f, 0.0f, 0.15f, 0.0f, kTilt)},
    {{7.9f, 18.75f, false, true, {1.15f, kRunRise, -12.5f, 1.0f}, Steady(kTilt)}},
};
// The middle pieces between the two: a straight rise of 2.5 a piece, the lean left as
// it was.
constexpr ProfileLine kMiddle{-1.25f, 0.2f, 0.0f, 1.0f};
// The last sloped piece and the flat top, in s' (s less 12.5(n-1)), over 2.5(n-2).
constexpr DodgeZone kTop[] = {
    {{-6.25f, 4.6f, true, false, {1.35f, kRunRise, 0.0f, 1.0f}, Steady(kTilt)}},
    {{4.6f, 6.25f, true, false, {1.35f, 0.0909091f, 6.25f, 1.0f}, Ramp(4.6f, 6.25f, kTilt, 0.0f)}},
    {{6.25f, 7.1f, true, false, Steady(2.5f), Steady(0.0f)}},
};

std::optional<DodgeFloor> Sample(std::span<const DodgeZone> zones, float c, float base)
{
    for (const DodgeZone& z : zones) {
        if (!z.zone.Holds(c))
            continue;
        DodgeFloor floor{base + z.zone.offset.At(c, 0.0f), std::nullopt, z.raiseOnly};
        if (z.tilts)
            floor.tilt = z.zone.tilt.At(c, 0.0f);
        return floor;
    }
    return std::nullopt;
}

}  // namespace

float RockDodgeFloor::TopEnd(int32_t pieces)
{
    return kPieceLength * static_cast<float>(pieces - 1) + kHalfPiece + kTopRunOn;
}

std::optional<DodgeFloor> RockDodgeFloor::At(float s, int32_t pieces)
{
    if (std::optional<DodgeFloor> foot = Sample(kFoot, s, 0.0f))
        return foot;
    const float top = kPieceLength * static_cast<float>(pieces - 1);
    if (s > 18.75f && s < top - kHalfPiece)
        return DodgeFloor{kMiddle.At(s, 0.0f), std::nullopt, false};
    return Sample(kTop, s - top, kPieceRise * static_cast<float>(pieces - 2));
}
