/*
 * Builds small textured models in memory: a square, a cube and a square that slides over key
 * frames. They are put together from squares of four vertices and two triangles, with one texture
 * entry per triangle in the first layer. The sliding square starts as the still one, then trades
 * its single vertex list for one list per frame.
 */
#include "tools/mkc3d/DemoShapes.h"

#include <array>

namespace {

// Corners counter-clockwise seen from outside, starting bottom left.
constexpr std::array<float, 6> kLowerUv = {0, 0, 1, 0, 1, 1};
constexpr std::array<float, 6> kUpperUv = {0, 0, 1, 1, 0, 1};

void AddSquare(C3dFile& model, const std::array<C3dVertex, 4>& corners)
{
    // New corners are numbered from the current vertex count, so a cube's second square gets
    // vertices 4 to 7 and the faces 4, 5, 6 and 4, 6, 7.
    const uint16_t first = static_cast<uint16_t>(model.vertices.size());
    model.vertices.insert(model.vertices.end(), corners.begin(), corners.end());
    model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
    model.faces.push_back({first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)});
    // Creates the layer for the first square and leaves its entries alone for later ones.
    model.layers.resize(1);
    model.layers[0].push_back({0, 0, kLowerUv});
    model.layers[0].push_back({0, 0, kUpperUv});
}

std::array<C3dVertex, 4> FrontSquare(float half, float x)
{
    return {{{x - half, -half, 0}, {x + half, -half, 0}, {x + half, half, 0}, {x - half, half, 0}}};
}

}  // namespace

C3dFile TexturedQuad(float half, const std::string& texture)
{
    C3dFile model;
    model.flags = 2;
    model.textureNames = {texture};
    AddSquare(model, FrontSquare(half, 0.0f));
    return model;
}

C3dFile TexturedCube(float half, const std::string& texture)
{
    C3dFile model;
    model.flags = 2;
    model.textureNames = {texture};
    const float h = half;
    AddSquare(model, {{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}});      // front
    AddSquare(model, {{{h, -h, -h}, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}}});  // back
    AddSquare(model, {{{-h, -h, -h}, {-h, -h, h}, {-h, h, h}, {-h, h, -h}}});  // left
    AddSquare(model, {{{h, -h, h}, {h, -h, -h}, {h, h, -h}, {h, h, h}}});      // right
    AddSquare(model, {{{-h, h, h}, {h, h, h}, {h, h, -h}, {-h, h, -h}}});      // top
    AddSquare(model, {{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}});  // bottom
    return model;
}

C3dFile SlidingQuad(int frames, float half, float fromX, float toX, const std::string& texture)
{
    C3dFile model = TexturedQuad(half, texture);
    model.version = 4096;
    const std::array<C3dVertex, 4> rest = FrontSquare(half, 0.0f);
    model.frames.emplace_back(rest.begin(), rest.end());
    const int shown = frames - 1;
    for (int k = 1; k < frames; ++k) {
        // With 5 frames, k = 1 to 4 gives t = 0, 1/3, 2/3 and 1. With 2 frames the one shown frame
        // stays at fromX, which avoids dividing by zero.
        const float t = shown > 1 ? static_cast<float>(k - 1) / static_cast<float>(shown - 1) : 0.0f;
        const std::array<C3dVertex, 4> square = FrontSquare(half, fromX + t * (toX - fromX));
        model.frames.emplace_back(square.begin(), square.end());
    }
    model.vertices.clear();
    return model;
}
