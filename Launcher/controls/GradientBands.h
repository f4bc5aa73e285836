#pragma once
#include "Launcher/controls/RgbColor.h"

#include <vector>

// One vertical band of a label's horizontal gradient: columns [left, right).
struct GradientBand {
    int left;
    int right;
    RgbColor color;
};

// The bands of a gradient from `start` at `left` to `end` at `right`: min(maxBands,
// width) bands of width / bands pixels each, the last one reaching the right edge.
// Each channel steps in 8.8 fixed point: acc starts at start × 256 and moves by
// ((end − start) × 256) / bands per band, the band's value being acc / 256. An empty
// width gives no band.
std::vector<GradientBand> MakeGradientBands(int left, int right, RgbColor start, RgbColor end, int maxBands = 100);
