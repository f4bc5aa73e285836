#include "tools/mkc3d/BrickBreakdownShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "Base/Content/MiniGameContent.h"
#include "tools/mkc3d/MiniGameShapes.h"
#include "tools/mkc3d/ShapeBuilder.h"

namespace {

using namespace MiniGameShapes::Materials;
using MiniGameShapes::KeyFramed;
using MiniGameShapes::NewShape;
namespace Bb = MiniGameContent::Brick;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kStep = 1.25f;            // a column's width
constexpr float kFirstLane = 1.875f;      // column 0's x and lane 0's z, in the machine's frame
constexpr float kBrickHalf = 0.6f;
constexpr float kBrickHeight = 0.6f;
constexpr float kHeldAt = 7.0625f;        // the held brick's foot
constexpr float kBeamAt = 8.1f;           // the big trolley's beam
constexpr float kRail = 2.95f;            // the rails' and posts' x
constexpr std::string_view kFirstFace = "Images\\BrickPiece_Black-Blue.png";

// How far a move of key frames from..to has gone at `frame`: 0 before, 1 after.
float Progress(unsigned frame, unsigned from, unsigned to)
{
    if (frame <= from)
        return 0.0f;
    if (frame >= to)
        return 1.0f;
    return static_cast<float>(frame - from) / static_cast<float>(to - from);
}

bool Within(unsigned frame, unsigned from, unsigned to)
{
    return frame >= from && frame <= to;
}

Vec Turned(Vec p, Vec pivot, float degrees)
{
    const float c = std::cos(degrees * kPi / 180.0f), s = std::sin(degrees * kPi / 180.0f);
    const float x = p.x - pivot.x, z = p.z - pivot.z;
    return {pivot.x + c * x + s * z, p.y, pivot.z - s * x + c * z};
}

// A box turned about the vertical through `pivot`.
void TurnedBox(Shape& s, Vec min, Vec max, Vec pivot, float degrees, int material)
{
    Vec c[8];
    for (int k = 0; k < 8; ++k)
        c[k] = Turned({(k & 1) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 4) ? max.z : min.z}, pivot, degrees);
    const Vec in = Turned({(min.x + max.x) / 2, (min.y + max.y) / 2, (min.z + max.z) / 2}, pivot, degrees);
    static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                         {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
    for (const auto& side : kSides)
        s.Quad(c[side[0]], c[side[1]], c[side[2]], c[side[3]], material, in);
}

// A brick standing on (x, y, z), turned by `degrees`: its four sides (faces 0 to 7),
// then its top (faces 8 and 9, the kind's picture, corners in the order the game's
// rotation table lays: (0,0) (1,0) (1,1), (1,1) (0,1) (0,0)), then its foot.
C3dFile Brick(Vec at, float degrees)
{
    const float h = kBrickHalf, top = at.y + kBrickHeight;
    const auto corner = [&](float u, float v, float y) {
        return Turned({at.x - h + 2 * h * u, y, at.z + h - 2 * h * v}, at, degrees);
    };
    const Vec in{at.x, at.y + kBrickHeight / 2, at.z};
    Shape s = NewShape();
    s.Quad(corner(0, 0, at.y), corner(1, 0, at.y), corner(1, 0, top), corner(0, 0, top), Metal, in);
    s.Quad(corner(1, 0, at.y), corner(1, 1, at.y), corner(1, 1, top), corner(1, 0, top), Metal, in);
    s.Quad(corner(1, 1, at.y), corner(0, 1, at.y), corner(0, 1, top), corner(1, 1, top), Metal, in);
    s.Quad(corner(0, 1, at.y), corner(0, 0, at.y), corner(0, 0, top), corner(0, 1, top), Metal, in);
    C3dFile model = s.Take();
    model.textureNames.push_back(std::string(kFirstFace));
    const float uv[2][6] = {{0, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 0}};
    for (const auto& face : uv) {
        const uint16_t first = static_cast<uint16_t>(model.vertices.size());
        for (int k = 0; k < 3; ++k) {
            const Vec p = corner(face[2 * k], face[2 * k + 1], top);
            model.vertices.push_back({p.x, p.y, p.z});
        }
        model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        C3dFaceTexture texture{1, 0, {}};
        std::copy(face, face + 6, texture.uv.begin());
        model.layers[0].push_back(texture);
    }
    Shape foot = NewShape();
    foot.Quad(corner(0, 0, at.y), corner(1, 0, at.y), corner(1, 1, at.y), corner(0, 1, at.y), Metal, in);
    C3dFile under = foot.Take();
    const uint16_t base = static_cast<uint16_t>(model.vertices.size());
    for (const C3dVertex& v : under.vertices)
        model.vertices.push_back(v);
    for (size_t f = 0; f < under.faces.size(); ++f) {
        const C3dFace& face = under.faces[f];
        model.faces.push_back({static_cast<uint16_t>(base + face.a), static_cast<uint16_t>(base + face.b),
                               static_cast<uint16_t>(base + face.c)});
        model.layers[0].push_back(under.layers[0][f]);
    }
    return model;
}

// Half of the first tile: the walkway from the middle to the entry, its walls, and the
// broken stones at the entry's edge (drawn again turned about for the other half).
C3dFile BrokenEntry()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, 0.0f}, {3.75f, 0.0f, 6.25f}, Walkway);
    s.Box({-6.25f, -0.5f, 0.0f}, {-3.75f, 1.0f, 6.25f}, Stone);
    s.Box({3.75f, -0.5f, 0.0f}, {6.25f, 1.0f, 6.25f}, Stone);
    Dice dice(7);
    for (int k = 0; k < 6; ++k) {
        const float x = -3.4f + 1.3f * static_cast<float>(k) + dice.Next(-0.2f, 0.2f);
        const float size = dice.Next(0.25f, 0.45f);
        s.Box({x - size, 0.0f, 5.6f - size}, {x + size, size * 0.8f, 5.6f + size * 0.3f}, Stone);
    }
    return s.Take();
}

// The drawbridge's posts and lintel at the entry.
C3dFile BridgeFrame()
{
    Shape s = NewShape();
    s.Box({-4.4f, 0.0f, 5.7f}, {-3.8f, 5.6f, 6.3f}, Stone);
    s.Box({3.8f, 0.0f, 5.7f}, {4.4f, 5.6f, 6.3f}, Stone);
    s.Box({-4.4f, 5.6f, 5.7f}, {4.4f, 6.2f, 6.3f}, Stone);
    return s.Take();
}

// The bridge, hinged at the entry's foot: lying out over the path beyond (key frame 1)
// and standing up to shut the entry by key frame 40.
C3dFile Bridge()
{
    return KeyFramed(Bb::kBridge.frames, [](Shape& s, unsigned frame) {
        const float up = Progress(frame, 1, 40) * kPi / 2.0f;
        const float c = std::cos(up), sn = std::sin(up);
        const auto at = [&](float x, float along, float thick) {
            // `along` from the hinge outward, `thick` across the plank.
            return Vec{x, along * sn + thick * c, 6.25f + along * c - thick * sn};
        };
        Vec k[8];
        for (int i = 0; i < 8; ++i)
            k[i] = at((i & 1) ? 3.75f : -3.75f, (i & 2) ? 5.0f : 0.0f, (i & 4) ? 0.25f : 0.0f);
        const Vec in = at(0.0f, 2.5f, 0.125f);
        static constexpr int kSides[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 2, 6, 4},
                                             {1, 3, 7, 5}, {2, 3, 7, 6}, {0, 1, 5, 4}};
        for (const auto& side : kSides)
            s.Quad(k[side[0]], k[side[1]], k[side[2]], k[side[3]], Door, in);
    });
}

// The machine, in its own frame (drawn 12.5 beyond the position): four posts, the rails
// the big trolley runs on, and the plate under the board.
C3dFile Machine()
{
    Shape s = NewShape();
    for (float x : {-kRail, kRail})
        for (float z : {-kRail, kRail})
            s.Box({x - 0.2f, 0.0f, z - 0.2f}, {x + 0.2f, kBeamAt + 0.4f, z + 0.2f}, Metal);
    for (float x : {-kRail, kRail})
        s.Box({x - 0.15f, kBeamAt + 0.4f, -kRail - 0.2f}, {x + 0.15f, kBeamAt + 0.6f, kRail + 0.2f}, Seat);
    s.Box({-2.6f, -0.05f, -2.6f}, {2.6f, 0.0f, 2.6f}, Stone);
    return s.Take();
}

// The big trolley: a beam across the board over lane 0, one lane on (toward -z) over
// key frames 2 to 12.
C3dFile BigTrolley()
{
    return KeyFramed(Bb::kBigTrolley.frames, [](Shape& s, unsigned frame) {
        const float dz = Within(frame, 2, 12) ? -kStep * Progress(frame, 2, 12) : 0.0f;
        s.SetOffset({0.0f, 0.0f, dz});
        s.Box({-kRail, kBeamAt, kFirstLane - 0.3f}, {kRail, kBeamAt + 0.4f, kFirstLane + 0.3f}, Door);
    });
}

// The small trolley on the beam over column 0: one column on (toward -x) over key
// frames 2 to 12, one lane on with the beam over 16 to 26.
C3dFile SmallTrolley()
{
    return KeyFramed(Bb::kSmallTrolley.frames, [](Shape& s, unsigned frame) {
        const float dx = Within(frame, 2, 12) ? -kStep * Progress(frame, 2, 12) : 0.0f;
        const float dz = Within(frame, 16, 26) ? -kStep * Progress(frame, 16, 26) : 0.0f;
        s.SetOffset({dx, 0.0f, dz});
        s.Box({kFirstLane - 0.45f, kBeamAt + 0.4f, kFirstLane - 0.45f},
              {kFirstLane + 0.45f, kBeamAt + 0.7f, kFirstLane + 0.45f}, Seat);
    });
}

// The holder under the small trolley: a rod and two jaws about the held brick. It turns
// a quarter (2 to 12), opens its jaws (26 to 31), moves a column (46 to 56) or a lane
// (60 to 70) on.
C3dFile Holder()
{
    return KeyFramed(Bb::kHolder.frames, [](Shape& s, unsigned frame) {
        const float turn = Within(frame, 2, 12) ? -90.0f * Progress(frame, 2, 12) : 0.0f;
        const float open = Within(frame, 26, 31) ? 0.35f * Progress(frame, 26, 31) : 0.0f;
        const float dx = Within(frame, 46, 56) ? -kStep * Progress(frame, 46, 56) : 0.0f;
        const float dz = Within(frame, 60, 70) ? -kStep * Progress(frame, 60, 70) : 0.0f;
        const Vec pivot{kFirstLane, 0.0f, kFirstLane};
        s.SetOffset({dx, 0.0f, dz});
        TurnedBox(s, {kFirstLane - 0.08f, kHeldAt + 0.7f, kFirstLane - 0.08f},
                  {kFirstLane + 0.08f, kBeamAt, kFirstLane + 0.08f}, pivot, turn, Metal);
        for (float side : {-1.0f, 1.0f}) {
            const float x = kFirstLane + side * (kBrickHalf + 0.1f + open);
            TurnedBox(s, {x - 0.08f, kHeldAt + 0.1f, kFirstLane - 0.3f}, {x + 0.08f, kHeldAt + 0.75f, kFirstLane + 0.3f},
                      pivot, turn, Metal);
        }
        TurnedBox(s, {kFirstLane - kBrickHalf - 0.2f - open, kHeldAt + 0.7f, kFirstLane - 0.1f},
                  {kFirstLane + kBrickHalf + 0.2f + open, kHeldAt + 0.8f, kFirstLane + 0.1f}, pivot, turn, Metal);
    });
}

// The held brick in the holder: a quarter turn (2 to 12), a column (26 to 36) or a lane
// (40 to 50) on.
C3dFile HeldBrick()
{
    C3dFile model = Brick({kFirstLane, kHeldAt, kFirstLane}, 0.0f);
    model.version = 4096;
    model.frames.clear();
    for (unsigned frame = 0; frame < Bb::kHeld.frames; ++frame) {
        const unsigned f = frame == 0 ? 1 : frame;
        const float turn = Within(f, 2, 12) ? -90.0f * Progress(f, 2, 12) : 0.0f;
        const float dx = Within(f, 26, 36) ? -kStep * Progress(f, 26, 36) : 0.0f;
        const float dz = Within(f, 40, 50) ? -kStep * Progress(f, 40, 50) : 0.0f;
        model.frames.push_back(Brick({kFirstLane + dx, kHeldAt, kFirstLane + dz}, turn).vertices);
    }
    model.vertices.clear();
    return model;
}

}  // namespace

std::optional<C3dFile> BrickBreakdownShapes::Named(std::string_view name)
{
    if (name == Bb::kEntry.file)
        return BrokenEntry();
    if (name == Bb::kBridgeFrame.file)
        return BridgeFrame();
    if (name == Bb::kBridge.file)
        return Bridge();
    if (name == Bb::kMachine.file)
        return Machine();
    if (name == Bb::kBigTrolley.file)
        return BigTrolley();
    if (name == Bb::kSmallTrolley.file)
        return SmallTrolley();
    if (name == Bb::kHolder.file)
        return Holder();
    if (name == Bb::kHeld.file)
        return HeldBrick();
    if (name == Bb::kBrick.file)
        return Brick({0.0f, 0.0f, 0.0f}, 0.0f);
    return std::nullopt;
}
