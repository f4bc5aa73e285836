/*
 * Lays out and draws two counter-turning rings, arrow icons outside and LEDs inside, as a flat
 * layer over the 3D scene. Lay fixes the places, starting angles and kinds, and must run before
 * the first Draw for the rings to have any shape. Each Draw switches to a flat 800 x 600
 * projection, moves the angles on through Spin, draws icons and then LEDs about the centre, and
 * puts a perspective view back. Because Draw itself advances the angles, it should run once per
 * frame.
 */
#include "Glowmarsh/objects/minigames/WalkwayOverlay.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdlib>

#include "Glowmarsh/objects/piece/Angles.h"
#include "Glowmarsh/objects/piece/PieceTexture.h"

namespace {

constexpr float kFrameWidth = 800.0f;
constexpr float kFrameHeight = 600.0f;
constexpr float kIconHalf = 25.0f;
constexpr float kLedHalf = 6.0f;
constexpr float kFieldOfView = 65.0f;
constexpr double kNear = 0.1;
constexpr double kFar = 70.0;

// Centred on the origin, so a rotation set before it turns the picture about its own middle.
void Quad(float half)
{
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2f(-half, -half);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2f(half, -half);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2f(half, half);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2f(-half, half);
    glEnd();
}

void Bind(const PieceTexture* texture)
{
    // Name 0 is GL's default texture, so a picture that is absent does not show the one bound
    // before it.
    glBindTexture(GL_TEXTURE_2D, texture ? texture->GlName() : 0);
}

}  // namespace

void WalkwayOverlay::Lay(const std::array<int, 6>& targets)
{
    for (int i = 0; i < kIcons; ++i) {
        // Sixteen icons at 22.5 degrees close the circle; icon 4 lands at 90 degrees, straight
        // above the centre.
        const float a = 22.5f * static_cast<float>(i) * Angles::kRadiansPerDegree;
        m_iconPoints[static_cast<size_t>(i)] = {kIconRadius * std::cos(a), kIconRadius * std::sin(a)};
        m_iconSpins[static_cast<size_t>(i)] = static_cast<float>(std::rand() % 720 - 360);
        m_iconKinds[static_cast<size_t>(i)] = std::rand() % 4;
    }
    for (size_t w = 0; w < m_leds.size(); ++w) {
        const int n = targets[w];
        for (int j = 0; j < n && j < kIcons; ++j) {
            // The first LED sits at the top and the rest follow clockwise: with 4 targets they
            // stand at 90, 0, -90 and -180 degrees.
            const float b =
                (90.0f - 360.0f * static_cast<float>(j) / static_cast<float>(n)) * Angles::kRadiansPerDegree;
            m_leds[w][static_cast<size_t>(j)] = {kLedRadius * std::cos(b), kLedRadius * std::sin(b)};
        }
    }
    m_outerAngle = 0.0f;
    m_innerAngle = 0.0f;
}

void WalkwayOverlay::Spin(float fps, int target)
{
    for (int i = 0; i < target && i < kIcons; ++i) {
        float& spin = m_iconSpins[static_cast<size_t>(i)];
        // The angle is also its own rate per second: 90 at 30 fps becomes 93, a negative one turns
        // the other way, and 0 stays still. `fps` is a divisor and must be above 0.
        spin += spin / fps;
        if (spin > 360.0f)
            spin -= 360.0f;
        else if (spin < -360.0f)
            spin += 360.0f;
    }
    m_outerAngle += kRingDegreesPerSecond / fps;
    if (m_outerAngle > 360.0f)
        m_outerAngle -= 360.0f;
    // From 0 at 60 fps the first frames give 359.5, then 719, and from there it counts down to 360
    // and jumps up again.
    m_innerAngle -= kRingDegreesPerSecond / fps;
    // The inner ring runs between 360 and 720.
    if (m_innerAngle < 360.0f)
        m_innerAngle += 360.0f;
}

void WalkwayOverlay::DrawIcons(const Pictures& pictures) const
{
    glPushMatrix();
    glRotatef(m_outerAngle, 0.0f, 0.0f, 1.0f);
    for (int i = 0; i < kIcons; ++i) {
        const Point& p = m_iconPoints[static_cast<size_t>(i)];
        Bind(pictures.arrows[static_cast<size_t>(m_iconKinds[static_cast<size_t>(i)])]);
        glPushMatrix();
        // Move first, then spin; the other way round the spin would swing the icon about the
        // ring's centre.
        glTranslatef(p.x, p.y, 0.0f);
        glRotatef(m_iconSpins[static_cast<size_t>(i)], 0.0f, 0.0f, 1.0f);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        Quad(kIconHalf);
        glPopMatrix();
    }
    glPopMatrix();
}

void WalkwayOverlay::DrawLeds(int wave, int target, int hits, const Pictures& pictures) const
{
    // LedPoint indexes with wave - 1 unchecked, so other waves must stop here.
    if (wave < 1 || wave > static_cast<int>(m_leds.size()))
        return;
    glPushMatrix();
    glRotatef(m_innerAngle, 0.0f, 0.0f, 1.0f);
    for (int j = 0; j < target && j < kIcons; ++j) {
        const Point& p = LedPoint(wave, j);
        // The hits fill the ring from the top: 2 of 6 makes LEDs 0 and 1 green. No colour is set
        // here; the white from DrawIcons still holds.
        Bind(j < hits ? pictures.greenLed : pictures.redLed);
        glPushMatrix();
        glTranslatef(p.x, p.y, 0.0f);
        Quad(kLedHalf);
        glPopMatrix();
    }
    glPopMatrix();
}

void WalkwayOverlay::Draw(int screenWidth, int screenHeight, float fps, int wave, int target, int hits,
                          const Pictures& pictures)
{
    const double sx = screenWidth * 0.00125, sy = screenHeight * 0.0016667;
    glScaled(sx, sy, 1.0);
    // The cast cuts toward zero and the 1 is added after it, so a height of 600 gives a viewport
    // of 601.
    glViewport(0, 0, 1 - static_cast<int>(-kFrameWidth * sx), 1 - static_cast<int>(-kFrameHeight * sy));
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, kFrameWidth, 0.0, kFrameHeight, -100.0, 100.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glPushMatrix();
    glDisable(GL_DEPTH_TEST);
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glTranslatef(kFrameWidth / 2.0f, kFrameHeight / 2.0f, 0.0f);
    Spin(fps, target);
    DrawIcons(pictures);
    DrawLeds(wave, target, hits, pictures);
    glPopMatrix();
    glPopAttrib();
    // The attributes were saved with the depth test already off, so restoring them does not turn
    // it on again.
    glEnable(GL_DEPTH_TEST);
    glPopMatrix();
    glViewport(0, 0, screenWidth, screenHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // A height of 0 takes the aspect 1 instead of dividing by zero.
    gluPerspective(kFieldOfView, screenHeight > 0 ? static_cast<double>(screenWidth) / screenHeight : 1.0, kNear, kFar);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}
