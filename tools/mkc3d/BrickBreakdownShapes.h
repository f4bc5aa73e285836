#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The brick breakdown's demo models on the mini-games' atlas: the broken path entry, the
// drawbridge's frame and the drawbridge that swings up over key frames 1 to 40, the
// machine (posts, rails and the board's plate), the big and the small trolley, the
// holder and the held brick with their moves by key frame, and the brick, whose top face
// (faces 8 and 9) shows a kind's picture laid for rotation 0. The names are those of
// Base/Content/MiniGameContent.h.
namespace BrickBreakdownShapes {

std::optional<C3dFile> Named(std::string_view name);

}  // namespace BrickBreakdownShapes
