/*
 * Draws the board with animated models and keeps what the animation needs beside it: which pieces
 * are out, which have landed and which burst belongs to each. SetPicture has to come before Load,
 * because Load is what points the piece faces at the picture; Release restores the faces and lets
 * the picture go. The container opens, LaunchPiece and LandPiece take the pieces one by one, and
 * Settle sends them all on to their resting frames. The draw methods step the animations as well
 * as drawing them, while the cells come from MovePuzzleBoard on each draw.
 */
#include "Glowmarsh/objects/minigames/MovePuzzleView.h"

#include <GL/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/piece/HeadingTurn.h"
#include "Glowmarsh/objects/piece/ParticleEmitters.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace Mp = MiniGameContent::Move;

MovePuzzleView::MovePuzzleView() : m_caps(kEndCapNear, kEndCapFar) {}

// Only the texture is replaced here; the faces of pieces already loaded are not pointed at the new
// one.
void MovePuzzleView::SetPicture(const EngineServices& services, const std::string& file)
{
    m_picture.Release(services);
    m_picture.Load(services, file, file);
}

void MovePuzzleView::Load(const EngineServices& services, bool endCaps)
{
    const float fps = services.frameRate.GetFPS();
    m_indicator.Load(services, Mp::kIndicator.name, Mp::kIndicator.path);
    m_static.Load(services, Mp::kStatic.path, Mp::kStatic.name);
    m_caps.Load(services, endCaps);
    m_container.Load(services, Mp::kContainer.path, Mp::kContainer.name);
    for (size_t p = 0; p < m_pieces.size(); ++p)
        m_pieces[p].model.Load(services, Mp::kPieces[p].path, Mp::kPieces[p].name);
    // Playing from frame 1 to frame 1 and stepping once leaves the model standing at its first
    // frame.
    const auto rest = [fps](PieceKeyFrameModel& model, float speed) {
        if (KeyFrameModel* m = model.Model()) {
            m->SetAnimSpeed(speed);
            model.Play(1, 1, KeyFrameModel::kAnimOnce);
            m->Animate(fps);
        }
    };
    rest(m_container, kContainerSpeed);
    for (Piece& piece : m_pieces)
        rest(piece.model, kPieceSpeed);
    // Read before the faces are changed, and from piece 0 alone: Release puts this one texture
    // back on all the pieces.
    const KeyFrameModel* first = m_pieces[0].model.Model();
    m_authoredTexture = kPictureFace.Texture(first ? first->GetMesh() : nullptr);
    if (m_picture.GlName() != 0)
        for (Piece& piece : m_pieces)
            if (KeyFrameModel* m = piece.model.Model())
                kPictureFace.Point(m->GetMesh(), m_picture.GlName());
    m_shadowImage.Load(services, "Shadow", MiniGameContent::kHeroShadowImage);
}

void MovePuzzleView::Release(const EngineServices& services)
{
    m_static.Release(services);
    m_caps.Release(services);
    m_container.Release(services);
    for (Piece& piece : m_pieces) {
        // The models are borrowed, so their faces must get the old texture back while the mesh is
        // still held and before the picture they show is released.
        if (KeyFrameModel* m = piece.model.Model())
            kPictureFace.Point(m->GetMesh(), m_authoredTexture);
        piece.model.Release(services);
    }
    for (PieceTexture* texture : {&m_indicator, &m_picture, &m_shadowImage})
        texture->Release(services);
    m_particles.RemoveAll(services.textures);
    // The ids belonged to the bursts just removed; 0 stands for no burst.
    for (Piece& piece : m_pieces)
        piece.sparkleId = 0;
}

uint32_t MovePuzzleView::PieceFaceTexture(int piece) const
{
    const KeyFrameModel* m = m_pieces[static_cast<size_t>(piece)].model.Model();
    return m ? kPictureFace.Texture(m->GetMesh()) : 0;
}

PuzzleBox MovePuzzleView::Outline() const
{
    // Without the frame's model the box has height but no width or depth. With it, x and z come
    // from the model and the heights stay fixed.
    PuzzleBox outline{{0.0f, kOutlineLow, 0.0f}, {0.0f, kOutlineHigh, 0.0f}};
    if (Vector3 lo, hi; m_static.Extents(lo, hi)) {
        outline.min = Vector3(lo.x, kOutlineLow, lo.z);
        outline.max = Vector3(hi.x, kOutlineHigh, hi.z);
    }
    return outline;
}

void MovePuzzleView::OpenContainer()
{
    m_container.Play(1, kContainerOpen, KeyFrameModel::kAnimOnce);
}

bool MovePuzzleView::ContainerOpen() const
{
    return m_container.Reached(kContainerOpen);
}

void MovePuzzleView::CloseContainer()
{
    // Plays back from the frame reached to frame 1, at 15 where opening ran at 7.5. The lower
    // bound of 1 keeps the start from lying below the end, and a negative frame from becoming a
    // huge unsigned one.
    if (KeyFrameModel* container = m_container.Model()) {
        container->SetAnimSpeed(kPieceSpeed);
        m_container.Play(static_cast<uint32_t>(std::max(container->GetCurrentFrame(), 1)), 1,
                         KeyFrameModel::kAnimOnceDown);
    }
}

void MovePuzzleView::LaunchPiece(int piece, const PiecePlacement& placement, const EngineServices& services)
{
    const size_t index = static_cast<size_t>(piece);
    Piece& launched = m_pieces[index];
    launched.model.Play(1, kPieceOut, KeyFrameModel::kAnimOnce);
    launched.out = true;
    // Example: piece 8 is in column 2 and row 1, so its offset is x -0.625, z 0.16. The burst gets
    // a world position, so the offset has to be turned to the object's heading by hand.
    float x = kSparkleX[index % Board::kColumns], z = kSparkleZ[index / Board::kColumns];
    if (placement.heading != 0.0f)
        HeadingTurn::Turn(x, z, -placement.heading);
    float shade[3];
    // Each channel comes out between 0 and 0.49. The draws share std::rand() with the board's
    // shuffle, so adding or dropping one shifts the later draws of a seeded run.
    for (float& c : shade)
        c = static_cast<float>(std::rand() % kSparkleShades) * kSparkleShadeStep;
    const EmitterLook look{{shade[0], shade[1], shade[2], 0.75f},
                           {shade[0] / 2.0f, shade[1] / 2.0f, shade[2] / 2.0f, 0.0f},
                           60, 1.5f, 0.5f, 0.35f, 1.25f, 360.0f, 10, 360.0f};
    char name[16];
    // Pads to two digits, as in particle08, so each piece's burst has its own name; with its
    // terminator it takes 11 of the 16 bytes.
    std::snprintf(name, sizeof name, "particle%.2zu", index);
    ParticleEmitters::Add(m_particles, name, look, placement.at + Vector3(x, kSparkleY, z), 0.0f, 0.0f, services,
                          launched.sparkleId);
}

void MovePuzzleView::LandPiece(int piece, const EngineServices& services)
{
    Piece& flying = m_pieces[static_cast<size_t>(piece)];
    // Can be called every frame: it acts once, when a launched piece has reached the end of its
    // flight at frame 29.
    if (!flying.out || flying.landed || !flying.model.Reached(kPieceOut))
        return;
    flying.landed = true;
    m_particles.Remove(flying.sparkleId, services.textures);
    flying.sparkleId = 0;
}

void MovePuzzleView::PutPiecesAway()
{
    for (Piece& piece : m_pieces)
        piece.out = false;
}

void MovePuzzleView::Settle()
{
    // Only the end frame moves, so nothing starts again from frame 1: an opened container goes on
    // from 22 to 52, and a landed piece from 29 to 60.
    if (KeyFrameModel* container = m_container.Model()) {
        container->SetEndFrame(kContainerRest);
        container->SetAnimMode(KeyFrameModel::kAnimOnce);
    }
    for (Piece& piece : m_pieces)
        if (KeyFrameModel* model = piece.model.Model()) {
            model->SetEndFrame(kPieceHome);
            model->SetAnimMode(KeyFrameModel::kAnimOnce);
        }
}

bool MovePuzzleView::Settled() const
{
    // The pieces alone decide; the container's own run to frame 52 is not tested.
    return std::all_of(m_pieces.begin(), m_pieces.end(),
                       [](const Piece& piece) { return piece.model.Reached(kPieceHome); });
}

void MovePuzzleView::DrawPlain(const EngineServices& services, const PiecePlacement& placement, const Board& board,
                               bool piecesShown, bool animate) const
{
    const GameObject::Colour& c = placement.colour;
    const float fps = services.frameRate.GetFPS();
    const ScopedPlacement placed(placement);
    glColor4f(c.r, c.g, c.b, c.a);
    m_static.Draw(services);
    m_caps.Draw(services);
    m_container.AnimateAndDraw(services, fps, animate);
    if (piecesShown) {
        for (int p = 0; p < Board::kPieces; ++p) {
            const Piece& piece = m_pieces[static_cast<size_t>(p)];
            if (!piece.out)
                continue;
            if (KeyFrameModel* model = piece.model.Model())
                model->SetAnimSpeed(kPieceSpeed);
            const uint8_t cell = board.CellOf(p);
            // The carried piece is in no cell. It must be skipped before CellX and CellY are
            // called, since 255 would index past the end of their tables.
            if (cell == Board::kNone)
                continue;
            glPushMatrix();
            // The model already stands in its home cell, so it is shifted only by the difference.
            // Example: piece 8 in cell 1 moves by x 1.2375 - 2.4875 = -1.25 and y 0 - 1.175 =
            // -1.175; at home the shift is zero.
            glTranslatef(Board::CellX(cell) - Board::CellX(p), Board::CellY(cell) - Board::CellY(p), 0.0f);
            piece.model.AnimateAndDraw(services, fps, animate);
            glPopMatrix();
        }
    }
}

void MovePuzzleView::DrawCursor(const PiecePlacement& placement, const Board& board, bool carrying) const
{
    const int cursor = board.Cursor();
    const uint8_t under = board.Current()[static_cast<size_t>(cursor)];
    // While carrying, the cursor is on the spare row, where an empty cell means that the column
    // below has room.
    const bool possible = carrying ? under == Board::kNone : under != Board::kNone;
    const float x = Board::CellX(cursor), y = Board::CellY(cursor), h = kCursorHalf;
    const ScopedPlacement placed(placement);
    // Cell positions count from the grid's origin, so the quad needs this shift. The pieces do
    // without it because they use differences between cells.
    glTranslatef(Board::kGridX, Board::kGridY, Board::kGridZ);
    glBindTexture(GL_TEXTURE_2D, m_indicator.GlName());
    glColor4f(possible ? 0.0f : 1.0f, possible ? 1.0f : 0.0f, 0.0f, 1.0f);
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(x - h, y - h, kCursorZ);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(x + h, y - h, kCursorZ);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(x + h, y + h, kCursorZ);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(x - h, y + h, kCursorZ);
    glEnd();
}

void MovePuzzleView::DrawBlended(const EngineServices& services, const PiecePlacement& placement,
                                 const PuzzleShadow& shadow, bool animate)
{
    // The frame and the container are handed over as what the shadow is drawn over; the pieces are
    // not among them.
    shadow.DrawOver(placement, m_shadowImage.GlName(), 0.0f, [&] {
        m_static.Draw(services);
        m_container.AnimateAndDraw(services, services.frameRate.GetFPS(), animate);
    });
    // The bursts were given world positions at launch, so no placement is set for them here.
    ParticleEmitters::StepAndDraw(m_particles, services.frameRate.GetFPS(), animate);
}
