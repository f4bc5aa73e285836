#pragma once
#include "torvStatic/Movie/tfElement.h"

// LINE2D: a segment from (X1, Y1) by the offset (X2, Y2), whose bounds span the two
// points as given. Hit-tested strictly inside those bounds widened by half its
// thickness, whatever its hit-test flag.
class tfShape2DLine final : public tfElement {
public:
    tfShape2DLine();
    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override;
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }

    void UpdateBox();

private:
    uint8_t m_found = 0;
};
