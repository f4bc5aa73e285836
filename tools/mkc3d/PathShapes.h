#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

class Dice;
class Shape;

// The cavern paths' demo models (version 256, textured from one atlas of bands): the
// straight tile's base, its 22 side decorations, the end cap, the two faceted gems and
// the beetle. Levels draw unlit, so every face takes the lit or the shaded band of its
// material by which way it faces.
//
// The game reads the base's extents: x and z from -6.25 to 6.25 (a 12.5 tile), the
// walkway's top at y = 0 and 7.5 wide. The end cap stands at its own z = 0 (the tile's
// edge) and reaches back into the tile; the beetle faces +z.
namespace PathShapes {

// The atlas the path models name, and the gems' own (white facets that the game tints).
constexpr std::string_view kAtlas = "CavernPath.png";
constexpr std::string_view kGemAtlas = "CavernGems.png";
// Bands of the path atlas from v = 0 up, two per material (lit, then shaded): rock,
// walkway, walkway edge, spike, stalagmite, beetle shell, beetle legs, cap stone. The
// gem atlas has four greys from white down. data/paths.cmake gives their colours.
constexpr int kBands = 16;
constexpr int kGemBands = 4;
// The materials in the path atlas's band order.
enum Material { Rock, Walkway, Edge, Spike, Stalagmite, Shell, Legs, CapStone };
// The props the decorations are made of; a mixed run takes rock, stalagmite and spikes
// in turn by `index`.
enum class Prop { Rock, Spikes, Stalagmite, Mixed };
void AddProp(Shape& shape, Prop prop, float x, float z, Dice& dice, int index);

C3dFile Base();
C3dFile EndCap();
C3dFile GemCube();
C3dFile GemTriangle();
C3dFile Beetle();
// A decoration by its model name ("PathStraightRockLR_03"...); nothing for a name that
// is not one of the 22.
std::optional<C3dFile> Decoration(std::string_view name);
// Any of the above by its file's base name ("PathBase1", "PathEndCap", "Gems_Cube",
// "Gems_Triangle", "Beetle" or a decoration's name).
std::optional<C3dFile> Named(std::string_view name);

}  // namespace PathShapes
