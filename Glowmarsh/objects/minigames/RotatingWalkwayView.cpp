/*
 * Loads and draws the walkway's models, shadow and overlay, and turns single blocks on request. A
 * turn only sets a block's frame range and direction; the frames advance while the block is drawn,
 * in whichever pass draws it. Both passes go through one shared routine that splits the parts
 * between them by whether a shadow shows, so the caller has to give both the same answer within a
 * frame.
 */
#include "Glowmarsh/objects/minigames/RotatingWalkwayView.h"

#include <GL/gl.h>

#include "Base/Content/MiniGameContent.h"
#include "Base/SettingsFile.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/minigames/WalkwayWaves.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Platform/IniFile.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Runtime/FrameRateController.h"

RotatingWalkwayView::RotatingWalkwayView() : m_caps(kEndCapNear, kEndCapFar) {}

void RotatingWalkwayView::Load(const EngineServices& services, bool endCaps)
{
    namespace Walk = MiniGameContent::Walkway;
    m_frame.Load(services, Walk::kFrame.path, Walk::kFrame.name);
    m_caps.Load(services, endCaps);
    const float fps = services.frameRate.GetFPS();
    for (size_t n = 0; n < m_blocks.size(); ++n) {
        PieceKeyFrameModel& block = m_blocks[n];
        block.Load(services, Walk::kBlocks[n].path, Walk::kBlocks[n].name);
        // A block without its model is passed over, here and in the turns. Start and end are both
        // frame 1, so this single Animate call settles the block at rest instead of playing a
        // turn.
        if (KeyFrameModel* model = block.Model()) {
            model->SetAnimSpeed(kBlockSpeed);
            model->SetStartFrame(kRestFrame);
            model->SetEndFrame(kRestFrame);
            model->SetAnimMode(KeyFrameModel::kAnimOnce);
            model->Animate(fps);
        }
    }
    m_shadowImage.Load(services, "Shadow", MiniGameContent::kHeroShadowImage);
    for (size_t k = 0; k < m_arrowImages.size(); ++k)
        m_arrowImages[k].Load(services, Walk::kArrowImages[k].name, Walk::kArrowImages[k].path);
    m_redLed.Load(services, Walk::kRedLed.name, Walk::kRedLed.path);
    m_greenLed.Load(services, Walk::kGreenLed.name, Walk::kGreenLed.path);
    // Waves count from 1 and the array from 0, so the target of wave 1 lands in targets[0].
    std::array<int, WalkwayWaves::kWaves> targets{};
    for (int w = 1; w <= WalkwayWaves::kWaves; ++w)
        targets[static_cast<size_t>(w - 1)] = WalkwayWaves::TargetOf(w);
    m_overlay.Lay(targets);
    // Read once per Load, so a size changed in the settings later reaches the overlay only with
    // the next Load.
    m_screenWidth = IniFile::ReadInt(kSettingsFile, "Video", "Width", 640);
    m_screenHeight = IniFile::ReadInt(kSettingsFile, "Video", "Height", 480);
}

void RotatingWalkwayView::Release(const EngineServices& services)
{
    m_frame.Release(services);
    m_caps.Release(services);
    for (PieceKeyFrameModel& block : m_blocks)
        block.Release(services);
    for (PieceTexture& image : m_arrowImages)
        image.Release(services);
    for (PieceTexture* image : {&m_shadowImage, &m_redLed, &m_greenLed})
        image->Release(services);
}

// Width and depth come from the model and the height from constants, so the box is 4.5 high
// whatever the model. On false, outline is left untouched.
bool RotatingWalkwayView::Outline(PuzzleBox& outline) const
{
    Vector3 low, high;
    if (!m_frame.Extents(low, high))
        return false;
    outline = {{low.x, kOutlineBelow, low.z}, {high.x, kOutlineAbove, high.z}};
    return true;
}

// The frame is cut to a whole number: 4.9 reads as 4, so frame 5 is reported only once it is
// reached. The block number must be 1 to 7; it is not checked.
int RotatingWalkwayView::BlockFrame(int block) const
{
    const KeyFrameModel* model = m_blocks[static_cast<size_t>(block - 1)].Model();
    return model ? static_cast<int>(model->GetCurrentFrame()) : -1;
}

// Only prepares the turn from frame 1 to 21. The block moves as DrawWalkway draws it with animate
// set, so it stands still while it isn't drawn.
void RotatingWalkwayView::TurnAway(int block)
{
    if (KeyFrameModel* model = m_blocks[static_cast<size_t>(block - 1)].Model()) {
        model->SetStartFrame(kRestFrame);
        model->SetEndFrame(kAwayFrame);
        model->SetAnimMode(KeyFrameModel::kAnimOnce);
    }
}

void RotatingWalkwayView::TurnBack(int block)
{
    // The start lies above the end here, so the mode must be the downward one to play 21 to 1.
    if (KeyFrameModel* model = m_blocks[static_cast<size_t>(block - 1)].Model()) {
        model->SetStartFrame(kAwayFrame);
        model->SetEndFrame(kRestFrame);
        model->SetAnimMode(KeyFrameModel::kAnimOnceDown);
    }
}

// Without a shadow the plain pass draws frame, caps and blocks. With one, it draws the caps alone,
// and the blended pass draws frame and blocks.
void RotatingWalkwayView::DrawWalkway(const EngineServices& services, bool plainPass, bool shadowShown,
                                      bool animate) const
{
    const float fps = services.frameRate.GetFPS();
    // The plain pass leaves the frame and the blocks to the shadow pass while a shadow
    // falls on them, so that each is drawn once a frame.
    if (!shadowShown || !plainPass)
        m_frame.Draw(services);
    if (plainPass)
        m_caps.Draw(services);
    if (plainPass && shadowShown)
        return;
    for (const PieceKeyFrameModel& block : m_blocks) {
        if (KeyFrameModel* model = block.Model())
            model->SetAnimSpeed(kBlockSpeed);
        block.AnimateAndDraw(services, fps, animate);
    }
}

void RotatingWalkwayView::DrawPlain(const EngineServices& services, const PiecePlacement& placement,
                                    bool shadowShown, bool animate, const WalkwayWaves* wave)
{
    const GameObject::Colour& c = placement.colour;
    const ScopedPlacement placed(placement);
    glColor4f(c.r, c.g, c.b, c.a);
    DrawWalkway(services, true, shadowShown, animate);
    // A null wave means no overlay. A shown shadow keeps it away too, even with a wave given.
    if (wave && !shadowShown) {
        const WalkwayOverlay::Pictures pictures{
            {&m_arrowImages[0], &m_arrowImages[1], &m_arrowImages[2], &m_arrowImages[3]}, &m_redLed, &m_greenLed};
        m_overlay.Draw(m_screenWidth, m_screenHeight, services.frameRate.GetFPS(), wave->Wave(), wave->Target(),
                       wave->Hits(), pictures);
    }
}

// Without a shadow there is nothing to do, as the plain pass has drawn the frame and the blocks.
// If DrawPlain was told otherwise in the same frame, they would be missing; the other way round,
// they would be drawn and animated twice.
void RotatingWalkwayView::DrawBlended(const EngineServices& services, const PiecePlacement& placement,
                                      const PuzzleShadow& shadow, bool animate) const
{
    if (!shadow.Shown())
        return;
    const GameObject::Colour& c = placement.colour;
    // The callback holds references to this call's arguments, so the mask must not outlive the
    // call.
    const PuzzleShadow::Mask mask{placement.at, placement.heading, {c.r, c.g, c.b, c.a}, [&] {
        DrawWalkway(services, false, true, animate);
    }};
    PuzzleShadow::Draw(mask, shadow.QuadOf(m_shadowImage.GlName()));
}
