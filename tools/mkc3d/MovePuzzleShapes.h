#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The move puzzle's demo models on the mini-games' atlas: the path with the picture's
// frame, the container at its foot whose lid slides open over key frames 1 to 22, and
// the 30 pieces, each authored at its home cell with its part of the picture on its
// front (faces 8 and 9): lying in the container at key frame 1, flying out to lie flat
// above the path by frame 29 and standing up into the frame by frame 60. The names are
// those of Base/Content/MiniGameContent.h.
namespace MovePuzzleShapes {

std::optional<C3dFile> Named(std::string_view name);

}  // namespace MovePuzzleShapes
