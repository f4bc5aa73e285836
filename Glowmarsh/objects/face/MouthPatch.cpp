#include "Glowmarsh/objects/face/MouthPatch.h"

#include <span>

#include "torvStatic/Models/KeyFrameModel.h"

// Four vertical strips of 0.0625, two triangles each, spanning one cell.
const float MouthPatch::kBasePatch[kCorners][2] = {
    {0.0f, 0.0f},       {0.0625f, 0.0f},    {0.0f, 0.125f},      // triangle 0
    {0.0625f, 0.0f},    {0.0625f, 0.125f},  {0.0f, 0.125f},      // 1
    {0.0625f, 0.0f},    {0.125f, 0.0f},     {0.125f, 0.125f},    // 2
    {0.125f, 0.125f},   {0.0625f, 0.125f},  {0.0625f, 0.0f},     // 3
    {0.1875f, 0.0f},    {0.25f, 0.0f},      {0.25f, 0.125f},     // 4
    {0.1875f, 0.125f},  {0.1875f, 0.0f},    {0.25f, 0.125f},     // 5
    {0.125f, 0.0f},     {0.1875f, 0.0f},    {0.125f, 0.125f},    // 6
    {0.1875f, 0.125f},  {0.125f, 0.125f},   {0.1875f, 0.0f},     // 7
};

bool MouthPatch::CellOf(int shape, float& u, float& v)
{
    if (shape < kFirstShape || shape > kLastShape)
        return false;
    const int column = (shape - 1) % 4;
    const int row = (shape - 1) / 4;
    u = kCellWidth * static_cast<float>(column);
    v = 0.875f - kCellHeight * static_cast<float>(row);
    return true;
}

bool MouthPatch::Show(KeyFrameModel& model, size_t firstCorner, int shape)
{
    float du = 0.0f, dv = 0.0f;
    if (!CellOf(shape, du, dv))
        return false;
    // Only the coordinates change: the mesh stays shared with the creature's other
    // copies, and the next draw compares the patch's corners alone.
    const std::span<float> patch = model.OwnTexCoords(firstCorner, kCorners);
    if (patch.empty())
        return false;
    float* corner = patch.data();
    for (size_t i = 0; i < kCorners; ++i) {
        corner[i * 2] = kBasePatch[i][0] + du;
        corner[i * 2 + 1] = kBasePatch[i][1] + dv;
    }
    return true;
}
