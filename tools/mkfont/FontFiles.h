#pragma once
#include "tools/mkfont/GlyphSheet.h"

#include <string>

// Writes a rendered sheet as the game's font: `base`.ftp, the 1888-byte metrics
// (sheet width and height, then code, x, y, w, h of the characters 33 to 126, all
// little-endian int32), and `base`.png, the sheet as 8-bit RGBA.
bool WriteFontFiles(const GlyphSheet& sheet, const std::string& base, std::string& error);
