#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The obstacles' demo models, textured from one atlas of bands ("CavernObstacles.png",
// two bands per material, lit then shaded; data/obstacles.cmake gives the colours):
// the fire path's three burner housings, the four hover pads (a plated deck with its
// jet pods), the hammer on its handle, the rock stomp's rock and winch (key-framed:
// the rock is hauled up, rests, and drops; the drum turns and the rope follows), and
// the spinning spikes with the post that carries them on a path tile, the rock-dodge
// slope's boulder, and the rock-stomp path's frame, warning marks and further rocks.
//
// Seen at heading 0 the walkway runs along z; a pad's hazard hangs from its origin.
namespace ObstacleShapes {

constexpr std::string_view kAtlas = "CavernObstacles.png";
constexpr int kBands = 16;

// The rock's bottom (its reference vertex) at a key frame, in its own axes: low at
// frame 1, hauled up to rest by frame 51, dropping from frame 71 to land at the last
// frame but two.
float RockBottomAt(int frame);

// A model by its file's name without the extension ("FObsST", "RockStompRock1", ...),
// or nothing for a name that is none of the obstacles'.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace ObstacleShapes
