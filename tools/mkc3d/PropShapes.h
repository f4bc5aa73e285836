#pragma once
#include <optional>
#include <string_view>

#include "tools/mkc3d/C3dWriter.h"

// The cavern props' demo models (Base/Content/SceneryContent.h), textured from one
// atlas of bands ("CavernProps.png", two bands per material, lit then shaded;
// data/scenery.cmake gives the colours): a wooden bench whose seat lies 0.6 above its
// foot along z, a wooden crate, an iron spike and a dead tree with bare branches. Each
// stands on y = 0, the foot of the zone its prop keeps the hero out of.
namespace PropShapes {

constexpr std::string_view kAtlas = "CavernProps.png";
constexpr int kBands = 6;

// A model by its file's name without the extension, or nothing for another name.
std::optional<C3dFile> Named(std::string_view name);

}  // namespace PropShapes
