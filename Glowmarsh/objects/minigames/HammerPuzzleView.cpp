/*
 * Loads the puzzle's models and textures and draws them in two passes over the same scene.
 * DrawPlain draws the fixed parts, the buttons and the hammers at full brightness; DrawBlended
 * adds the gems, the glows, the hammers below full brightness and, with the hero's shadow on, the
 * base. What is lit, solved or swinging is read from the scene. The one thing that changes in the
 * view itself is the button animation: PressButton sets it up, DrawButtons advances it and
 * ButtonDown tells when it has arrived.
 */
#include "Glowmarsh/objects/minigames/HammerPuzzleView.h"

#include <GL/gl.h>

#include <array>
#include <cmath>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleGems.h"
#include "Glowmarsh/objects/minigames/HammerPuzzleHammers.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "Glowmarsh/objects/tiles/StraightTileShape.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"
#include "torvStatic/View/ViewAxes.h"

void HammerPuzzleView::Load(const EngineServices& services, bool endCaps)
{
    namespace Ham = MiniGameContent::Hammer;
    m_base.Load(services, Ham::kBase.path, Ham::kBase.name);
    m_static1.Load(services, Ham::kStatic1.path, Ham::kStatic1.name);
    m_static2.Load(services, Ham::kStatic2.path, Ham::kStatic2.name);
    m_hammer.Load(services, Ham::kHammer.path, Ham::kHammer.name);
    m_caps.SetEnabled(endCaps);
    m_caps.Load(services, StraightTileShape::kCaps);  // the board stands on a straight tile's ends
    const float fps = services.frameRate.GetFPS();
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i].Load(services, Ham::kButtons[i].path, Ham::kButtons[i].name);
        if (KeyFrameModel* button = m_buttons[i].Model()) {
            button->SetAnimSpeed(kButtonLoadSpeed);
            // A range of the single frame 1 holds the button up until PressButton widens it.
            button->SetStartFrame(1);
            button->SetEndFrame(1);
            button->SetAnimMode(KeyFrameModel::kAnimOnce);
            button->Animate(fps);
        }
    }
    m_gemShadow.Load(services, Ham::kCubeShadow.name, Ham::kCubeShadow.path);
    m_glow.Load(services, Ham::kGlow.name, Ham::kGlow.path);
    m_gem.Load(services, Ham::kGem.path, Ham::kGem.name);
}

void HammerPuzzleView::Release(const EngineServices& services)
{
    for (PieceModel* model : {&m_base, &m_static1, &m_static2, &m_hammer, &m_gem})
        model->Release(services);
    m_caps.Release(services);
    for (PieceKeyFrameModel& button : m_buttons)
        button.Release(services);
    m_gemShadow.Release(services);
    m_glow.Release(services);
}

void HammerPuzzleView::PressButton(HammerColour colour)
{
    // A button without a model is skipped here, and ButtonDown then answers false for it however
    // long a caller waits.
    if (KeyFrameModel* button = m_buttons[static_cast<size_t>(colour)].Model()) {
        button->SetStartFrame(1);
        button->SetEndFrame(kButtonDown);
        button->SetAnimSpeed(kButtonSpeed);
        button->SetAnimMode(KeyFrameModel::kAnimOnce);
    }
}

bool HammerPuzzleView::ButtonDown(HammerColour colour) const
{
    const KeyFrameModel* button = m_buttons[static_cast<size_t>(colour)].Model();
    return button && button->GetCurrentFrame() == kButtonDown;
}

void HammerPuzzleView::DrawButtons(const EngineServices& services, const std::array<bool, kHammerColours>& lit,
                                   bool animate)
{
    const float fps = services.frameRate.GetFPS();
    // The index is the HammerColour value, so the lit flags, the colours, the places and the
    // models all have to keep the order red, green, blue, yellow.
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        const ButtonPlace& place = kButtonPlaces[i];
        // Dimming scales the colour and leaves alpha at 1, so an unlit button is darker but still
        // opaque.
        const float scale = lit[i] ? 1.0f : kDim;
        glColor4f(kLit[i].r * scale, kLit[i].g * scale, kLit[i].b * scale, 1.0f);
        if (KeyFrameModel* button = m_buttons[i].Model())
            button->SetAnimSpeed(kButtonSpeed);
        const ScopedPlacement placed(place.model, place.turn);
        m_buttons[i].AnimateAndDraw(services, fps, animate);
    }
}

void HammerPuzzleView::DrawHammer(const EngineServices& services, const HammerPuzzleHammers& hammers,
                                  int hammer) const
{
    const Vector3 pivot = HammerPuzzleGeometry::PivotLocal(hammer);
    const ScopedPlacement placed(pivot);
    // The turn follows the move to the pivot, so the hammer swings about the pivot and not about
    // the puzzle's centre. HeadsLocal uses the same pivot and angle, which keeps the hit points on
    // the drawn heads.
    glRotatef(hammers.At(hammer).angle, 0.0f, 0.0f, 1.0f);
    m_hammer.Draw(services);
}

void HammerPuzzleView::DrawPlain(const EngineServices& services, const PiecePlacement& placement,
                                 const Scene& scene, bool shadowOn, bool animate)
{
    const GameObject::Colour& c = placement.colour;
    {
        // The base is drawn in one pass or the other, so shadowOn has to agree with the shadow's
        // IsOn() in DrawBlended. If they differ, the base is either left out or drawn in both.
        const ScopedPlacement placed(placement);
        glColor4f(c.r, c.g, c.b, c.a);
        // With the shadow on, the base goes into the stencil on the other pass instead.
        if (!shadowOn)
            m_base.Draw(services);
        m_static1.Draw(services);
        // A solved puzzle loses this part and its hammers, while the buttons and end caps stay.
        if (!scene.solved)
            m_static2.Draw(services);
        m_caps.Draw(services);
        // Exactly 1 goes here and anything below 1 goes to DrawBlended, so each hammer is drawn in
        // one pass only. This relies on Fade setting the brightness to 1 at the top of a rise.
        for (int i = 0; i < HammerPuzzleGeometry::kHammers && !scene.solved; ++i)
            if (scene.hammers.At(i).brightness == 1.0f)
                DrawHammer(services, scene.hammers, i);
        DrawButtons(services, scene.lit, animate);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the buttons' colours stay with the buttons
}

void HammerPuzzleView::DrawGems(const EngineServices& services, const Vector3& at,
                                const HammerPuzzleGems& gems) const
{
    for (const int end : {HammerPuzzleGems::kEntryEnd, HammerPuzzleGems::kFarEnd}) {
        const HammerPuzzleGems::Gem& gem = gems.At(end);
        if (!gem.present)
            continue;
        // The spot is added to the puzzle's position without its heading, because TurnTo has
        // already turned it. Drawn inside the puzzle's placement, the gem would be turned twice.
        const ScopedPlacement placed(at + gem.spot);
        glPushMatrix();
        glRotatef(gem.spin, 0.0f, 1.0f, 0.0f);
        glColor4f(gem.r, gem.g, gem.b, kGemAlpha);
        m_gem.Draw(services);
        // The spin is dropped before the shadow is drawn, so the shadow does not turn with the
        // gem.
        glPopMatrix();
        // Taking the gem's height off again cancels the bob, so the shadow stays at its own fixed
        // height.
        glTranslatef(0.0f, kGemShadowHeight - gem.spot.y, 0.0f);
        glColor4f(1.0f, 1.0f, 1.0f, kGemShadowAlpha);
        glBindTexture(GL_TEXTURE_2D, m_gemShadow.GlName());
        // The shadow shrinks as the gem rises; the lower bound of 0 keeps the size from going
        // negative and turning the quad inside out.
        ShadowQuad::Draw(std::fmax((1.0f - (gem.spot.y - kGemShadowHeight) * kGemShadowShrink) * kGemShadowHalf, 0.0f));
    }
}

void HammerPuzzleView::DrawGlows(const std::array<bool, kHammerColours>& lit) const
{
    // The axes are read with the puzzle's placement already applied, as the corners are added to
    // points in the puzzle's frame. Calling this before the placement would turn the glows away
    // from the viewer at other headings.
    const ViewAxes axes = ViewAxes::FromModelview();
    glBindTexture(GL_TEXTURE_2D, m_glow.GlName());
    // Additive blending lets a glow only brighten what lies behind it. The usual blending is set
    // again at the end, because the hammers drawn next fade by their alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    for (size_t i = 0; i < lit.size(); ++i) {
        if (!lit[i])
            continue;
        const ButtonPlace& place = kButtonPlaces[i];
        const std::array<Vector3, 4> corners = axes.Corners(kGlowHalf * place.glowSize);
        constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        glColor4f(kLit[i].r, kLit[i].g, kLit[i].b, 1.0f);
        glBegin(GL_QUADS);
        for (int k = 0; k < 4; ++k) {
            glTexCoord2f(kUv[k][0], kUv[k][1]);
            glVertex3f(place.glow.x + corners[k].x, place.glow.y + corners[k].y, place.glow.z + corners[k].z);
        }
        glEnd();
    }
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void HammerPuzzleView::DrawBlended(const EngineServices& services, const PiecePlacement& placement,
                                   const Scene& scene, const HeroBlobShadow& shadow, float heroY) const
{
    const GameObject::Colour& c = placement.colour;
    // The base comes first, so that the gems, glows and faded hammers blend over it.
    if (shadow.IsOn()) {
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        shadow.Draw(placement.at, placement.heading, rgba, heroY, [&] { m_base.Draw(services); });
    }
    DrawGems(services, placement.at, scene.gems);
    {
        const ScopedPlacement placed(placement);
        DrawGlows(scene.lit);
        for (int i = 0; i < HammerPuzzleGeometry::kHammers && !scene.solved; ++i) {
            const float brightness = scene.hammers.At(i).brightness;
            if (brightness >= 1.0f)
                continue;
            // Brightness serves as alpha here, so a hammer fades by becoming see-through: a parked
            // one settles at 0.15 and stays faintly visible until it is faded up.
            glColor4f(c.r, c.g, c.b, brightness);
            DrawHammer(services, scene.hammers, i);
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);  // the glows' and hammers' colours too
}
