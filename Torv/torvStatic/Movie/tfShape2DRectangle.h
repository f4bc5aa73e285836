#pragma once
#include "torvStatic/Movie/tfElement.h"

// RECTANGLE2D: a filled, textured or outlined box; most of the UI's pictures, button
// faces and bars. Turns about its position; hit tests use the unrotated box.
class tfShape2DRectangle final : public tfElement {
public:
    tfShape2DRectangle();
    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override;
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void ResetFindMarks() override { m_found = 0; }
    bool CanDrawFromAtlas() const override { return m_fillStyle == FILL_TEXTURE; }

    // The box from the alignment, stored as the bounds; what Render does before drawing.
    void UpdateBox();

private:
    // The box's four corners from (0, 0) to (w, h), in place, in one run of the given
    // kind, in one colour from the white block: the solid fill and the outline alike.
    void DrawSolidCorners(uint32_t mode, const std::array<float, 4>& colour, float w, float h,
                          const CornerPlacement& place) const;

    uint8_t m_found = 0;
};
