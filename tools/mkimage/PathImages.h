#pragma once
#include <optional>
#include <span>
#include <string_view>

#include "tools/mkimage/CreatureImages.h"
#include "tools/mkimage/RgbaImage.h"

// The cavern paths' pictures. Rows are as the picture is viewed; the game shows the
// top row at v = 1.

// 64 wide, 8 rows per band: band 0 at the bottom (v = 0) up to the last at the top,
// each its colour with a little grain so that large faces do not look flat.
RgbaImage MakeBands(std::span<const Rgb> colours);
// 64 x 64, frame k (1..16) of a beetle's burst: a hot white-yellow core that swells
// and cools to red embers, on black (the game adds it to the picture behind).
RgbaImage MakeBlastFrame(int frame, int frames);
// size x size: a soft black shadow in the outline of a gem seen from above, a
// triangle or a square.
enum class GemOutline { Triangle, Square };
std::optional<GemOutline> GemOutlineNamed(std::string_view name);  // "triangle", "square"
RgbaImage MakeGemShadow(GemOutline outline, int size);
