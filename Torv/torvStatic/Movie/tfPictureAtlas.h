#pragma once
#include <cstdint>
#include <span>
#include <vector>

class Texman;
class tfMovie;
class tfShape;

// One texture holding the pictures that the textured rectangles of a batch of movies
// (the HUD's, loaded together) fill with, so that drawing them one after another keeps
// one texture bound: the software driver validates its texturing state afresh at the
// first draw after every change of texture. Each picture sits in a border of copies of
// its own edge pixels, so linear filtering at its edges reads what clamping to the edge
// read in its own texture, and the elements map their coordinates into its box.
//
// A picture goes in only where the atlas draws it to the same pixels: an RGBA one,
// sampled linearly without mipmaps, that every element drawing it fills inside the
// picture (coordinates within 0..1). The elements give their own textures back; the
// shared one lives as long as the atlas. An OpenGL context must be current to pack and
// while the atlas lives.
class tfPictureAtlas {
public:
    struct Size {
        int width = 0, height = 0;
    };
    struct Place {
        int x = 0, y = 0;  // the picture's lower left pixel; its border lies around it
        bool placed = false;
    };
    struct Layout {
        int width = 0, height = 0;
        std::vector<Place> places;  // one per picture, in the order given
    };
    // Each picture's border of copied edge pixels: linear filtering reads one pixel
    // beyond the picture's edge.
    static constexpr int kBorder = 1;
    // A block of white pixels, placed after the pictures, that the movies' solid fills
    // and lines draw from (tfShape::WhiteTexel): sampled at its middle, linear filtering
    // reads white alone.
    static constexpr int kWhiteSide = 2;
    // Pictures that would make the atlas taller than this stay in their own textures.
    static constexpr int kMaxSide = 2048;

    tfPictureAtlas() = default;
    ~tfPictureAtlas();
    tfPictureAtlas(const tfPictureAtlas&) = delete;
    tfPictureAtlas& operator=(const tfPictureAtlas&) = delete;

    // Moves the pictures of the movies' textured rectangles into one texture, and has
    // the movies' elements draw their solid fills and lines from its white block, so
    // that no movie draws untextured: the driver then never builds the shaders for
    // untextured drawing and for its smooth lines. False, with every element left as it
    // was, when nothing could go in.
    bool Pack(std::span<tfMovie* const> movies, Texman& textures);
    // Whether a movie's elements draw from the atlas; Forget when the movie goes.
    bool Serves(const tfMovie* movie) const;
    void Forget(const tfMovie* movie);
    bool ServesNone() const { return m_movies.empty(); }
    uint32_t GlName() const { return m_glName; }

    // Shelves of pictures, tallest first, each picture with its border, in an atlas
    // about square but at least as wide as the widest and no side longer than maxSide;
    // a picture that fits nowhere is left out.
    static Layout LayOut(std::span<const Size> pictures, int maxSide = kMaxSide);

private:
    // Sends an RGBA picture into the bound atlas texture at `place`, and its edge pixels
    // again into the border around it.
    static void SendWithBorder(std::span<const uint8_t> picture, Size size, Place place);

    uint32_t m_glName = 0;
    std::vector<const tfMovie*> m_movies;  // borrowed from the movie stage
};
