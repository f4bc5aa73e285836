#include "tools/mkc3d/SlopeShapes.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>

#include "Base/Content/PathContent.h"
#include "tools/mkc3d/PathShapes.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using PathShapes::Prop;

// A point of a floor's line along z: its height there.
struct FloorPoint {
    float z, y;
};

// The floors as the game's profiles shape them, at heading 0.
constexpr FloorPoint kDeclineFloor[] = {{-6.25f, 0.0f},  {-3.95f, 0.0f}, {-2.8f, 0.13f}, {-1.9f, 0.38f},
                                        {2.13f, 2.18f},  {3.0f, 2.43f},  {3.95f, 2.5f},  {6.25f, 2.5f}};
constexpr FloorPoint kSlopeFloor[] = {{-6.25f, 2.5f}, {6.25f, 0.0f}};
constexpr FloorPoint kSlopeEndFloor[] = {{-6.25f, 2.486f}, {-4.6f, 2.336f}, {6.25f, 0.0043f}};
constexpr FloorPoint kSlopeStartFloor[] = {{-6.25f, 2.4957f}, {4.6f, 0.15f}, {6.25f, 0.0f}};

struct SlopeKind {
    const PathContent::SlopeModels& models;  // the files it makes
    std::span<const FloorPoint> floor;
    uint32_t seed;
};

const SlopeKind kKinds[] = {
    {PathContent::kDecline, kDeclineFloor, 300},
    {PathContent::kSlope, kSlopeFloor, 310},
    {PathContent::kSlopeEnd, kSlopeEndFloor, 320},
    {PathContent::kSlopeStart, kSlopeStartFloor, 330},
};

// The six decorations: which props stand along -z and along +z.
struct Sides {
    Prop first, second;
};
constexpr Sides kDecorations[] = {{Prop::Rock, Prop::Rock},           {Prop::Spikes, Prop::Spikes},
                                  {Prop::Stalagmite, Prop::Stalagmite}, {Prop::Mixed, Prop::Mixed},
                                  {Prop::Rock, Prop::Spikes},         {Prop::Stalagmite, Prop::Rock}};
static_assert(std::size(kDecorations) == PathContent::SlopeModels{}.decorations.size(), "a pair of sides per variant");

float FloorAt(std::span<const FloorPoint> floor, float z)
{
    for (size_t i = 1; i < floor.size(); ++i)
        if (z <= floor[i].z) {
            const FloorPoint& a = floor[i - 1];
            const FloorPoint& b = floor[i];
            return a.y + (b.y - a.y) * (z - a.z) / (b.z - a.z);
        }
    return floor.back().y;
}

// A strip from x0 to x1 that follows the floor: its top `top` over the floor, its
// bottom `bottom` under it, closed at both ends.
void Ribbon(Shape& shape, std::span<const FloorPoint> floor, float x0, float x1, float top, float bottom,
            int material)
{
    for (size_t i = 1; i < floor.size(); ++i) {
        const FloorPoint& a = floor[i - 1];
        const FloorPoint& b = floor[i];
        const Vec in{(x0 + x1) / 2, (a.y + b.y) / 2 + (top + bottom) / 2, (a.z + b.z) / 2};
        const Vec a0{x0, a.y + top, a.z}, a1{x1, a.y + top, a.z}, b0{x0, b.y + top, b.z}, b1{x1, b.y + top, b.z};
        const Vec c0{x0, a.y + bottom, a.z}, c1{x1, a.y + bottom, a.z}, d0{x0, b.y + bottom, b.z},
            d1{x1, b.y + bottom, b.z};
        shape.Quad(a0, a1, b1, b0, material, in);
        shape.Quad(c0, c1, d1, d0, material, in);
        shape.Quad(a0, b0, d0, c0, material, in);
        shape.Quad(a1, b1, d1, c1, material, in);
        if (i == 1)
            shape.Quad(a0, a1, c1, c0, material, in);
        if (i + 1 == floor.size())
            shape.Quad(b0, b1, d1, d0, material, in);
    }
}

C3dFile Base(std::span<const FloorPoint> floor)
{
    Shape shape(PathShapes::kAtlas, PathShapes::kBands);
    Ribbon(shape, floor, -3.75f, 3.75f, 0.0f, -1.0f, PathShapes::Walkway);
    Ribbon(shape, floor, 3.75f, 4.15f, 0.08f, -1.0f, PathShapes::Edge);
    Ribbon(shape, floor, -4.15f, -3.75f, 0.08f, -1.0f, PathShapes::Edge);
    Ribbon(shape, floor, 4.15f, 6.25f, 0.15f, -1.2f, PathShapes::Rock);
    Ribbon(shape, floor, -6.25f, -4.15f, 0.15f, -1.2f, PathShapes::Rock);
    // Ribs across the sloping stretch, where the floor is not level.
    for (float z = -5.5f; z <= 5.5f; z += 1.25f) {
        const float y0 = FloorAt(floor, z - 0.2f), y1 = FloorAt(floor, z + 0.2f);
        if (y0 == y1)
            continue;
        const FloorPoint rib[] = {{z - 0.2f, y0}, {z + 0.2f, y1}};
        Ribbon(shape, rib, -3.6f, 3.6f, 0.05f, -0.05f, PathShapes::Edge);
    }
    return shape.Take();
}

// Props along both borders, standing on the border's top.
C3dFile Decoration(std::span<const FloorPoint> floor, const Sides& sides, uint32_t seed)
{
    Shape shape(PathShapes::kAtlas, PathShapes::kBands);
    Dice dice(seed);
    int index = 0;
    for (const float side : {-5.0f, 5.0f})
        for (const float z : {-4.7f, -1.6f, 1.6f, 4.7f}) {
            // Set on the lower side of its footprint, so that it sinks into the border
            // uphill rather than hanging over it downhill.
            const float ground = std::min(FloorAt(floor, z - 1.0f), FloorAt(floor, z + 1.0f));
            shape.SetOffset({0.0f, ground + 0.15f, 0.0f});
            PathShapes::AddProp(shape, z < 0 ? sides.first : sides.second, side + dice.Next(-0.2f, 0.2f), z, dice,
                                index);
            ++index;
        }
    return shape.Take();
}

}  // namespace

std::optional<C3dFile> SlopeShapes::Named(std::string_view name)
{
    for (const SlopeKind& kind : kKinds) {
        if (name == kind.models.base.file)
            return Base(kind.floor);
        for (size_t i = 0; i < kind.models.decorations.size(); ++i)
            if (name == kind.models.decorations[i].file)
                return Decoration(kind.floor, kDecorations[i], kind.seed + static_cast<uint32_t>(i + 1));
    }
    return std::nullopt;
}
