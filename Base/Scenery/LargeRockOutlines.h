#pragma once
#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutline.h"

// The outlines of the eight large rock shapes, as rows of RockOutline, read once and
// kept for the program's life. Walls 0.625 thick with faces 5.125 and 5.75 from the
// rock's centre, a hero of radius 1.28925 put back 3.83575 or 7.03925 from it; where a
// heading deviates from the exact turn of the heading-0 outline, rows for the headings
// concerned say so.
namespace LargeRockOutlines {

const RockOutline& Of(SceneryContent::RockShape shape);

}  // namespace LargeRockOutlines
