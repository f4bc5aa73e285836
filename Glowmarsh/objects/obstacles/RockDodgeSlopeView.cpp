/*
 * Draws a straight climbing walkway, the rocks on it and their shadows in two passes, and the
 * walkway's outline on the map. Load comes first and fixes the random decorations; after that the
 * passes take what they show from the Scene and change nothing in the view. DrawPlain and
 * DrawBlended share the work: the walkway's pieces go to the blended pass when the hero's shadow
 * is on, so both passes of a frame must be given the same shadow state. Rocks are divided by their
 * state and, while rolling, by one distance test that is the exact opposite in the two passes, so
 * no rock is drawn twice.
 */
#include "Glowmarsh/objects/obstacles/RockDodgeSlopeView.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>

#include "Base/Content/ObstacleContent.h"
#include "Glowmarsh/objects/obstacles/RockDodgeFloor.h"
#include "Glowmarsh/objects/piece/CavernModelPath.h"
#include "Glowmarsh/objects/piece/MapOutline.h"
#include "Glowmarsh/objects/piece/ScopedPlacement.h"
#include "Glowmarsh/objects/piece/ShadowQuad.h"
#include "Glowmarsh/objects/tiles/FloorTilt.h"
#include "Glowmarsh/objects/tiles/HeroBlobShadow.h"
#include "torvStatic/View/Frustum.h"

namespace {

namespace F = RockDodgeFloor;

// Radii of the spheres tested against the frustum. A piece is 12.5 square on the map, so its
// corners lie about 8.84 from its centre and fit in a sphere of 10.
constexpr float kPieceSphere = 10.0f;
constexpr float kRockSphere = 3.0f;

// Pads to two digits, as the model names need: "Path_Slope_" with 3 gives "Path_Slope_03".
std::string Numbered(std::string_view stem, int number)
{
    return std::string(stem) + (number < 10 ? "0" : "") + std::to_string(number);
}

bool Visible(const RockDodgeSlopeView::Scene& scene, const Vector3& centre, float radius)
{
    return scene.frustum == nullptr || scene.frustum->IsSphereVisible(centre.x, centre.y, centre.z, radius);
}

// Piece k's centre in world axes (k 0 .. n-1).
Vector3 PieceCentre(const RockDodgeSlopeView::Scene& scene, int32_t piece)
{
    const Vector3& at = scene.placement.at;
    const std::optional<SlopeAxis> axis = SlopeAxis::Of(scene.placement.heading);
    if (!axis || piece == 0)
        return at;
    const float along = F::kPieceLength * static_cast<float>(piece);
    // Both branches come to piece - 1: piece 1 starts climbing from the bottom piece's own height.
    // In a slope of ten pieces the last one, piece 9, lies 8 rises up.
    const int32_t rise = piece == scene.pieces - 1 ? scene.pieces - 2 : piece - 1;
    return Vector3(at.x + axis->uphillX * along, at.y + F::kPieceRise * static_cast<float>(rise),
                   at.z + axis->uphillZ * along);
}

// Pieces 1 .. n-1, each in view: the model `pick` gives for it (piece k, whether it is
// the last) moved uphill and raised onto the piece, in the walkway's own transform.
template <typename Pick>
void DrawUphill(const EngineServices& services, const RockDodgeSlopeView::Scene& scene, Pick pick)
{
    const int32_t pieces = scene.pieces;
    // Starts at 1 because the bottom piece is level and DrawBases draws it itself.
    for (int32_t k = 1; k < pieces; ++k) {
        if (!Visible(scene, PieceCentre(scene, k), kPieceSphere))
            continue;
        const bool last = k == pieces - 1;
        const PieceModel& model = pick(k, last);
        // Each piece is placed from the walkway's origin, so its matrix is pushed and popped;
        // without that the offsets would add up from piece to piece. Uphill is -z here, and the
        // height agrees with PieceCentre, so the sphere tested is the one around the piece drawn.
        glPushMatrix();
        glTranslatef(0.0f, F::kPieceRise * static_cast<float>(last ? pieces - 2 : k - 1),
                     -F::kPieceLength * static_cast<float>(k));
        model.Draw(services);
        glPopMatrix();
    }
}

}  // namespace

void RockDodgeSlopeView::Load(const EngineServices& services, int32_t pieces)
{
    namespace C = ObstacleContent;
    m_rock.Load(services, CavernModelPath(C::kDodgeRock.file), C::kDodgeRock.name);
    m_incline.Load(services, CavernModelPath(C::kDodgeIncline.file), C::kDodgeIncline.name);
    m_inclineStart.Load(services, CavernModelPath(C::kDodgeInclineStart.file), C::kDodgeInclineStart.name);
    m_inclineEnd.Load(services, CavernModelPath(C::kDodgeInclineEnd.file), C::kDodgeInclineEnd.name);
    m_broken.Load(services, CavernModelPath(C::kDodgeBroken.file), C::kDodgeBroken.name);
    // Gives 1 to 6, the numbers in the file names. The draws from std::rand() run start, end, then
    // middle pieces, so changing their order changes the look a given seed produces.
    const int start = std::rand() % 6 + 1;
    m_startDecoration.Load(services, CavernModelPath(Numbered("Path_Slope_StartCap_", start)),
                           Numbered("CavPathSlopeStart", start));
    const int end = std::rand() % 6 + 1;
    m_endDecoration.Load(services, CavernModelPath(Numbered("Path_Slope_EndCap_", end)),
                         Numbered("CavPathSlopeEnd", end));
    for (int i = 0; i < 6; ++i)
        m_middleDecorations[static_cast<size_t>(i)].Load(services, CavernModelPath(Numbered("Path_Slope_", i + 1)),
                                                         Numbered("CavPathSlope", i + 1));
    // Entry i belongs to middle piece i + 2. The index is unchecked, so `pieces` must not exceed
    // 52: that count writes entry 49, the last of the 50.
    for (int32_t i = 0; i <= pieces - 3; ++i)
        m_variants[static_cast<size_t>(i)] = std::rand() % 6;
    m_rockShadow.Load(services, "RockShadow", "Data\\Images\\WumpetShadow.png");
}

void RockDodgeSlopeView::Release(const EngineServices& services)
{
    for (PieceModel* model : {&m_rock, &m_incline, &m_inclineStart, &m_inclineEnd, &m_broken, &m_startDecoration,
                              &m_endDecoration})
        model->Release(services);
    for (PieceModel& model : m_middleDecorations)
        model.Release(services);
    m_rockShadow.Release(services);
}

bool RockDodgeSlopeView::MaskOpaque() const
{
    // Only the models DrawBases uses count here, because those are the ones handed to the hero's
    // shadow; the decorations play no part in the mask.
    return m_broken.DrawsOpaque() && m_inclineStart.DrawsOpaque() && m_incline.DrawsOpaque() &&
           m_inclineEnd.DrawsOpaque();
}

// In the walkway's own transform. Off the four headings only the bottom piece shows.
void RockDodgeSlopeView::DrawBases(const EngineServices& services, const Scene& scene) const
{
    if (Visible(scene, PieceCentre(scene, 0), kPieceSphere)) {
        m_broken.Draw(services);
        // The broken piece is one half drawn twice, the second time turned to the far side of the
        // break. The second half turn completes 360 degrees and so restores the matrix that
        // DrawUphill builds on; dropping it would send the inclines the wrong way.
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
        m_broken.Draw(services);
        glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    }
    if (!SlopeAxis::Of(scene.placement.heading))
        return;
    DrawUphill(services, scene, [this](int32_t k, bool last) -> const PieceModel& {
        // Piece 1 is tested before the last one. The shortest slope, three pieces, has a start
        // incline and an end incline and no middle.
        return k == 1 ? m_inclineStart : last ? m_inclineEnd : m_incline;
    });
}

void RockDodgeSlopeView::DrawDecorations(const EngineServices& services, const Scene& scene) const
{
    if (!SlopeAxis::Of(scene.placement.heading))
        return;
    DrawUphill(services, scene, [this](int32_t k, bool last) -> const PieceModel& {
        // Start and end are picked off first, so Variant is asked only for pieces 2 to pieces - 2;
        // for piece 1 its index, k - 2, would be negative.
        return k == 1 ? m_startDecoration
               : last ? m_endDecoration
                      : m_middleDecorations[static_cast<size_t>(Variant(k))];
    });
}

void RockDodgeSlopeView::DrawRock(const RollingRocks::Rock& rock, float heading, const EngineServices& services) const
{
    // The spin comes after the heading, so the rock turns about its own x axis, across the
    // walkway. The colour is left to the caller, which sets the fade through it.
    const ScopedPlacement placed(rock.position, heading);
    glRotatef(rock.spinAngle, 1.0f, 0.0f, 0.0f);
    m_rock.Draw(services);
}

void RockDodgeSlopeView::DrawPlain(const EngineServices& services, const Scene& scene, bool shadowOn) const
{
    const PiecePlacement& placement = scene.placement;
    const GameObject::Colour& colour = placement.colour;
    glPushMatrix();
    {
        // This placement ends before the rocks are drawn: their positions are in world axes, and
        // DrawRock sets a placement of its own.
        const ScopedPlacement placed(placement.at, placement.heading);
        glColor4f(colour.r, colour.g, colour.b, colour.a);
        if (!shadowOn)
            DrawBases(services, scene);
        DrawDecorations(services, scene);
    }
    const std::optional<SlopeGeometry>& slope = scene.geometry;
    // Without geometry the loop ends at once, so an off-grid heading shows no rocks.
    for (size_t slot = 0; slot < RollingRocks::kSlots && slope; ++slot) {
        const RollingRocks::Rock& rock = scene.rocks.At(slot);
        const bool onSlope = rock.state == RollingRocks::State::Bouncing ||
                             (rock.state == RollingRocks::State::Rolling &&
                              slope->axis.Along(placement.at, rock.position) > F::kBreakHalfWidth);
        if (onSlope && Visible(scene, rock.position, kRockSphere))
            DrawRock(rock, placement.heading, services);
    }
    glPopMatrix();
}

void RockDodgeSlopeView::DrawBlended(const EngineServices& services, const Scene& scene,
                                     const HeroBlobShadow& shadow, float heroY, float tilt) const
{
    const PiecePlacement& placement = scene.placement;
    const std::optional<SlopeGeometry>& slope = scene.geometry;
    if (slope) {
        const float h0 = slope->TopHeight() - 0.2f;
        // Fading in as they drop, fading out as they fall through the break.
        for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
            const RollingRocks::Rock& rock = scene.rocks.At(slot);
            if (rock.state == RollingRocks::State::Dropping && Visible(scene, rock.position, kPieceSphere)) {
                // Alpha grows as the rock nears h0. With a drop height of 25, a rock 10 above h0
                // gets 1 - 10 / 25 = 0.6.
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f - (rock.position.y - h0) / scene.dropHeight);
                DrawRock(rock, placement.heading, services);
            }
        }
        for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
            const RollingRocks::Rock& rock = scene.rocks.At(slot);
            if (rock.state == RollingRocks::State::Rolling &&
                slope->axis.Along(placement.at, rock.position) <= F::kBreakHalfWidth &&
                Visible(scene, rock.position, kPieceSphere)) {
                // Fades with the distance from the walkway's base height: 2 below it gives 0.6,
                // and from 5 on nothing is left, since OpenGL clamps a negative alpha to 0.
                glColor4f(1.0f, 1.0f, 1.0f, 1.0f - 0.2f * std::fabs(rock.position.y - placement.at.y));
                DrawRock(rock, placement.heading, services);
            }
        }
    }
    if (shadow.IsOn()) {
        const GameObject::Colour& c = placement.colour;
        const float rgba[4] = {c.r, c.g, c.b, c.a};
        // The pieces go in as a callback because DrawPlain left them out while the shadow is on.
        shadow.Draw(placement.at, placement.heading, rgba, heroY, [&] { DrawBases(services, scene); },
                    Visible(scene, shadow.Position(), kPieceSphere), FloorTilt::Of(placement.heading, tilt));
    }
    if (slope)
        DrawRockShadows(scene, *slope);
}

void RockDodgeSlopeView::DrawRockShadows(const Scene& scene, const SlopeGeometry& slope) const
{
    const float h0 = slope.TopHeight() - 0.2f;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, m_rockShadow.GlName());
    for (size_t slot = 0; slot < RollingRocks::kSlots; ++slot) {
        const RollingRocks::Rock& rock = scene.rocks.At(slot);
        const Vector3& p = rock.position;
        float y = 0.0f, alpha = 1.0f, half = 1.0f;
        switch (rock.state) {
        case RollingRocks::State::Dropping: {
            const float over = p.y - h0;
            // The shadow appears only in the last 10 units of the drop. The `continue` belongs to
            // the for loop and skips the drawing below; `break` leads to it.
            if (!(over < 10.0f) || !Visible(scene, Vector3(p.x, h0 + 0.015f, p.z), kPieceSphere))
                continue;
            y = h0 + 0.015f;
            alpha = 1.0f - over / scene.dropHeight;
            // Shadow size follows its strength: 5 above h0 with a drop height of 25 gives alpha
            // 0.8 and half size 0.9.
            half = 0.5f + 0.5f * alpha;
            break;
        }
        case RollingRocks::State::Bouncing: {
            const float travelled = slope.LaneStartAlong() - slope.axis.Along(slope.origin, p);
            // The shadow stays on the slope while the rock hops above it, so its height comes from
            // the distance travelled, not from p.y. After 10 units it has sunk by 2.075.
            const float b = slope.TopHeight() - 0.25f - 0.2075f * travelled;
            if (!Visible(scene, Vector3(p.x, b + 0.015f, p.z), kPieceSphere))
                continue;
            y = b + 0.005f;
            break;
        }
        case RollingRocks::State::Rolling:
            if (!Visible(scene, Vector3(p.x, p.y - 0.85f, p.z), kPieceSphere))
                continue;
            // The lift depends on exact tilt values: a rock at height 10 has its shadow at 9.15
            // when level, at 9.2 when tilted 7.5, and at 9.1 at any other tilt.
            y = p.y - 0.9f + (rock.tilt == 0.0f ? 0.05f : rock.tilt == 7.5f ? 0.1f : 0.0f);
            break;
        case RollingRocks::State::Idle: continue;
        }
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        const ScopedPlacement placed(Vector3(p.x, y, p.z), scene.placement.heading);
        glRotatef(rock.tilt, 1.0f, 0.0f, 0.0f);
        ShadowQuad::Draw(half);
    }
}

// At heading 0 in outline units (two to a level unit).
void RockDodgeSlopeView::DrawMapOutline(int32_t pieces, float scale)
{
    // The same jagged line is drawn twice with z mirrored, giving the two edges of the break.
    for (const float side : {1.0f, -1.0f}) {
        glBegin(GL_LINE_STRIP);
        for (const auto& [x, z] : {std::pair{-12.5f, 12.5f}, {-12.5f, 8.0f}, {-6.25f, 7.0f}, {0.0f, 9.0f},
                                   {6.25f, 7.0f}, {12.5f, 8.5f}, {12.5f, 12.5f}})
            MapOutline::Vertex(x, side * z, scale);
        glEnd();
    }
    const int32_t m = pieces - 2;
    for (const float x : {-12.5f, 12.5f}) {
        glBegin(GL_LINE_STRIP);
        MapOutline::RaisedVertex(x, 2.5f, -37.5f, scale);
        MapOutline::RaisedVertex(x, 0.25f, -18.5f, scale);
        MapOutline::RaisedVertex(x, 0.0f, -12.5f, scale);
        glEnd();
        glBegin(GL_LINES);
        // Covers the middle pieces, k being piece k + 1. With ten pieces, k = 7 ends at height 20
        // and z -212.5, where the strip for the top piece begins; with three pieces the loop does
        // not run and the first strip meets the top one directly.
        for (int32_t k = 1; k <= pieces - 3; ++k) {
            const float kf = static_cast<float>(k);
            MapOutline::RaisedVertex(x, 2.5f * kf + 2.5f, -25.0f * kf - 37.5f, scale);
            MapOutline::RaisedVertex(x, 2.5f * kf, -25.0f * kf - 12.5f, scale);
        }
        glEnd();
        const float mf = static_cast<float>(m);
        glBegin(GL_LINE_STRIP);
        MapOutline::RaisedVertex(x, 2.5f * mf + 2.5f, -25.0f * mf - 37.5f, scale);
        MapOutline::RaisedVertex(x, 2.5f * mf + 2.25f, -25.0f * mf - 31.5f, scale);
        MapOutline::RaisedVertex(x, 2.5f * mf, -25.0f * mf - 12.5f, scale);
        glEnd();
    }
}
