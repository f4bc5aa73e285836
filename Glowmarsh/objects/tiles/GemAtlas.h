#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "torvStatic/Textures/TexturePixels.h"

// The pictures a tile's gems and their shadows draw with, side by side in one texture,
// so that every tile draws its gems and shadows in one draw with one texture bound from
// the first tile to the last: the software driver stores its whole fragment state
// (33 KB) afresh at every draw whose texture differs from the last, and gems alternating
// with their shadows did so twice a tile.
//
// Each picture sits in the middle of a cell twice its size, the rest of the cell filled
// with copies of its edge pixels: linear filtering at the picture's edge reads what
// clamping to the edge read in its own texture, and so do the smaller mipmaps, down to
// the size of the border. Cells have sides of powers of two, widest first in one row,
// so that each picture's mipmaps are made of its own pixels alone. (The movies' picture
// atlas, tfPictureAtlas, holds pictures drawn without mipmaps: a border of one pixel
// does for them.)
class GemAtlas final {
public:
    // Where a picture's coordinates (0 to 1 across it) land in the atlas.
    struct Box {
        float u = 0.0f, v = 0.0f;           // its lower left corner
        float width = 0.0f, height = 0.0f;  // its sides

        float U(float across) const;  // `across` held to 0..1 first
        float V(float up) const;
    };
    // A picture's cell (from the atlas's bottom row) and its own pixels within it.
    struct Place {
        int cellX = 0, cellWidth = 0, cellHeight = 0;
        int x = 0, y = 0;  // the picture's lower left pixel
        Box box;
    };
    struct Layout {
        int width = 0, height = 0;
        std::vector<Place> places;  // one per picture, in the order given
    };

    struct Size {
        int width = 1, height = 1;
    };

    // The atlas's cells for pictures of these sizes (pixels, each at least one).
    static Layout LayOut(std::span<const Size> pictures);
    // The atlas itself: every picture in its cell with its border of edge copies.
    static TexturePixels Compose(std::span<const TexturePixels> pictures);

    // OpenGL textures' sizes and pictures (level 0), read back; a single white pixel for
    // none (name 0), which draws as untextured drawing does.
    static std::vector<Size> SizesOf(std::span<const uint32_t> glNames);
    static std::vector<TexturePixels> Read(std::span<const uint32_t> glNames);
    // The key the texture manager shares the atlas of these textures under.
    static std::string KeyFor(std::span<const uint32_t> glNames);
};
