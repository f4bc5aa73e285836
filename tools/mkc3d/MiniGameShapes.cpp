#include "tools/mkc3d/MiniGameShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "tools/mkc3d/BrickBreakdownShapes.h"
#include "tools/mkc3d/MovePuzzleShapes.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using namespace MiniGameShapes::Materials;

namespace Seq = MiniGameContent::Sequence;
namespace Desk = MiniGameContent::Kiosk;
namespace Pair = MiniGameContent::Pairing;
namespace Bats = MiniGameContent::Bat;
namespace Walk = MiniGameContent::Walkway;
namespace Ham = MiniGameContent::Hammer;

constexpr float kPi = std::numbers::pi_v<float>;

using MiniGameShapes::KeyFramed;
using MiniGameShapes::NewShape;

// A straight path piece 12.5 square with its walls, and the seat's pedestal in the middle.
C3dFile MachineBody()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    for (float side : {-1.0f, 1.0f}) {
        const float inner = 3.75f * side, outer = 6.25f * side;
        s.Box({std::fmin(inner, outer), -0.5f, -6.25f}, {std::fmax(inner, outer), 1.6f, 6.25f}, Stone);
        s.Box({std::fmin(inner, outer) + 0.4f * (side < 0 ? 1.0f : 0.0f), 1.6f, -2.0f},
              {std::fmax(inner, outer) - 0.4f * (side > 0 ? 1.0f : 0.0f), 4.5f, 2.0f}, Metal);
    }
    s.Box({-0.9f, 0.0f, -0.9f}, {0.9f, 3.9f, 0.9f}, Metal);
    s.Box({-1.2f, 3.9f, -1.2f}, {1.2f, 4.3f, 1.2f}, Seat);
    return s.Take();
}

// One of the eight doors about the seat, standing at +z; it sinks into the floor.
C3dFile MachineDoor()
{
    return KeyFramed(Seq::kDoor.frames, [](Shape& s, unsigned frame) {
        const float open = std::fmin(static_cast<float>(frame - 1) / 6.0f, 1.0f);
        const float drop = open * 4.3f;
        s.Box({-1.15f, -drop, 2.85f}, {1.15f, 4.0f - drop, 3.15f}, Door);
        s.Box({-1.15f, 4.0f - drop, 2.8f}, {1.15f, 4.25f - drop, 3.2f}, Metal);
    });
}

C3dFile BatBody()
{
    Shape s = NewShape();
    s.Box({-0.3f, -0.25f, -0.55f}, {0.3f, 0.25f, 0.45f}, Fur);
    return s.Take();
}

C3dFile BatHead()
{
    Shape s = NewShape();
    s.Box({-0.22f, -0.2f, -0.15f}, {0.22f, 0.22f, 0.25f}, Fur);
    for (float side : {-1.0f, 1.0f})  // the ears
        s.Box({0.08f * side - 0.06f, 0.22f, -0.05f}, {0.08f * side + 0.06f, 0.42f, 0.05f}, Fur);
    return s.Take();
}

C3dFile BatLegs()
{
    Shape s = NewShape();
    for (float side : {-1.0f, 1.0f})
        s.Box({0.15f * side - 0.05f, -0.5f, -0.05f}, {0.15f * side + 0.05f, 0.0f, 0.05f}, Metal);
    return s.Take();
}

// Two wings beating once over key frames 1 to 22.
C3dFile BatWings()
{
    return KeyFramed(Seq::kBatWings.frames, [](Shape& s, unsigned frame) {
        const float beat = std::sin(2.0f * kPi * static_cast<float>(frame - 1) / 21.0f);
        for (float side : {-1.0f, 1.0f}) {
            const float tipY = 0.7f * beat;
            const Vec root{0.3f * side, 0.0f, 0.0f};
            const Vec tip{1.6f * side, tipY, -0.1f};
            const Vec back{0.9f * side, tipY * 0.5f, -0.6f};
            const Vec front{0.9f * side, tipY * 0.6f, 0.4f};
            s.Triangle(root, front, tip, Wing, {0.9f * side, tipY - 1.0f, 0.0f});
            s.Triangle(root, tip, back, Wing, {0.9f * side, tipY - 1.0f, 0.0f});
        }
    });
}

C3dFile KioskBody()
{
    Shape s = NewShape();
    s.Box({-0.7f, 0.0f, -0.5f}, {0.7f, 0.3f, 0.5f}, Stone);
    s.Box({-0.25f, 0.3f, -0.25f}, {0.25f, 2.2f, 0.25f}, Metal);
    s.Box({-0.9f, 2.2f, -0.15f}, {0.9f, 3.4f, 0.15f}, Kiosk);
    return s.Take();
}

// The button on the kiosk's front, swelling and shrinking over its frames.
C3dFile KioskButton()
{
    return KeyFramed(Desk::kButton.frames, [](Shape& s, unsigned frame) {
        const float grow = 0.05f * std::sin(kPi * static_cast<float>(frame - 1) / 7.0f);
        const float half = 0.2f + grow;
        s.Box({-half, 1.7f - half, 0.25f}, {half, 1.7f + half, 0.35f + grow}, Seat);
    });
}


// A rigid body's key frames: the model built once, each frame its vertices turned by
// `turn` degrees about the vertical line through `pivot` and then moved by `shift`.
struct RigidPose {
    float turn = 0.0f;
    Vec shift;
};

C3dFile Rigid(C3dFile model, Vec pivot, unsigned frames, const std::function<RigidPose(unsigned frame)>& pose)
{
    model.version = 4096;
    model.frames.clear();
    for (unsigned frame = 0; frame < frames; ++frame) {
        const RigidPose p = pose(frame == 0 ? 1 : frame);
        const float c = std::cos(p.turn * kPi / 180.0f), s = std::sin(p.turn * kPi / 180.0f);
        std::vector<C3dVertex> moved;
        for (const C3dVertex& v : model.vertices) {
            const float x = v.x - pivot.x, z = v.z - pivot.z;
            moved.push_back({pivot.x + c * x + s * z + p.shift.x, v.y + p.shift.y, pivot.z - s * x + c * z + p.shift.z});
        }
        model.frames.push_back(std::move(moved));
    }
    model.vertices.clear();
    return model;
}

// A path tile 12.5 square: the walkway between two low rock walls.
C3dFile PathBase2()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    s.Box({-6.25f, -0.5f, -6.25f}, {-3.75f, 1.0f, 6.25f}, Stone);
    s.Box({3.75f, -0.5f, -6.25f}, {6.25f, 1.0f, 6.25f}, Stone);
    return s.Take();
}

// The rotating walkway, at heading 0: the path runs along z between rock walls from
// 6.25 down to -18.75; the start platform and the far end are floor, and between them
// the seven blocks lie over a pit, each 2.5 deep, block n centred at 1.25 - 2.5 (n - 1).
constexpr float kWalkNear = 6.25f;
constexpr float kWalkFar = -18.75f;
constexpr float kPitNear = 2.5f;
constexpr float kPitFar = -15.0f;
constexpr float kBlockDepth = 2.5f;
constexpr float kBlockThickness = 0.5f;

C3dFile WalkwayFrame()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, kPitNear}, {3.75f, 0.0f, kWalkNear}, Walkway);
    s.Box({-3.75f, -0.5f, kWalkFar}, {3.75f, 0.0f, kPitFar}, Walkway);
    s.Box({-3.75f, -4.5f, kPitFar}, {3.75f, -4.0f, kPitNear}, Stone);
    s.Box({-6.25f, -4.5f, kWalkFar}, {-3.75f, 1.0f, kWalkNear}, Stone);
    s.Box({3.75f, -4.5f, kWalkFar}, {6.25f, 1.0f, kWalkNear}, Stone);
    return s.Take();
}

// Block `block` (1-7) turning about its long axis: flat at key frame 1, on edge from
// key frame 21 on, so that the pit shows between the turned blocks.
C3dFile WalkwayBlock(int block)
{
    const float centre = 1.25f - kBlockDepth * static_cast<float>(block - 1);
    const float axisY = -kBlockThickness / 2.0f;
    return KeyFramed(Walk::kBlockFrames, [centre, axisY](Shape& s, unsigned frame) {
        const float t = std::fmin(static_cast<float>(frame - 1) / 20.0f, 1.0f);
        const float a = t * kPi / 2.0f, c = std::cos(a), sn = std::sin(a);
        // A corner at (y, z) about the axis, turned by a.
        const auto at = [&](float x, float y, float z) {
            const float dy = y - axisY, dz = z - centre;
            return Vec{x, axisY + c * dy + sn * dz, centre - sn * dy + c * dz};
        };
        const float x0 = -3.7f, x1 = 3.7f, y0 = -kBlockThickness, y1 = 0.0f;
        const float z0 = centre - kBlockDepth / 2.0f + 0.05f, z1 = centre + kBlockDepth / 2.0f - 0.05f;
        const Vec in = at(0.0f, axisY, centre);
        s.Quad(at(x0, y1, z1), at(x1, y1, z1), at(x1, y1, z0), at(x0, y1, z0), Walkway, in);
        s.Quad(at(x0, y0, z0), at(x1, y0, z0), at(x1, y0, z1), at(x0, y0, z1), Door, in);
        s.Quad(at(x0, y0, z1), at(x1, y0, z1), at(x1, y1, z1), at(x0, y1, z1), Door, in);
        s.Quad(at(x1, y0, z0), at(x0, y0, z0), at(x0, y1, z0), at(x1, y1, z0), Door, in);
        s.Quad(at(x0, y0, z0), at(x0, y0, z1), at(x0, y1, z1), at(x0, y1, z0), Metal, in);
        s.Quad(at(x1, y0, z1), at(x1, y0, z0), at(x1, y1, z0), at(x1, y1, z1), Metal, in);
    });
}

// The pairing board's place in its models: drawn 5.75 ahead of the game, the tiles'
// faces stand at -5.12 from it, 10 wide and 5 high over the path.
constexpr float kBoardFace = -10.87f;
constexpr float kBoardHalf = 5.0f;
constexpr float kCell = 1.25f;
constexpr float kTileDepth = 0.4f;
constexpr float kSunk = 6.0f;  // how far below its place a tile waits, and the doors
constexpr std::string_view kFirstPicture = "PairingPic_01.png";

// Rock pillars either side of the board and a lintel over it.
C3dFile PairingFrame()
{
    Shape s = NewShape();
    const float back = kBoardFace - 0.9f, front = kBoardFace + 0.4f;
    s.Box({-6.25f, 0.0f, back}, {-kBoardHalf - 0.1f, 6.4f, front}, Stone);
    s.Box({kBoardHalf + 0.1f, 0.0f, back}, {6.25f, 6.4f, front}, Stone);
    s.Box({-6.25f, 5.15f, back}, {6.25f, 6.4f, front}, Stone);
    return s.Take();
}

// The arch over the entry that the camera looks through during play.
C3dFile PairingArch()
{
    Shape s = NewShape();
    const float back = -7.25f, front = -6.25f;
    s.Box({-6.25f, 0.0f, back}, {-3.9f, 7.0f, front}, Stone);
    s.Box({3.9f, 0.0f, back}, {6.25f, 7.0f, front}, Stone);
    s.Box({-6.25f, 4.6f, back}, {6.25f, 7.0f, front}, Stone);
    return s.Take();
}

// The wall behind the tiles, rising out of the floor over key frames 1 to 31.
C3dFile PairingDoors()
{
    Shape s = NewShape();
    const float back = kBoardFace - kTileDepth - 0.35f;
    s.Box({-kBoardHalf - 0.1f, 0.0f, back}, {-0.02f, 5.15f, back + 0.3f}, Door);
    s.Box({0.02f, 0.0f, back}, {kBoardHalf + 0.1f, 5.15f, back + 0.3f}, Door);
    return Rigid(s.Take(), {}, Pair::kDoors.frames, [](unsigned frame) {
        const float shut = std::fmin(static_cast<float>(frame - 1) / 30.0f, 1.0f);
        return RigidPose{0.0f, {0.0f, -kSunk * (1.0f - shut), 0.0f}};
    });
}

// The poses of a tile by key frame: rising into place closed (1-31, 33-63), opening
// (65-80, 99-114) and closing (82-97, 116-131) by a half turn about its upright axis
// while pulled out a little; open in between an opening and its closing.
RigidPose PiecePose(unsigned frame)
{
    struct Span {
        unsigned from, to;
        int kind;  // 0 rising, 1 opening, 2 closing
    };
    constexpr Span kSpans[] = {{1, 31, 0}, {33, 63, 0}, {65, 80, 1}, {82, 97, 2}, {99, 114, 1}, {116, 131, 2}};
    for (const Span& span : kSpans) {
        if (frame < span.from || frame > span.to)
            continue;
        const float t = static_cast<float>(frame - span.from) / static_cast<float>(span.to - span.from);
        if (span.kind == 0)
            return {180.0f, {0.0f, -kSunk * (1.0f - t), 0.0f}};
        const float open = span.kind == 1 ? t : 1.0f - t;
        return {180.0f * (1.0f - open), {0.0f, 0.0f, 0.6f * std::sin(kPi * open)}};
    }
    if (frame == 81 || frame == 115)
        return {0.0f, {}};
    return {180.0f, {}};  // closed in its place
}

// Column `column`'s tile in the top row. Its picture face (towards +z when open) is
// the first four of its twelve triangles, so the game's picture covers the first
// third of its texture table; its back, top and sides follow. Its picture face has
// whole-picture coordinates, laid from the face's corners.
C3dFile PairingPiece(int column)
{
    const float x0 = -kBoardHalf + kCell * static_cast<float>(column) + 0.05f, x1 = x0 + kCell - 0.1f;
    const float y0 = kBoardHalf - kCell + 0.05f, y1 = kBoardHalf - 0.05f;
    const float zf = kBoardFace, zb = kBoardFace - kTileDepth;
    const float xm = (x0 + x1) / 2.0f;
    const Vec in{xm, (y0 + y1) / 2.0f, (zf + zb) / 2.0f};
    Shape s = NewShape();
    s.Quad({x0, y0, zf}, {xm, y0, zf}, {xm, y1, zf}, {x0, y1, zf}, Seat, in);
    s.Quad({xm, y0, zf}, {x1, y0, zf}, {x1, y1, zf}, {xm, y1, zf}, Seat, in);
    s.Quad({x0, y0, zb}, {x1, y0, zb}, {x1, y1, zb}, {x0, y1, zb}, Door, in);
    s.Quad({x0, y1, zb}, {x1, y1, zb}, {x1, y1, zf}, {x0, y1, zf}, Metal, in);
    s.Quad({x0, y0, zb}, {x0, y1, zb}, {x0, y1, zf}, {x0, y0, zf}, Metal, in);
    s.Quad({x1, y0, zb}, {x1, y1, zb}, {x1, y1, zf}, {x1, y0, zf}, Metal, in);
    C3dFile model = s.Take();
    // The picture face names a texture of its own (the first picture, beside the model's
    // folder), so that it is drawn as a run apart from the tile's body whatever the game
    // points it at.
    model.textureNames.push_back("Images\\" + std::string(kFirstPicture));
    for (size_t f = 0; f < 4; ++f) {
        model.layers[0][f].texture = 1;
        const C3dFace& face = model.faces[f];
        const uint16_t corners[3] = {face.a, face.b, face.c};
        for (int k = 0; k < 3; ++k) {
            const C3dVertex& v = model.vertices[corners[k]];
            model.layers[0][f].uv[2 * k] = (v.x - x0) / (x1 - x0);
            model.layers[0][f].uv[2 * k + 1] = (v.y - y0) / (y1 - y0);
        }
    }
    return Rigid(std::move(model), {xm, 0.0f, (zf + zb) / 2.0f}, Pair::kPieceFrames, PiecePose);
}

// The bat's attacking legs: from hanging straight down (key frame 1) the feet swing
// forward and up over key frames 1 to 40, claws out.
C3dFile BatAttackLegs()
{
    return KeyFramed(Bats::kAttackLegs.frames, [](Shape& s, unsigned frame) {
        const float swing = std::fmin(static_cast<float>(frame - 1) / 39.0f, 1.0f) * kPi / 3.0f;
        const float footY = -0.5f * std::cos(swing), footZ = 0.5f * std::sin(swing);
        for (float side : {-1.0f, 1.0f}) {
            const float x = 0.15f * side;
            s.Box({x - 0.05f, -0.25f, -0.05f}, {x + 0.05f, 0.0f, 0.05f}, Metal);
            s.Box({x - 0.05f, footY - 0.05f, footZ * 0.5f - 0.05f}, {x + 0.05f, -0.2f, footZ * 0.5f + 0.05f}, Metal);
            s.Box({x - 0.08f, footY - 0.08f, footZ - 0.08f}, {x + 0.08f, footY, footZ + 0.08f}, Seat);
        }
    });
}

// The crossbow's stone pedestal and the post the frame turns on.
C3dFile CrossbowBase()
{
    Shape s = NewShape();
    s.Box({-0.8f, 0.0f, -0.8f}, {0.8f, 0.8f, 0.8f}, Stone);
    s.Box({-0.2f, 0.8f, -0.2f}, {0.2f, 1.0f, 0.2f}, Metal);
    return s.Take();
}

// The frame that turns with the aim: a cradle and two cheeks about the bow's pivot.
C3dFile CrossbowFrame()
{
    Shape s = NewShape();
    s.Box({-0.45f, 0.95f, -0.4f}, {0.45f, 1.05f, 2.0f}, Metal);
    for (float side : {-1.0f, 1.0f})
        s.Box({0.3f * side - 0.06f, 1.05f, 1.3f}, {0.3f * side + 0.06f, 1.35f, 1.95f}, Metal);
    return s.Take();
}

// The spear in flight, about its middle along z.
C3dFile CrossbowSpear()
{
    Shape s = NewShape();
    s.Box({-0.04f, -0.04f, -1.5f}, {0.04f, 0.04f, 1.6f}, Door);
    s.Box({-0.1f, -0.1f, -1.8f}, {0.1f, 0.1f, -1.5f}, Metal);
    return s.Take();
}

// The stock the spear lies in, from the pivot forward (toward -z).
C3dFile CrossbowHolder()
{
    Shape s = NewShape();
    s.Box({-0.12f, -0.12f, -3.6f}, {0.12f, 0.04f, 0.3f}, Door);
    s.Box({-0.18f, -0.3f, 0.0f}, {0.18f, 0.04f, 0.4f}, Door);
    return s.Take();
}

// The bow's limbs at the stock's front: relaxed just after a shot (key frame 1) and
// drawn back by key frame 35.
C3dFile CrossbowBow()
{
    return KeyFramed(Bats::kBow.frames, [](Shape& s, unsigned frame) {
        const float drawn = std::fmin(static_cast<float>(frame - 1) / 34.0f, 1.0f);
        const float tipZ = -3.2f + 0.5f * drawn;
        for (float side : {-1.0f, 1.0f}) {
            const Vec root{0.1f * side, 0.0f, -3.5f}, tip{1.3f * side, 0.0f, tipZ};
            const Vec up{0.0f, 0.08f, 0.0f};
            const Vec in{0.7f * side, -1.0f, -3.3f};
            s.Quad({root.x, root.y - up.y, root.z - 0.1f}, {tip.x, tip.y - up.y, tip.z - 0.1f},
                   {tip.x, tip.y + up.y, tip.z - 0.1f}, {root.x, root.y + up.y, root.z - 0.1f}, Metal, in);
            s.Quad({root.x, root.y + up.y, root.z - 0.1f}, {tip.x, tip.y + up.y, tip.z - 0.1f},
                   {tip.x, tip.y + up.y, tip.z + 0.1f}, {root.x, root.y + up.y, root.z + 0.1f}, Metal, in);
        }
    });
}

// The spear lying in the stock; it slides forward off the bow over key frames 1 to 6.
C3dFile CrossbowBowSpear()
{
    return KeyFramed(Bats::kBowSpear.frames, [](Shape& s, unsigned frame) {
        const float out = std::fmin(static_cast<float>(frame - 1) / 5.0f, 1.0f) * 0.6f;
        s.Box({-0.04f, 0.04f, -3.9f - out}, {0.04f, 0.12f, -0.6f - out}, Door);
        s.Box({-0.1f, 0.02f, -4.2f - out}, {0.1f, 0.14f, -3.9f - out}, Metal);
    });
}

// The hammer puzzle's gantry: a post at each corner of the path tile holding two side
// rails at the hammers' height, and beside the walkway the four buttons' stands (a
// pedestal up to the button, a lamp post up to its glow).
C3dFile HammerGantry()
{
    Shape s = NewShape();
    for (const float side : {-1.0f, 1.0f}) {
        const float inner = 4.35f * side, outer = 4.65f * side;
        const float low = std::fmin(inner, outer), high = std::fmax(inner, outer);
        for (const float z : {-5.5f, 5.2f})
            s.Box({low, 0.0f, z}, {high, 5.8f, z + 0.3f}, Metal);
        s.Box({low, 5.8f, -5.5f}, {high, 6.1f, 5.5f}, Metal);
        for (const float z : {-1.55f, 1.575f}) {
            const float stand = 3.75f * side, back = 4.8f * side;
            s.Box({std::fmin(stand, back), 0.0f, z - 0.45f}, {std::fmax(stand, back), 0.75f, z + 0.45f}, Stone);
            s.Box({std::fmin(inner, back), 0.75f, z - 0.35f}, {std::fmax(inner, back), 1.35f, z + 0.35f}, Stone);
            s.Box({low, 1.35f, z - 0.4f}, {high, 4.3f, z - 0.2f}, Metal);
        }
    }
    return s.Take();
}

// The beam the three hammers hang from (pivots at y 5, z 3, 0 and -3), with its cross
// pieces to the gantry's rails.
C3dFile HammerBeam()
{
    Shape s = NewShape();
    s.Box({-0.3f, 5.0f, -4.4f}, {0.3f, 5.5f, 4.4f}, Door);
    for (const float z : {-4.4f, 4.1f})
        s.Box({-4.35f, 5.5f, z}, {4.35f, 5.8f, z + 0.3f}, Metal);
    for (const float z : {-3.0f, 0.0f, 3.0f})
        s.Box({-0.4f, 4.7f, z - 0.4f}, {0.4f, 5.3f, z + 0.4f}, Metal);
    return s.Take();
}

// A button facing +x from its stand: a square cap that sinks in and comes back out over
// key frames 1 to 16, drawn in its button's colour.
C3dFile HammerButton()
{
    return KeyFramed(Ham::kButtonFrames, [](Shape& s, unsigned frame) {
        const float depth = 0.12f * std::sin(kPi * static_cast<float>(std::min(frame, 16u) - 1) / 15.0f);
        s.Box({-0.15f - depth, -0.3f, -0.3f}, {0.15f - depth, 0.3f, 0.3f}, Seat);
    });
}
}  // namespace

Shape MiniGameShapes::NewShape()
{
    return Shape(kAtlas, kBands);
}

// Frame 0 (never shown) is frame 1's pose. Every pose adds the same faces in the same
// order, so one face list serves them all.
C3dFile MiniGameShapes::KeyFramed(unsigned frames, const std::function<void(Shape&, unsigned frame)>& pose)
{
    Shape first = NewShape();
    pose(first, 1);
    C3dFile model = first.Take();
    model.version = 4096;
    model.frames.clear();
    for (unsigned frame = 0; frame < frames; ++frame) {
        Shape one = NewShape();
        pose(one, frame == 0 ? 1 : frame);
        model.frames.push_back(one.Take().vertices);
    }
    model.vertices.clear();
    return model;
}

std::optional<C3dFile> MiniGameShapes::Named(std::string_view name)
{
    if (name == Seq::kBody.file)
        return MachineBody();
    if (name == Seq::kDoor.file)
        return MachineDoor();
    if (name == Seq::kBatBody.file)
        return BatBody();
    if (name == Seq::kBatHead.file)
        return BatHead();
    if (name == Seq::kBatLegs.file)
        return BatLegs();
    if (name == Seq::kBatWings.file)
        return BatWings();
    if (name == Desk::kBody.file)
        return KioskBody();
    if (name == Desk::kButton.file)
        return KioskButton();
    if (name == Pair::kBase1.file)
        return PathBase2();
    if (name == Pair::kFront1.file)
        return PairingFrame();
    if (name == Pair::kFront2.file)
        return PairingArch();
    if (name == Pair::kDoors.file)
        return PairingDoors();
    if (name == Bats::kAttackLegs.file)
        return BatAttackLegs();
    if (name == Bats::kBase.file)
        return CrossbowBase();
    if (name == Bats::kFrame.file)
        return CrossbowFrame();
    if (name == Bats::kSpear.file)
        return CrossbowSpear();
    if (name == Bats::kHolder.file)
        return CrossbowHolder();
    if (name == Bats::kBow.file)
        return CrossbowBow();
    if (name == Bats::kBowSpear.file)
        return CrossbowBowSpear();
    if (name == Walk::kFrame.file)
        return WalkwayFrame();
    for (int block = 1; block <= static_cast<int>(Walk::kBlocks.size()); ++block)
        if (name == Walk::kBlocks[static_cast<size_t>(block - 1)].file)
            return WalkwayBlock(block);
    if (name == Ham::kStatic1.file)
        return HammerGantry();
    if (name == Ham::kStatic2.file)
        return HammerBeam();
    if (name == Ham::kButtons[0].file)
        return HammerButton();
    for (int column = 0; column < static_cast<int>(Pair::kPieces.size()); ++column)
        if (name == Pair::kPieces[column].file)
            return PairingPiece(column);
    if (std::optional<C3dFile> brick = BrickBreakdownShapes::Named(name))
        return brick;
    return MovePuzzleShapes::Named(name);
}
