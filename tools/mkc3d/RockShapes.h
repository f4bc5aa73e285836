#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The rock walls' demo models, one per shape (Base/Content/SceneryContent.h), textured
// from one atlas of bands ("CavernRocks.png", two bands per material, lit then shaded;
// data/scenery.cmake gives the colours). Each wall stands where its shape's outline
// pushes the hero back: on the large tile straight walls 0.625 thick with faces 5.125
// and 5.75 from the centre, the curved wall a quarter ring of faces 11.375 and 12.0
// about the tile corner (-6.25, 6.25); on the small tile faces 2 and 2.625, the ring
// 5.125 and 5.75 about (-3.125, 3.125); on both the quarter on the tile of the inner
// pieces' post of radius 1.125 on that corner. The walls are drawn full length, the
// way the shapes' first collision variants run them (the defaults of some shapes
// shorten them a little at the ends).
//
// Model x is the outline's u, model z its v, as the game turns both by the heading.
namespace RockShapes {

constexpr std::string_view kAtlas = "CavernRocks.png";
constexpr int kBands = 4;

// A model by its file's name without the extension, or nothing for another name.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace RockShapes
