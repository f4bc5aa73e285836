/*
 * Turns a heading into its uphill unit vector by exact comparison, so 360 or 89.9 gives no axis.
 */
#include "Glowmarsh/objects/obstacles/SlopeAxis.h"

std::optional<SlopeAxis> SlopeAxis::Of(float heading)
{
    if (heading == 0.0f)
        return SlopeAxis{0.0f, -1.0f};
    if (heading == 90.0f)
        return SlopeAxis{-1.0f, 0.0f};
    if (heading == 180.0f)
        return SlopeAxis{0.0f, 1.0f};
    if (heading == 270.0f)
        return SlopeAxis{1.0f, 0.0f};
    return std::nullopt;
}
