#pragma once
#include <optional>
#include <string_view>

#include "tools/mkimage/CreatureImages.h"
#include "tools/mkimage/RgbaImage.h"

// The head-up display's pictures and the hero's icons. Shapes are drawn white (or in
// the colour given) with their shading baked in, on a clear background, smoothed at
// their edges; the game tints them where it wants another colour.

// The HUD's six digit strips: ten glyphs 0-9 across 512 x 64 pixels, each glyph
// between the left and right u (in 1024ths) of its display's table. The HUD shows a
// glyph 15 to 30 pixels high in an 800 x 600 window: a strip twice this size would take
// four times the memory (the HUD's pictures stay in memory as RGBA) for pixels the
// screen never shows. The countdowns over cages and bombs draw the score's strip.
constexpr int kDigitStripWidth = 512, kDigitStripHeight = 64;
enum class DigitStrip { PowerUpCount, Lives, Clock, BonusClock, BottomBar, Score };
// "pucount", "lives", "clock", "bonus", "bottombar" or "score".
std::optional<DigitStrip> DigitStripNamed(std::string_view name);
// The glyph's left and right edge of digit d in 1024ths of the strip.
float DigitLeft(DigitStrip strip, int digit);
float DigitRight(DigitStrip strip, int digit);
// Seven-segment glyphs in `colour` with a dark outline.
RgbaImage MakeDigitStrip(DigitStrip strip, Rgb colour);

// The pictures of one shape each, SIZE x SIZE:
//   heart      a red heart, lit from the top left
//   gauge      the health dial: an arc from green at the top round to red, 135 degrees clockwise
//   clockface  a clock's face with twelve marks and a rim
//   compass    the radar's ring with a north pointer and marks
//   lock help button nobutton bomb nobomb nojump   the hero's billboard icons
//   bolt       the run power-up;  cross  the health power-up;  wumpet  a Wumpet's face
//   times      the "x" between an icon and its count;  dot  a round dot
//   bar        a power-up timer bar, bright at the top
//   teeth      a row of teeth hanging from the gum (a life lost);  sparkle  a four-pointed star
//   medal      a medal of the colour given on a red and blue ribbon, a star on its face
// Refused (nothing) for another name.
std::optional<RgbaImage> MakeHudPicture(std::string_view shape, int size, Rgb colour);
