#pragma once
#include <cstddef>

class KeyFrameModel;

// The eight triangles of a character's model that show its mouth, and the mouth atlas
// they sample: 4 columns by 8 rows of cells over the whole texture. Shape n (1-32) is
// column (n-1) mod 4 from the left and row (n-1) div 4 from the top, so shape 1 is
// the cell at u 0-0.25, v 0.875-1 and shape 32 the one at u 0.75-1, v 0-0.125.
//
// A mouth is shown by rewriting the 24 texture coordinates of the patch in frame 0 of
// the model, which every pose of a key-framed model is drawn with. Each class's models
// come from one rig, so the patch starts at the same corner in all of them.
class MouthPatch final {
public:
    static constexpr size_t kCorners = 24;
    static constexpr int kFirstShape = 1;
    static constexpr int kLastShape = 32;
    static constexpr float kCellWidth = 0.25f;
    static constexpr float kCellHeight = 0.125f;

    // First corner of the patch per class.
    static constexpr size_t kGeneralFirstCorner = 5766;
    static constexpr size_t kGreenFirstCorner = 3726;
    static constexpr size_t kYaamanFirstCorner = 3588;
    static constexpr size_t kHeroFirstCorner = 4884;

    // The patch's (u, v) for shape 1 before the cell's offset, corner by corner.
    static const float kBasePatch[kCorners][2];

    // Lower-left corner of a shape's cell; false for a shape outside 1-32.
    static bool CellOf(int shape, float& u, float& v);
    // Writes the shape's cell into the patch starting at `firstCorner`. Does nothing,
    // and says false, for a shape outside 1-32, a model without frames, or a model
    // whose frame 0 holds too few texture coordinates for the patch (a model from
    // another rig must not be written past its end).
    static bool Show(KeyFrameModel& model, size_t firstCorner, int shape);
};
