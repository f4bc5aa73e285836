#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The demo models of the open cave areas, textured from their own atlas of bands: a
// sandy cave floor with darker patches, grey-blue rock walls, pale stalagmites and
// teal glow crystals. Every floor piece lies in the 12.5 square from -6.25 to 6.25 in x
// and z about its position with its floor's top at y = 0, seen at heading 0: the main
// floor fills it; the entry is a funnel 3.8 half wide at +z widening to 5.94 at -z
// between rock walls; the edging is a rock wall along -x alone (it stands on a main
// floor); the curve's floor is the quarter disc of radius 12.5 about (-6.25, 6.25)
// with rock beyond; the widen's rock is the quarter disc about (6.25, 6.25) with floor
// beyond; the cap is a mound of rock.
namespace OpenAreaShapes {

constexpr std::string_view kAtlas = "CavernOpenArea.png";
// Bands from v = 0 up, lit then shaded: floor, floor patch, wall rock, stalagmite,
// crystal. data/openarea.cmake gives their colours.
constexpr int kBands = 10;
enum Material { Floor, Patch, Wall, Stalagmite, Crystal };

// By the file's base name ("OAP_Main_07", "OAP_Curve_Base_02", ...); nothing for a
// name that is none of them.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace OpenAreaShapes
