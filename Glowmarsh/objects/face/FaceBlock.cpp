#include "Glowmarsh/objects/face/FaceBlock.h"

#include <algorithm>
#include <span>

#include "torvStatic/Models/KeyFrameModel.h"

namespace {

// 1/180 as the float the design computes with: 45 degrees is exactly 0.25.
constexpr float kPerDegree = 0.0055555557f;

}  // namespace

float* FaceBlock::BlockOf(KeyFrameModel* model)
{
    // Only the coordinates change: the mesh stays shared with the creature's other
    // copies, and the next draw compares the block's corners alone.
    const std::span<float> block = model ? model->OwnTexCoords(kFirstCorner, kCorners) : std::span<float>();
    return block.empty() ? nullptr : block.data();
}

void FaceBlock::Save(KeyFrameModel* model)
{
    if (const float* block = BlockOf(model))
        std::copy(block, block + m_saved.size(), m_saved.begin());
}

void FaceBlock::Restore(KeyFrameModel* model) const
{
    if (float* block = BlockOf(model))
        std::copy(m_saved.begin(), m_saved.end(), block);
}

void FaceBlock::Move(KeyFrameModel* model, size_t coordinate, float delta)
{
    float* block = BlockOf(model);
    if (!block)
        return;
    for (size_t i = 0; i < kCorners; ++i)
        block[i * 2 + coordinate] += delta;
}

void FaceBlock::OffsetU(KeyFrameModel* model, float angle)
{
    Move(model, 0, -std::clamp(angle, 0.0f, 45.0f) * kPerDegree);
}

void FaceBlock::OffsetV(KeyFrameModel* model, float angle)
{
    Move(model, 1, std::clamp(angle, 0.0f, 45.0f) * kPerDegree);
}

void FaceBlock::ShiftU(KeyFrameModel* model, float angle)
{
    Move(model, 0, std::clamp(angle, -45.0f, 45.0f) * kPerDegree);
}

void FaceBlock::ShiftV(KeyFrameModel* model, float angle)
{
    Move(model, 1, -std::clamp(angle, -45.0f, 45.0f) * kPerDegree);
}
