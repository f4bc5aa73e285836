#pragma once
#include <algorithm>
#include <cmath>

#include "tools/mkc3d/C3dWriter.h"

// How far any vertex of `model` moves between frames a and b along any axis: zero where
// the two frames show one pose.
inline float FrameSpread(const C3dFile& model, size_t a, size_t b)
{
    float most = 0.0f;
    for (size_t v = 0; v < model.frames[a].size(); ++v)
        most = std::max({most, std::abs(model.frames[a][v].x - model.frames[b][v].x),
                         std::abs(model.frames[a][v].y - model.frames[b][v].y),
                         std::abs(model.frames[a][v].z - model.frames[b][v].z)});
    return most;
}
