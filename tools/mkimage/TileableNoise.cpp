/*
 * Computes repeating noise by blending hashed values at the corners of a grid. At sums the
 * octaves, Octave finds the cell around the point and blends its four corners, and Lattice hashes
 * the grid position into a corner value. Nothing is stored between calls.
 */
#include "tools/mkimage/TileableNoise.h"

#include <cmath>

namespace {

// A well-mixing 32-bit integer hash: neighbouring inputs give unrelated outputs.
uint32_t Mix(uint32_t x)
{
    x ^= x >> 16;
    x *= 0x7feb352du;
    x ^= x >> 15;
    x *= 0x846ca68bu;
    x ^= x >> 16;
    return x;
}

float SmoothStep(float t)
{
    // Flat at both ends, so neighbouring cells meet without a visible crease.
    return t * t * (3.0f - 2.0f * t);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * t;
}

}  // namespace

TileableNoise::TileableNoise(uint32_t seed, int baseCells, int octaves)
    : m_seed(seed), m_baseCells(baseCells), m_octaves(octaves)
{
}

float TileableNoise::At(float u, float v) const
{
    float sum = 0.0f, weights = 0.0f, weight = 1.0f;
    for (int octave = 0; octave < m_octaves; ++octave) {
        sum += weight * Octave(octave, u, v);
        weights += weight;
        weight *= 0.5f;
    }
    // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; dividing by that keeps the result within 0..1.
    return weights > 0.0f ? sum / weights : 0.0f;
}

float TileableNoise::Octave(int octave, float u, float v) const
{
    // Must be above zero, since the wrap below divides by it.
    const int cells = m_baseCells << octave;
    const float x = u * static_cast<float>(cells), y = v * static_cast<float>(cells);
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = SmoothStep(x - static_cast<float>(x0)), ty = SmoothStep(y - static_cast<float>(y0));
    // Lattice points are taken modulo the cell count: the wrap is what makes it tile.
    const auto wrap = [cells](int i) { return ((i % cells) + cells) % cells; };
    const float bottom = Lerp(Lattice(octave, wrap(x0), wrap(y0)), Lattice(octave, wrap(x0 + 1), wrap(y0)), tx);
    const float top = Lerp(Lattice(octave, wrap(x0), wrap(y0 + 1)), Lattice(octave, wrap(x0 + 1), wrap(y0 + 1)), tx);
    return Lerp(bottom, top, ty);
}

float TileableNoise::Lattice(int octave, int x, int y) const
{
    const uint32_t h = Mix(m_seed ^ Mix(static_cast<uint32_t>(x) + Mix(static_cast<uint32_t>(y) + Mix(static_cast<uint32_t>(octave)))));
    // Twenty-four bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(h >> 8) / static_cast<float>(1u << 24);
}
