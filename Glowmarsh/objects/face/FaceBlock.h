#pragma once
#include <array>
#include <cstddef>

class KeyFrameModel;

// The texture coordinates of a character's eyes: 126 corners of frame 0 from corner
// 696 on (the Green creature's and the hero's rigs), slid as a whole to make the eyes
// look about. A saved copy of the unmoved block lets every move start afresh.
//
// An angle in degrees moves a coordinate by angle / 180, so 45 degrees, the most any
// operation takes, is one atlas column (0.25). Each operation does nothing when the
// model is missing or its frame 0 is too short for the block.
class FaceBlock final {
public:
    static constexpr size_t kFirstCorner = 696;
    static constexpr size_t kCorners = 126;

    // Copies the block of `model` (the base model) into the saved copy.
    void Save(KeyFrameModel* model);
    // Writes the saved copy into the block of `model` (the current model).
    void Restore(KeyFrameModel* model) const;
    // Angle clamped to 0-45: every u -= angle / 180.
    static void OffsetU(KeyFrameModel* model, float angle);
    // Angle clamped to 0-45: every v += angle / 180.
    static void OffsetV(KeyFrameModel* model, float angle);
    // Angle clamped to -45-45: every u += angle / 180.
    static void ShiftU(KeyFrameModel* model, float angle);
    // Angle clamped to -45-45: every v -= angle / 180.
    static void ShiftV(KeyFrameModel* model, float angle);

    const std::array<float, kCorners * 2>& Saved() const { return m_saved; }

private:
    // The block's 252 floats in the model's frame 0, or null.
    static float* BlockOf(KeyFrameModel* model);
    // Adds `delta` to one coordinate (0 u, 1 v) of every corner.
    static void Move(KeyFrameModel* model, size_t coordinate, float delta);

    std::array<float, kCorners * 2> m_saved{};
};
