/*
 * Builds the straight path tile, its end cap and side decorations, the gems and the beetle out of
 * boxes, cones and single faces. Named matches a base name to its builder and passes other names
 * to Decoration, which finds the style and leaves the placing to Sides and AddProp. Each builder
 * fills a Shape of its own and ends with Take, so no model depends on another having been built
 * first.
 */
#include "tools/mkc3d/PathShapes.h"

#include "tools/mkc3d/ShapeBuilder.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace {

using namespace PathShapes;

}  // namespace

// Props stand at y = 0, their feet sunk in the base's rock, whose top is at 0.15. The size ranges
// are tied to the walkway: a rock reaching 0.95 to each side, moved in to x = 4.8 by Sides, ends
// at 3.85, just outside the walkway's 3.75. Check that sum again before widening a range.
void PathShapes::AddProp(Shape& shape, Prop prop, float x, float z, Dice& dice, int index)
{
    // Mixed has to become a real prop before the switch, where its own case adds nothing.
    if (prop == Prop::Mixed)
        prop = index % 3 == 0 ? Prop::Rock : index % 3 == 1 ? Prop::Stalagmite : Prop::Spikes;
    switch (prop) {
    case Prop::Rock: {
        const float w = dice.Next(0.5f, 0.95f), h = dice.Next(0.6f, 1.8f), d = dice.Next(0.6f, 1.1f);
        shape.Box({x - w, 0.0f, z - d}, {x + w, h, z + d}, Rock);
        shape.Cone({x, h, z}, w * 0.9f, dice.Next(0.3f, 0.7f), 5, Rock, dice.Next(0, 1));
        break;
    }
    case Prop::Spikes:
        for (int k = 0; k < 3; ++k)
            shape.Cone({x + dice.Next(-0.6f, 0.6f), 0.0f, z + dice.Next(-0.7f, 0.7f)}, dice.Next(0.15f, 0.25f),
                       dice.Next(1.4f, 2.6f), 4, Spike, dice.Next(0, 1));
        break;
    case Prop::Stalagmite:
        shape.Cone({x, 0.0f, z}, dice.Next(0.6f, 0.9f), dice.Next(1.8f, 3.2f), 6, Stalagmite, dice.Next(0, 1));
        break;
    case Prop::Mixed:
        break;
    }
}

namespace {

// Props along both sides, outside the walkway: `first` along -z, `second` along +z.
C3dFile Sides(Prop first, Prop second, uint32_t seed)
{
    Shape shape(PathShapes::kAtlas, PathShapes::kBands);
    Dice dice(seed);
    // The count runs on over both sides, so a mixed run is not mirrored: x = -5 gets rock,
    // stalagmite, spikes, rock (0 to 3) and x = 5 gets stalagmite, spikes, rock, stalagmite (4 to
    // 7).
    int index = 0;
    for (const float side : {-5.0f, 5.0f})
        for (const float z : {-4.7f, -1.6f, 1.6f, 4.7f}) {
            AddProp(shape, z < 0 ? first : second, side + dice.Next(-0.2f, 0.2f), z, dice, index);
            ++index;
        }
    return shape.Take();
}

struct DecorationStyle {
    std::string_view prefix;
    Prop first, second;
};

// A row's position goes into the dice seed, so inserting or moving rows reshapes existing
// decorations. Each prefix includes the number's leading zero, which leaves a single digit to
// read.
constexpr DecorationStyle kStyles[] = {
    {"PathStraightMixedLR_0", Prop::Mixed, Prop::Mixed},
    {"PathStraightRockLR_0", Prop::Rock, Prop::Rock},
    {"PathStraightSpikesLR_0", Prop::Spikes, Prop::Spikes},
    {"PathStraightStalagmiteLR_0", Prop::Stalagmite, Prop::Stalagmite},
    {"PathRockToSpikes_0", Prop::Rock, Prop::Spikes},
    {"PathStalagmiteToRock_0", Prop::Stalagmite, Prop::Rock},
    {"PathStalagmiteToSpikes_0", Prop::Stalagmite, Prop::Spikes},
};

}  // namespace

C3dFile PathShapes::Base()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-3.75f, -1.0f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    for (const float side : {-1.0f, 1.0f}) {
        // The side test swaps the near and far x so that the first corner stays the lower one on
        // both sides.
        shape.Box({side > 0 ? 3.75f : -4.15f, -1.0f, -6.25f}, {side > 0 ? 4.15f : -3.75f, 0.08f, 6.25f}, Edge);
        shape.Box({side > 0 ? 4.15f : -6.25f, -1.2f, -6.25f}, {side > 0 ? 6.25f : -4.15f, 0.15f, 6.25f}, Rock);
    }
    return shape.Take();
}

C3dFile PathShapes::EndCap()
{
    Shape shape(kAtlas, kBands);
    shape.Box({-4.0f, 0.0f, -1.0f}, {4.0f, 0.9f, 0.0f}, CapStone);
    for (const float x : {-3.2f, -1.1f, 1.1f, 3.2f})
        shape.Cone({x, 0.9f, -0.5f}, 0.75f, 0.6f, 5, CapStone, x);
    return shape.Take();
}

C3dFile PathShapes::GemCube()
{
    Shape shape(kGemAtlas, kGemBands);
    // A cut stone: a cube with its top and bottom bevelled into four facets each.
    const float h = 0.2f, b = 0.12f;
    // The box stops at 0.12 in y, short of its 0.2 half-width; the facets close it from there to
    // points at 0.28.
    shape.Box({-h, -b, -h}, {h, b, h}, 0);
    const Vec top{0, h + 0.08f, 0}, bottom{0, -h - 0.08f, 0}, in{0, 0, 0};
    const Vec rim[4] = {{-h, b, -h}, {h, b, -h}, {h, b, h}, {-h, b, h}};
    for (int i = 0; i < 4; ++i) {
        const Vec a = rim[i], c = rim[(i + 1) % 4];
        shape.Triangle(a, c, top, 0, in);
        // Material 1 takes the gem atlas's second pair of bands, so the lower facets differ from
        // the upper ones.
        shape.Triangle({a.x, -b, a.z}, {c.x, -b, c.z}, bottom, 1, in);
    }
    return shape.Take();
}

C3dFile PathShapes::GemTriangle()
{
    Shape shape(kGemAtlas, kGemBands);
    // Two three-sided pyramids base to base.
    const Vec top{0, 0.3f, 0}, bottom{0, -0.3f, 0}, in{0, 0, 0};
    Vec ring[3];
    for (int i = 0; i < 3; ++i) {
        const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / 3.0f;
        // Corners lie at 0, 120 and 240 degrees; the second is at about (-0.14, 0, 0.24).
        ring[i] = {0.28f * std::cos(a), 0.0f, 0.28f * std::sin(a)};
    }
    for (int i = 0; i < 3; ++i) {
        shape.Triangle(ring[i], ring[(i + 1) % 3], top, 0, in);
        shape.Triangle(ring[i], ring[(i + 1) % 3], bottom, 0, in);
    }
    return shape.Take();
}

C3dFile PathShapes::Beetle()
{
    Shape shape(kAtlas, kBands);
    // The shell: a low box under a ridged roof, longer than wide, head towards +z.
    shape.Box({-0.22f, 0.05f, -0.3f}, {0.22f, 0.18f, 0.25f}, Shell);
    // A point inside the body, from which the roof's faces are turned away; the two slopes list
    // their corners in the same order although they mirror each other.
    const Vec in{0, 0.15f, 0};
    shape.Quad({-0.22f, 0.18f, -0.3f}, {-0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Quad({0.22f, 0.18f, -0.3f}, {0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Triangle({-0.22f, 0.18f, 0.25f}, {0.22f, 0.18f, 0.25f}, {0, 0.3f, 0.25f}, Shell, in);
    shape.Triangle({-0.22f, 0.18f, -0.3f}, {0.22f, 0.18f, -0.3f}, {0, 0.3f, -0.3f}, Shell, in);
    shape.Box({-0.12f, 0.06f, 0.25f}, {0.12f, 0.18f, 0.4f}, Legs);
    // Each leg starts 0.02 inside the shell's side and rises 0.03 above its underside, so no gap
    // shows at the joint.
    for (const float side : {-1.0f, 1.0f})
        for (const float z : {-0.18f, 0.0f, 0.18f})
            shape.Box({side > 0 ? 0.2f : -0.38f, 0.0f, z - 0.025f}, {side > 0 ? 0.38f : -0.2f, 0.08f, z + 0.025f}, Legs);
    return shape.Take();
}

std::optional<C3dFile> PathShapes::Decoration(std::string_view name)
{
    for (size_t style = 0; style < std::size(kStyles); ++style) {
        const DecorationStyle& s = kStyles[style];
        // The length test comes first, so an empty name never reaches back() below.
        if (name.size() != s.prefix.size() + 1 || name.substr(0, s.prefix.size()) != s.prefix)
            continue;
        const int number = name.back() - '0';
        const bool twoOnly = s.first != s.second;  // the transitions come in two variants
        // A last character that is no digit also falls outside the range. Returning at once is
        // enough, as no other row has the same prefix.
        if (number < 1 || number > (twoOnly ? 2 : 4))
            return std::nullopt;
        // Numbers stay below 10, so no two decorations share a seed: "PathStraightRockLR_03" is
        // row 1, number 3, seed 13.
        return Sides(s.first, s.second, static_cast<uint32_t>(style * 10 + static_cast<size_t>(number)));
    }
    return std::nullopt;
}

std::optional<C3dFile> PathShapes::Named(std::string_view name)
{
    if (name == "PathBase1")
        return Base();
    if (name == "PathEndCap")
        return EndCap();
    if (name == "Gems_Cube")
        return GemCube();
    if (name == "Gems_Triangle")
        return GemTriangle();
    if (name == "Beetle")
        return Beetle();
    return Decoration(name);
}
