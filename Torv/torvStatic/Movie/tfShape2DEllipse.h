#pragma once
#include "torvStatic/Movie/tfElement.h"

#include <array>

// ELLIPSE2D: drawn around the centre of its box with 36 outline points, but hit-tested
// around its position (the two agree only for AL_MIDDLECENTER), whatever its
// hit-test flag.
class tfShape2DEllipse final : public tfElement {
public:
    static constexpr int kOutlinePoints = 36;

    tfShape2DEllipse();
    void GetBounds(int& x1, int& y1, int& x2, int& y2) const override;
    void Render(uint8_t paused, int screenWidth, int screenHeight, FrameRateController& frameRate,
                Texman& textures, SoundManager& sounds) override;
    void HitTest(int x, int y, std::string& out, InputDevice& input) override;
    tfShape* FindElement(std::string_view name) override { return LeafFind(name); }
    tfShape* FindNextElement(std::string_view name) override { return LeafFindNext(name, m_found); }
    void ReleaseResources(Texman& textures, SoundManager& sounds) override;
    void ResetFindMarks() override { m_found = 0; }

    void UpdateBox();

private:
    // The outline's points on the unit circle, x and y each, which are also the
    // texture's coordinates once halved and moved to the middle: the same for every
    // ellipse, so worked out once rather than for each ellipse on every frame.
    struct UnitOutline {
        std::array<float, 2 * kOutlinePoints> circle{};
        std::array<float, 2 * kOutlinePoints> texCoords{};
    };
    static const UnitOutline& Unit();
    // The outline's points around the centre for the radii.
    static std::array<float, 2 * kOutlinePoints> Corners(float rx, float ry);
    // One run of the points in place, in the colour, with `texCoords` or (null) the
    // white texel's.
    void DrawOutline(unsigned mode, const float* corners, const float* texCoords, const std::array<float, 4>& colour,
                     const CornerPlacement& place) const;

    uint8_t m_found = 0;
};
