#pragma once
#include <optional>
#include <string_view>

#include "Base/Content/PathContent.h"
#include "tools/mkc3d/C3dWriter.h"

// The breaking plank's demo models, in their own atlas of bands: the scenery round the
// gap (PathPlank_S_Base: the chasm's rock walls, rock lips at both ends and a tying
// post with its rope at each corner) and the plank itself (PathPlank_A_Plankbreak),
// key-framed. Seen at heading 0 the gap lies between z = +2 and z = -14.5 and the
// plank runs along the centre line from z = +4.5 to -17, 3.125 wide, its top just
// above the walkway at y = 0.
//
// The plank's frames: 1 whole; 2 to 5 it cracks in the middle, the two halves sagging
// apart to show their splintered ends; 6 to 12 the halves tip down about the lips;
// 13 to 20 they fall away into the chasm (the game fades them from frame 13 and
// drops the plank at frame 20).
namespace PlankShapes {

constexpr int kFrames = PathContent::kPlankFrames;  // frame 0 (never shown) and frames 1 to 20
constexpr std::string_view kAtlas = "CavernPlank.png";
// Bands from v = 0 up, lit then shaded: wood, splintered wood, rock, rope, iron.
constexpr int kBands = 10;

C3dFile Scenery();
C3dFile Plank();
// By the file's base name; nothing for another name.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace PlankShapes
