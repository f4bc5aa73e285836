#pragma once
#include <cstdint>

// Fractal value noise on the unit torus: At(u, v) repeats with period 1 in both
// directions, so a picture sampled over [0,1)x[0,1) tiles without a seam. Each octave
// doubles the lattice and halves the weight; the lattice values come from a hash of
// the seed, so one seed always gives the same noise on every machine.
class TileableNoise {
public:
    TileableNoise(uint32_t seed, int baseCells, int octaves);

    float At(float u, float v) const;  // 0..1

private:
    float Octave(int octave, float u, float v) const;
    float Lattice(int octave, int x, int y) const;

    uint32_t m_seed;
    int m_baseCells;
    int m_octaves;
};
