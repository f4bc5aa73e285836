#include "tools/mkc3d/PropShapes.h"

#include "Base/Content/SceneryContent.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using PropShapes::kAtlas;
using PropShapes::kBands;

enum Material { Wood, Iron, Bark };

// The seat's top at 0.6 above the foot, the level the bench holds a landing hero at.
C3dFile Bench()
{
    Shape model(kAtlas, kBands);
    model.Box({-0.55f, 0.45f, -2.3f}, {0.55f, 0.6f, 2.3f}, Wood);
    for (const float z : {-1.9f, 1.6f}) {
        model.Box({-0.5f, 0.0f, z}, {-0.3f, 0.45f, z + 0.3f}, Bark);
        model.Box({0.3f, 0.0f, z}, {0.5f, 0.45f, z + 0.3f}, Bark);
    }
    return model.Take();
}

// A crate of boards: the body with a darker band round its middle and its lid.
C3dFile Box()
{
    Shape model(kAtlas, kBands);
    model.Box({-0.9f, 0.0f, -0.9f}, {0.9f, 1.7f, 0.9f}, Wood);
    model.Box({-0.95f, 0.75f, -0.95f}, {0.95f, 0.95f, 0.95f}, Bark);
    model.Box({-0.95f, 1.7f, -0.95f}, {0.95f, 1.8f, 0.95f}, Bark);
    return model.Take();
}

C3dFile Spike()
{
    Shape model(kAtlas, kBands);
    model.Box({-0.45f, 0.0f, -0.45f}, {0.45f, 0.2f, 0.45f}, Bark);
    model.Cone({0.0f, 0.2f, 0.0f}, 0.35f, 2.3f, 6, Iron);
    return model.Take();
}

// A bare trunk with three dead branches reaching out at different heights.
C3dFile Tree()
{
    Shape model(kAtlas, kBands);
    model.Cone({0.0f, 0.0f, 0.0f}, 0.45f, 4.8f, 7, Bark);
    model.Box({0.0f, 2.2f, -0.1f}, {1.5f, 2.4f, 0.1f}, Bark);
    model.Box({-1.2f, 3.0f, -0.1f}, {0.0f, 3.2f, 0.1f}, Bark);
    model.Box({-0.1f, 2.6f, 0.0f}, {0.1f, 2.8f, 1.3f}, Bark);
    return model.Take();
}

}  // namespace

std::optional<C3dFile> PropShapes::Named(std::string_view name)
{
    using SceneryContent::kProps;
    if (name == kProps[0].file)
        return Bench();
    if (name == kProps[1].file)
        return Box();
    if (name == kProps[2].file)
        return Spike();
    if (name == kProps[3].file)
        return Tree();
    return std::nullopt;
}
