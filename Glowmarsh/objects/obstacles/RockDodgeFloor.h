#pragma once
#include <cstdint>
#include <optional>

// The floor of the rock-dodge slope's walkway along its slope axis: s is a point's
// distance from the bottom piece's centre, counted positive uphill, for a slope of
// `pieces` pieces 12.5 long. The bottom piece is flat and broken across its middle;
// each further piece rises 2.5; the walkway levels out at its top edge and runs on flat
// for 0.85. The zones are the slope tiles' own (their knee at the foot, their lean),
// laid end to end.
struct DodgeFloor {
    float offset = 0.0f;         // above the slope's position
    std::optional<float> tilt;   // the lean given to the hero here; none keeps the last
    bool raiseOnly = false;      // a flat of the bottom piece: the hero is only pushed up
};

namespace RockDodgeFloor {
constexpr float kPieceLength = 12.5f;
constexpr float kPieceRise = 2.5f;
constexpr float kHalfPiece = 6.25f;
constexpr float kBreakHalfWidth = 1.5f;
constexpr float kTopRunOn = 0.85f;  // flat beyond the top edge

// Where the walkway's collision ends uphill: 12.5(n-1) + 7.1.
float TopEnd(int32_t pieces);
// The floor at s; nothing in the break or off the walkway's length.
std::optional<DodgeFloor> At(float s, int32_t pieces);
}  // namespace RockDodgeFloor
