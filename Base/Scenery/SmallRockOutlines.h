#pragma once
#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutline.h"

// The outlines of the eight small rock shapes, as rows of RockOutline, read once and
// kept for the program's life. Walls 0.625 thick with faces 2 and 2.625 from the rock's
// centre on a 6.25 tile, a hero of radius 1.28925 put back to 0.71075 or 3.91425; the
// curved walls bend about the tile corner (-3.125, 3.125). Where a heading deviates from
// the exact turn of the heading-0 outline, rows for the headings concerned say so.
namespace SmallRockOutlines {

const RockOutline& Of(SceneryContent::RockShape shape);

}  // namespace SmallRockOutlines
