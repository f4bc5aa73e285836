/*
 * Turns a remaining time into four figures and a tint, and draws them with a colon as textured
 * quads in immediate-mode OpenGL. Form and ColourAt are plain calculations whose results the owner
 * hands to one of the two drawing methods, and CellU0 and CellU1 find each figure's column in the
 * digit texture. Both drawing methods test depth without writing it and switch writing on again at
 * the end; blending is left to the caller.
 */
#include "Glowmarsh/objects/devices/CountdownDigits.h"

#include "Glowmarsh/objects/piece/Normalised.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "Glowmarsh/objects/piece/ScopedPlacement.h"

namespace {

// Comes to 5,999,999 ms, the last millisecond that still reads 99:59.
constexpr int32_t kLastShownMs = (99 * 60 + 59) * 1000 + 999;
constexpr float kV0 = 0.05f;
constexpr float kV1 = 0.95f;
constexpr float kHalfHeight = 0.25f;

// The four digit quads' x spans (neighbours overlap by 0.05) and the colon's.
constexpr float kDigitX[4][2] = {{-0.5f, -0.25f}, {-0.3f, -0.05f}, {0.05f, 0.3f}, {0.25f, 0.5f}};
constexpr float kColonHalfWidth = 0.066f;

void Quad(float x0, float x1, float u0, float u1)
{
    glBegin(GL_QUADS);
    glTexCoord2f(u0, kV0);
    glVertex3f(x0, -kHalfHeight, 0.0f);
    glTexCoord2f(u1, kV0);
    glVertex3f(x1, -kHalfHeight, 0.0f);
    glTexCoord2f(u1, kV1);
    glVertex3f(x1, kHalfHeight, 0.0f);
    glTexCoord2f(u0, kV1);
    glVertex3f(x0, kHalfHeight, 0.0f);
    glEnd();
}

// A quad facing the camera (right R, up U) shifted by c along R, `w` wide on each side
// and always 0.25 high on each side, `lift` above the owner.
void FacingQuad(const Vector3& r, const Vector3& u, float c, float w, float lift, float u0, float u1)
{
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    const float us[4] = {u0, u1, u1, u0};
    const float vs[4] = {kV0, kV0, kV1, kV1};
    glBegin(GL_QUADS);
    for (int i = 0; i < 4; ++i) {
        const float sr = signs[i][0], su = signs[i][1];
        glTexCoord2f(us[i], vs[i]);
        // With right (1,0,0), up (0,1,0), c -0.375, w 0.125 and lift 2, x runs from -0.5 to -0.25
        // and y from 1.75 to 2.25.
        glVertex3f(c * r.x + w * (sr * r.x + su * u.x), lift + kHalfHeight * (sr * r.y + su * u.y),
                   c * r.z + w * (sr * r.z + su * u.z));
    }
    glEnd();
}

}  // namespace

CountdownDigits::Digits CountdownDigits::Form(int32_t remainingMs)
{
    // 754,321 ms gives 754 s and 12 minutes, so the figures are 1, 2, 3, 4. A negative time shows
    // 00:00, as does anything under a second.
    const int32_t ms = std::clamp(remainingMs, 0, kLastShownMs);
    const int32_t s = ms / 1000;
    const int32_t m = s / 60;
    return {m / 10, m % 10, (s % 60) / 10, s % 10};
}

CountdownDigits::Colour CountdownDigits::ColourAt(double elapsedMs, float countdownMs)
{
    const double half = countdownMs * 0.5;
    // Leaves before the divisions by `half` below.
    if (half <= 0.0)
        return {1.0f, 0.0f, 0.0f, 1.0f};
    // For a countdown of 10,000 ms, 2,500 ms gives red 0.5 with full green, and 7,500 ms gives
    // full red with green 0.5. The max calls hold the tint at its ends for times outside the
    // countdown.
    if (elapsedMs <= half)
        return {static_cast<float>(std::max(elapsedMs, 0.0) / half), 1.0f, 0.0f, 1.0f};
    const double green = 1.0 - (elapsedMs - half) / half;
    return {1.0f, static_cast<float>(std::max(green, 0.0)), 0.0f, 1.0f};
}

float CountdownDigits::CellU0(int32_t figure)
{
    // Clamping before the lookup keeps the index inside the table. Figure 0 spans 18/1024 to
    // 82/1024.
    return static_cast<float>(kCellStart[static_cast<size_t>(std::clamp(figure, 0, 9))]) / 1024.0f;
}

float CountdownDigits::CellU1(int32_t figure)
{
    return (static_cast<float>(kCellStart[static_cast<size_t>(std::clamp(figure, 0, 9))]) + kCellWidth) / 1024.0f;
}

void CountdownDigits::DrawForPrison(const Digits& digits, const Colour& colour, const Vector3& position,
                                    float heading, const Vector3& offset, uint32_t digitTexture,
                                    uint32_t colonTexture)
{
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, digitTexture);
    glEnable(GL_DEPTH_TEST);
    // Nearer objects still hide the digits, but the digits leave no depth behind, so one quad
    // cannot block the strip it shares with its neighbour.
    glDepthMask(GL_FALSE);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    {
        const ScopedPlacement placed(position, heading);
        // Applied after the placement, so the offset follows the cage's heading.
        glTranslatef(offset.x, offset.y, offset.z);
        for (size_t i = 0; i < digits.size(); ++i)
            Quad(kDigitX[i][0], kDigitX[i][1], CellU0(digits[i]), CellU1(digits[i]));
        glBindTexture(GL_TEXTURE_2D, colonTexture);
        Quad(-kColonHalfWidth, kColonHalfWidth, kV0, kV1);
    }
    glDepthMask(GL_TRUE);
}

void CountdownDigits::DrawFacing(const Digits& digits, const Colour& colour, const Vector3& position,
                                 uint32_t digitTexture, uint32_t colonTexture)
{
    constexpr float kLift = 2.0f;
    constexpr float kDigitHalf = 0.125f;
    constexpr float kShift[4] = {-0.375f, -0.175f, 0.175f, 0.375f};
    float m[16] = {};
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // OpenGL stores matrices by column, so these elements form the first row: the camera's right
    // axis. The next row gives its up axis. They must be read before the placement changes the
    // matrix.
    const Vector3 right = Normalised(m[0], m[4], m[8]);
    const Vector3 up = Normalised(m[1], m[5], m[9]);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    {
        // Placed without a heading, since a turn here would swing the quads away from the camera
        // axes just read.
        const ScopedPlacement placed(position);
        glBindTexture(GL_TEXTURE_2D, digitTexture);
        for (size_t i = 0; i < 2; ++i)
            FacingQuad(right, up, kShift[i], kDigitHalf, kLift, CellU0(digits[i]), CellU1(digits[i]));
        glBindTexture(GL_TEXTURE_2D, colonTexture);
        FacingQuad(right, up, 0.0f, kColonHalfWidth, kLift, kV0, kV1);
        glBindTexture(GL_TEXTURE_2D, digitTexture);
        for (size_t i = 2; i < 4; ++i)
            FacingQuad(right, up, kShift[i], kDigitHalf, kLift, CellU0(digits[i]), CellU1(digits[i]));
    }
    glDepthMask(GL_TRUE);
}
