/*
 * Maps a rock's pushes by trying a hero at the centre of every pixel. Draw turns the pixel into an
 * offset in the rock's frame, takes it to the world with ToWorld, lets the outline move it, and
 * brings the result back with ToLocal to colour the pixel by the difference. The tile's edges and
 * then the landing spots are painted over that. At finds a pixel with the same arithmetic as Draw,
 * PixelOf and the flipped rows, so the two must change together.
 */
#include "tools/rockmap/PushMap.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr float kFullPush = 1.5f;
constexpr PushMap::Colour kFloor{46, 48, 54};
constexpr PushMap::Colour kEdge{170, 170, 170};
constexpr PushMap::Colour kLanded{255, 255, 255};

constexpr float kBoxHeight = 5.0f;

// The world offset of a local one at a legal heading (the turn the game draws with).
void ToWorld(float heading, float u, float v, float& dx, float& dz)
{
    const double t = heading * std::numbers::pi / 180.0;
    // Rounding makes both exactly 0, 1 or -1, so going out and back loses nothing. The heading
    // must be a multiple of 90: at 45 both would round to 1 and stretch the offset.
    const double c = std::round(std::cos(t)), s = std::round(std::sin(t));
    dx = static_cast<float>(u * c + v * s);
    dz = static_cast<float>(-u * s + v * c);
}

// Undoes ToWorld at the same heading: at 90, (1, 0) goes out as (0, -1) and comes back as (1, 0).
void ToLocal(float heading, float dx, float dz, float& u, float& v)
{
    const double t = heading * std::numbers::pi / 180.0;
    const double c = std::round(std::cos(t)), s = std::round(std::sin(t));
    u = static_cast<float>(dx * c - dz * s);
    v = static_cast<float>(dx * s + dz * c);
}

// A hue for a direction: red, green, blue and yellow at a quarter apart.
PushMap::Colour Hue(float du, float dv, float length)
{
    const float angle = std::atan2(dv, du);
    const float brightness = 0.35f + 0.65f * std::min(length / kFullPush, 1.0f);
    const auto channel = [&](float centre) {
        float off = std::fabs(angle - centre);
        // Angles wrap at half a turn: -170 degrees is 350 from blue's 180 by subtraction, but
        // really 10.
        off = std::min(off, 2 * std::numbers::pi_v<float> - off);
        // The weight falls to 0 a quarter turn away, so at most two neighbouring hues mix. A push
        // of 1.5 at 45 degrees gives half red and half green, (127, 127, 0).
        const float weight = std::max(0.0f, 1.0f - off / (std::numbers::pi_v<float> / 2));
        return weight * brightness * 255.0f;
    };
    const float red = channel(0.0f), green = channel(std::numbers::pi_v<float> / 2);
    const float blue = channel(std::numbers::pi_v<float>), yellow = channel(-std::numbers::pi_v<float> / 2);
    return {static_cast<uint8_t>(std::min(255.0f, red + yellow)), static_cast<uint8_t>(std::min(255.0f, green + yellow)),
            static_cast<uint8_t>(std::min(255.0f, blue))};
}

void Put(PushMap::Picture& picture, int x, int y, PushMap::Colour colour)
{
    if (x < 0 || y < 0 || x >= picture.size || y >= picture.size)
        return;
    uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.size + x) * 4];
    p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = 255;
}

// Floor, not a plain cast, keeps a spot just outside the picture at -1, where Put drops it,
// instead of pulling it into pixel 0.
int PixelOf(float coordinate, float reach, int pixelsPerUnit)
{
    return static_cast<int>(std::floor((coordinate + reach) * static_cast<float>(pixelsPerUnit)));
}

}  // namespace

PushMap::Picture PushMap::Draw(const RockOutline& outline, float halfTile, int32_t variant, float heading,
                               int pixelsPerUnit)
{
    const float reach = halfTile + kMargin;
    const RockOutline::Box box{{-halfTile, 0.0f, -halfTile}, {halfTile, kBoxHeight, halfTile}};
    Picture picture;
    picture.reach = reach;
    picture.size = static_cast<int>(2 * reach * static_cast<float>(pixelsPerUnit));
    picture.rgba.assign(static_cast<size_t>(picture.size) * picture.size * 4, 0);
    std::vector<std::pair<int, int>> landings;
    for (int row = 0; row < picture.size; ++row)
        for (int column = 0; column < picture.size; ++column) {
            const float u = -reach + (static_cast<float>(column) + 0.5f) / static_cast<float>(pixelsPerUnit);
            const float v = reach - (static_cast<float>(row) + 0.5f) / static_cast<float>(pixelsPerUnit);
            RockPoint hero;
            ToWorld(heading, u, v, hero.x, hero.z);
            outline.Apply(RockPoint{}, heading, variant, box, hero);
            float endU = 0, endV = 0;
            ToLocal(heading, hero.x, hero.z, endU, endV);
            const float du = endU - u, dv = endV - v;
            const float length = std::sqrt(du * du + dv * dv);
            // An exact test works because the turns add no error: an unmoved hero comes back with
            // the same u and v.
            if (length == 0.0f) {
                Put(picture, column, row, kFloor);
                continue;
            }
            Put(picture, column, row, Hue(du, dv, length));
            // Kept for later, since pixels still to be coloured would paint over a mark made now.
            landings.emplace_back(PixelOf(endU, reach, pixelsPerUnit),
                                  picture.size - 1 - PixelOf(endV, reach, pixelsPerUnit));
        }
    for (int i = 0; i < picture.size; ++i)
        for (const float edge : {-halfTile, halfTile}) {
            const int x = PixelOf(edge, reach, pixelsPerUnit);
            Put(picture, x, i, kEdge);
            Put(picture, i, x, kEdge);
        }
    for (const auto& [x, y] : landings)
        Put(picture, x, y, kLanded);
    return picture;
}

PushMap::Colour PushMap::At(const Picture& picture, float u, float v)
{
    // Draw cuts the size down to a whole number, so the ratio can fall just short of the scale and
    // is rounded back. The point must lie inside the picture, as nothing is clipped here.
    const int pixelsPerUnit = static_cast<int>(std::lround(static_cast<float>(picture.size) / (2 * picture.reach)));
    const int x = PixelOf(u, picture.reach, pixelsPerUnit);
    const int y = picture.size - 1 - PixelOf(v, picture.reach, pixelsPerUnit);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(y) * picture.size + x) * 4];
    return {p[0], p[1], p[2]};
}
