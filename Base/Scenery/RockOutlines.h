#pragma once
#include "Base/Content/SceneryContent.h"
#include "Base/Scenery/RockOutline.h"

// The outline of any rock of the family: its shape's, from its size's data set.
namespace RockOutlines {

const RockOutline& Of(const SceneryContent::Rock& rock);

}  // namespace RockOutlines
