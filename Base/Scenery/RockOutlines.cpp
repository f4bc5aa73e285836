/*
 * Dispatches on a rock's size, then leaves the choice by shape to that size's own lookup.
 */
#include "Base/Scenery/RockOutlines.h"

#include "Base/Scenery/LargeRockOutlines.h"
#include "Base/Scenery/SmallRockOutlines.h"

const RockOutline& RockOutlines::Of(const SceneryContent::Rock& rock)
{
    switch (rock.size) {
    case SceneryContent::RockSize::Small: return SmallRockOutlines::Of(rock.shape);
    case SceneryContent::RockSize::Large: return LargeRockOutlines::Of(rock.shape);
    }
    // A size value matching neither case is treated as large.
    return LargeRockOutlines::Of(rock.shape);
}
