/*
 * Loads the puzzle's models and textures, shows each brick's kind by pointing its top face at that
 * kind's texture, and draws the scene in two passes. The board is only read and nothing here
 * watches it: after a cell, the held brick or the falling brick changes, the matching Show call
 * must follow or the old face stays. Load comes first and Release last, because Release hands back
 * the face texture that Load noted before any repainting. Whether the shadow shows decides which
 * pass draws the bridge, and its animation moves on in that same pass.
 */
#include "Glowmarsh/objects/minigames/BrickBreakdownView.h"

#include <GL/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "Glowmarsh/objects/minigames/PuzzleFaceRun.h"
#include "Glowmarsh/objects/minigames/PuzzleShadow.h"
#include "Glowmarsh/objects/piece/ParticleEmitters.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "torvStatic/EngineServices.h"
#include "torvStatic/Models/KeyFrameModel.h"
#include "torvStatic/Models/MeshData.h"
#include "torvStatic/Particles/ParticleSystem.h"
#include "torvStatic/Runtime/FrameRateController.h"

namespace {

namespace Bb = MiniGameContent::Brick;
using Board = BrickBreakdownBoard;

constexpr float kEndCapNear = 6.25f;
constexpr float kEndCapFar = -31.25f;
constexpr float kShadowRaise = 0.1f;  // the shadow over the bridge's planks

// The green burst where a brick drops in: silent until a drop lets it emit.
constexpr EmitterLook kDropSparkle{{0.0f, 0.5f, 0.0f, 0.5f}, {0.5f, 0.25f, 0.125f, 0.0f}, 200, 1.0f, 1.0f, 0.5f,
                                   2.0f, 360.0f, 0, 360.0f};
constexpr uint32_t kDropParticles = 60;

// The six corners of a brick's top face (faces 8 and 9).
constexpr PuzzleFaceRun kTopFace{Bb::kTopFaceFirstEntry, Bb::kTopFaceEntries};

// The held brick's mesh to change: the model's own from then on (see KeyFrameModel).
MeshData* MeshOf(KeyFrameModel* model)
{
    return model ? model->GetMesh() : nullptr;
}

// The held brick's mesh to read, which may be one its copies share.
const MeshData* ShapeOf(const KeyFrameModel* model)
{
    return model ? model->GetMesh() : nullptr;
}

}  // namespace

BrickBreakdownView::BrickBreakdownView() : m_caps(kEndCapNear, kEndCapFar) {}

void BrickBreakdownView::Load(const EngineServices& services, bool endCaps, float bridgeSpeed)
{
    const float fps = services.frameRate.GetFPS();
    m_entry.Load(services, Bb::kEntry.path, Bb::kEntry.name);
    m_bridgeFrame.Load(services, Bb::kBridgeFrame.path, Bb::kBridgeFrame.name);
    m_caps.Load(services, endCaps);
    m_bridge.Load(services, Bb::kBridge.path, Bb::kBridge.name);
    m_floor.Load(services, Bb::kFloor.path, Bb::kFloor.name);
    m_machine.Load(services, Bb::kMachine.path, Bb::kMachine.name);
    m_trolleys.Load(services, fps);
    for (PieceModel& brick : m_bricks)
        brick.Load(services, Bb::kBrick.path, Bb::kBrick.name);
    m_falling.Load(services, Bb::kFalling.path, Bb::kFalling.name);
    if (KeyFrameModel* bridge = m_bridge.Model()) {
        bridge->SetAnimSpeed(bridgeSpeed);
        // Playing from frame 1 to frame 1 pins the bridge to a single frame, and the Animate call
        // applies it here rather than at the first draw.
        m_bridge.Play(1, 1, KeyFrameModel::kAnimOnce);
        bridge->Animate(fps);
    }
    m_shadowImage.Load(services, "Shadow", MiniGameContent::kHeroShadowImage);
    // The index is the kind's number on the board, so the order of kKinds decides which picture
    // each kind shows.
    for (size_t k = 0; k < m_kinds.size(); ++k)
        m_kinds[k].Load(services, Bb::kKinds[k].name, Bb::kKinds[k].path);
    // Has to run before any Show call repaints a face. The first brick stands for all 160, which
    // load the same model, and Release gives this texture to the falling and the held brick too.
    m_authoredTexture = kTopFace.Texture(m_bricks[0].Mesh());
    ParticleEmitters::Add(m_particles, "BrickParticle", kDropSparkle, Vector3(), 0.0f, 0.0f, services, m_sparkId);
}

void BrickBreakdownView::Release(const EngineServices& services)
{
    // The faces are put back while the models are still held; being borrowed, they would otherwise
    // be given up still pointing at kind textures that are released further down.
    for (PieceModel& brick : m_bricks)
        kTopFace.Point(brick.Mesh(), m_authoredTexture);
    kTopFace.Point(m_falling.Mesh(), m_authoredTexture);
    if (KeyFrameModel* held = m_trolleys.HeldModel())
        kTopFace.Point(held->GetMesh(), m_authoredTexture);
    for (PieceModel* model : {&m_entry, &m_bridgeFrame, &m_floor, &m_machine, &m_falling})
        model->Release(services);
    m_caps.Release(services);
    for (PieceModel& brick : m_bricks)
        brick.Release(services);
    m_bridge.Release(services);
    m_trolleys.Release(services);
    m_shadowImage.Release(services);
    for (PieceTexture& kind : m_kinds)
        kind.Release(services);
    m_particles.RemoveAll(services.textures);
    m_sparkId = 0;
    m_sparking = false;
}

PuzzleBox BrickBreakdownView::Outline() const
{
    PuzzleBox outline{{0.0f, 0.0f, 0.0f}, {0.0f, kOutlineMinTop, 0.0f}};
    float top = kOutlineMinTop;
    // Grows the box by one model moved by shiftZ along z; a model without extents leaves it alone.
    // The height is gathered apart in top, so the entry can widen the box without raising it. A
    // floor reaching from z -3 to 3 would count as -15.5 to -9.5.
    const auto widen = [&outline, &top](const PieceModel& model, float shiftZ, bool countsTop) {
        Vector3 lo, hi;
        if (!model.Extents(lo, hi))
            return;
        outline.min = Vector3(std::fmin(outline.min.x, lo.x), std::fmin(outline.min.y, lo.y),
                              std::fmin(outline.min.z, lo.z + shiftZ));
        outline.max = Vector3(std::fmax(outline.max.x, hi.x), outline.max.y, std::fmax(outline.max.z, hi.z + shiftZ));
        if (countsTop)
            top = std::fmax(top, hi.y);
    };
    widen(m_entry, 0.0f, false);
    widen(m_bridgeFrame, 0.0f, true);
    widen(m_floor, kMachineAt, true);
    widen(m_machine, kMachineAt, true);
    outline.max.y = top;
    return outline;
}

void BrickBreakdownView::ShowCell(const Board& board, int cell)
{
    const int8_t kind = board.At(cell).kind;
    // An empty cell holds 99, which would index past the ten kind textures. Its brick keeps the
    // old face unseen, because drawing skips it.
    if (kind >= 0 && kind < Board::kKinds)
        kTopFace.Point(m_bricks[static_cast<size_t>(cell)].Mesh(), KindTexture(kind));
}

void BrickBreakdownView::ShowCells(const Board& board)
{
    for (int cell = 0; cell < Board::kCells; ++cell)
        ShowCell(board, cell);
}

void BrickBreakdownView::ShowHeld(const Board& board)
{
    MeshData* mesh = MeshOf(m_trolleys.HeldModel());
    const int8_t kind = board.HeldKind();
    if (!mesh || kind < 0 || kind >= Board::kKinds)
        return;
    kTopFace.Point(mesh, KindTexture(kind));
    std::vector<float>& uv = mesh->texCoords[0];
    const Board::FaceCoordinates& face = Board::TopFaceCoordinates(board.HeldRotation());
    // The start is doubled because each entry takes two floats, u and v; the face then fills
    // twelve floats for its six corners. An array too short for them is left untouched.
    const size_t first = 2 * Bb::kTopFaceFirstEntry;
    if (uv.size() >= first + face.size())
        std::copy(face.begin(), face.end(), uv.begin() + static_cast<std::ptrdiff_t>(first));
}

void BrickBreakdownView::ShowFalling(int8_t kind)
{
    // The kind must be 0 to 9, as KindTexture indexes its array directly; a falling brick that was
    // never released still holds 99.
    kTopFace.Point(m_falling.Mesh(), KindTexture(kind));
}

uint32_t BrickBreakdownView::CellTexture(int cell) const
{
    return kTopFace.Texture(m_bricks[static_cast<size_t>(cell)].Mesh());
}

uint32_t BrickBreakdownView::HeldTexture() const
{
    const MeshData* mesh = ShapeOf(m_trolleys.HeldModel());
    return mesh ? kTopFace.Texture(mesh) : 0;
}

std::optional<Board::FaceCoordinates> BrickBreakdownView::HeldFaceCoordinates() const
{
    const MeshData* mesh = ShapeOf(m_trolleys.HeldModel());
    const size_t first = 2 * Bb::kTopFaceFirstEntry;
    Board::FaceCoordinates face{};
    if (!mesh || mesh->texCoords[0].size() < first + face.size())
        return std::nullopt;
    std::copy_n(mesh->texCoords[0].begin() + static_cast<std::ptrdiff_t>(first), face.size(), face.begin());
    return face;
}

void BrickBreakdownView::PlayBridge(uint32_t from, uint32_t to, int32_t mode, float speed)
{
    if (KeyFrameModel* bridge = m_bridge.Model()) {
        bridge->SetAnimSpeed(speed);
        m_bridge.Play(from, to, mode);
    }
}

void BrickBreakdownView::Sparkle(const Vector3& at)
{
    if (ParticleSystem* sparkle = m_particles.Find(m_sparkId)) {
        sparkle->SetMaxParticles(kDropParticles);
        // The point must already include the game's position and heading, since DrawBlended draws
        // the particles outside the placement.
        sparkle->SetPosition(at.x, at.y, at.z);
        m_sparking = true;
    }
}

void BrickBreakdownView::StopSparkle()
{
    if (ParticleSystem* sparkle = m_particles.Find(m_sparkId))
        sparkle->SetMaxParticles(0);
    m_sparking = false;
}

const ParticleSystem* BrickBreakdownView::DropSparkle() const
{
    return m_sparking ? m_particles.Find(m_sparkId) : nullptr;
}

void BrickBreakdownView::DrawPlain(const EngineServices& services, const Placement& placement, const Board& board,
                                   bool shadowShown, bool animate) const
{
    const GameObject::Colour& c = placement.colour;
    const float fps = services.frameRate.GetFPS();
    const ScopedPlacement placed(placement);
    glColor4f(c.r, c.g, c.b, c.a);
    // A brick is drawn in the body's texture and its kind's face, starting with the one
    // the brick before ended with (MeshData::DrawRuns): the bricks of a kind drawn one
    // after another change the bound texture once a brick instead of twice. Only where
    // the order cannot show, as with blending it would.
    std::array<int, Board::kCells> order{};
    // Cell order is the fallback and also the order within a kind, since the sort is stable; empty
    // cells, with kind 99, go last.
    std::iota(order.begin(), order.end(), 0);
    if (MeshData::DrawOrderCannotShow())
        std::stable_sort(order.begin(), order.end(),
                         [&board](int a, int b) { return board.At(a).kind < board.At(b).kind; });
    for (const int cell : order) {
        const Board::Cell& brick = board.At(cell);
        if (brick.shown == 0.0f)
            continue;
        glPushMatrix();
        // A cell's z already includes the machine's offset (1.875 - 12.5 is -10.625), so the
        // bricks are drawn before the shift by kMachineAt. Moving first and turning second spins
        // each brick about its own axis instead of swinging it around the position.
        glTranslatef(brick.x, brick.y, brick.z);
        glRotatef(brick.rotation, 0.0f, 1.0f, 0.0f);
        m_bricks[static_cast<size_t>(cell)].Draw(services);
        glPopMatrix();
    }
    if (!shadowShown) {
        m_entry.Draw(services);
        glPushMatrix();
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        m_entry.Draw(services);
        glPopMatrix();
    }
    m_bridgeFrame.Draw(services);
    // Drawing the bridge also advances it, so drawing it in both passes would move it twice a
    // frame.
    if (!shadowShown)
        m_bridge.AnimateAndDraw(services, fps, animate);
    glPushMatrix();
    glTranslatef(0.0f, 0.0f, kMachineAt);
    if (!shadowShown)
        m_floor.Draw(services);
    m_machine.Draw(services);
    // Depth goes before across here, the reverse of CellIndex, and swapping the two ints would
    // still compile.
    m_trolleys.Draw(services, board.Depth(), board.Across(), !board.Falling().active, animate);
    if (const Board::FallingBrick& falling = board.Falling(); falling.active) {
        glPushMatrix();
        // Still inside the machine's shift, so a lane of 1.875 ends up at z -10.625, the same row
        // as the cell the brick will land in.
        glTranslatef(falling.x, falling.y, falling.lane);
        glRotatef(falling.rotation, 0.0f, 1.0f, 0.0f);
        m_falling.Draw(services);
        glPopMatrix();
    }
    glPopMatrix();
    m_caps.Draw(services);
}

void BrickBreakdownView::DrawBlended(const EngineServices& services, const Placement& placement,
                                     const PuzzleShadow& shadow, bool animate)
{
    shadow.DrawOver(placement, m_shadowImage.GlName(), kShadowRaise, [&] {
        m_entry.Draw(services);
        // With the shadow shown this is the bridge's one drawing of the frame: it moves on here.
        m_bridge.AnimateAndDraw(services, services.frameRate.GetFPS(), animate);
        // Nothing in this callback undoes the shift, so whatever stands at the position itself has
        // to be drawn above it.
        glTranslatef(0.0f, 0.0f, kMachineAt);
        m_floor.Draw(services);
    });
    ParticleEmitters::StepAndDraw(m_particles, services.frameRate.GetFPS(), animate);
}
