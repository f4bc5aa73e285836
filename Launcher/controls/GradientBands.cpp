/*
 * Splits a width into adjoining bands and steps each colour channel along them in fixed point.
 */
#include "Launcher/controls/GradientBands.h"

#include <algorithm>

std::vector<GradientBand> MakeGradientBands(int left, int right, RgbColor start, RgbColor end, int maxBands)
{
    const int width = right - left;
    const int bands = std::min(maxBands, width);
    std::vector<GradientBand> result;
    if (bands <= 0)
        return result;
    const int bandWidth = width / bands;
    // The last band stays short of the end colour: 0 to 255 over 100 bands steps by 652, and 99 ×
    // 652 / 256 is 252.
    const auto step = [bands](uint8_t from, uint8_t to) { return ((to - from) * 256) / bands; };
    const int stepR = step(start.red, end.red), stepG = step(start.green, end.green), stepB = step(start.blue, end.blue);
    int accR = start.red * 256, accG = start.green * 256, accB = start.blue * 256;
    int x = left;
    for (int i = 0; i < bands; ++i) {
        // The last band takes the remainder: 250 pixels in 100 bands are 2 each, and the last runs
        // from 198 to 250.
        const int bandRight = i == bands - 1 ? right : x + bandWidth;
        result.push_back({x, bandRight, {static_cast<uint8_t>(accR / 256), static_cast<uint8_t>(accG / 256),
                                         static_cast<uint8_t>(accB / 256)}});
        accR += stepR;
        accG += stepG;
        accB += stepB;
        x = bandRight;
    }
    return result;
}
