#include "tools/mkc3d/MovePuzzleShapes.h"

#include <cmath>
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
namespace Mp = MiniGameContent::Move;

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kColumns = 6;
constexpr int kRows = 5;
// The grid's origin in the object's frame, and the cells' places in the grid.
constexpr float kGridX = -3.1125f;
constexpr float kGridY = 1.1875f;
constexpr float kGridZ = -1.8f;
constexpr float kColumnX[kColumns] = {0.0f, 1.2375f, 2.4875f, 3.7375f, 4.9875f, 6.225f};
constexpr float kRowY[kRows] = {0.0f, 1.175f, 2.35f, 3.525f, 4.7f};
// Where each piece lies flat once out of the container: x by column, z by row.
constexpr float kFlatZ[kRows] = {1.57f, 0.16f, -1.25f, -2.66f, -4.07f};
constexpr float kFlatY = 5.25f;
constexpr float kHalf = 0.56f;
constexpr float kThick = 0.12f;
constexpr std::string_view kPicture = "Images\\MovePuzzle_Demo.png";

float Progress(unsigned frame, unsigned from, unsigned to)
{
    if (frame <= from)
        return 0.0f;
    if (frame >= to)
        return 1.0f;
    return static_cast<float>(frame - from) / static_cast<float>(to - from);
}

// The path with the picture's frame: posts, lintel and sill about the grid (open
// behind, so that the road goes on through it once the pieces have gone).
C3dFile Static()
{
    Shape s = NewShape();
    s.Box({-3.75f, -0.5f, -6.25f}, {3.75f, 0.0f, 6.25f}, Walkway);
    s.Box({-6.25f, -0.5f, -6.25f}, {-3.75f, 1.0f, 6.25f}, Stone);
    s.Box({3.75f, -0.5f, -6.25f}, {6.25f, 1.0f, 6.25f}, Stone);
    const float back = kGridZ - 0.6f, front = kGridZ - 0.1f;
    s.Box({-4.4f, 0.0f, back}, {-3.75f, 8.3f, front + 0.3f}, Stone);
    s.Box({3.75f, 0.0f, back}, {4.4f, 8.3f, front + 0.3f}, Stone);
    s.Box({-4.4f, 7.7f, back}, {4.4f, 8.3f, front + 0.3f}, Stone);
    s.Box({-3.75f, 0.0f, back}, {3.75f, 0.55f, front + 0.3f}, Stone);
    return s.Take();
}

// The container before the frame, sunk to the path: its lid slides aside over key
// frames 1 to 22 and stays open to 52.
C3dFile Container()
{
    return KeyFramed(Mp::kContainer.frames, [](Shape& s, unsigned frame) {
        s.Box({-3.6f, -0.45f, 0.2f}, {-3.4f, 0.3f, 2.2f}, Metal);
        s.Box({3.4f, -0.45f, 0.2f}, {3.6f, 0.3f, 2.2f}, Metal);
        s.Box({-3.4f, -0.45f, 0.2f}, {3.4f, 0.3f, 0.4f}, Metal);
        s.Box({-3.4f, -0.45f, 2.0f}, {3.4f, 0.3f, 2.2f}, Metal);
        const float open = Progress(frame, 1, 22) * 7.0f;
        s.Box({-3.6f + open, 0.3f, 0.2f}, {3.6f + open, 0.4f, 2.2f}, Seat);
    });
}

// Piece `piece` (0-29) as a plate centred on `centre`, tipped back by `tip` degrees
// (0 stands in the frame facing +z, 90 lies face up): its four edges (faces 0 to 7),
// its picture face (8 and 9), its back (10 and 11).
C3dFile Piece(int piece, Vec centre, float tip)
{
    const int column = piece % kColumns, row = piece / kColumns;
    const float c = std::cos(tip * kPi / 180.0f), sn = std::sin(tip * kPi / 180.0f);
    // (a, b) across and up the plate, d out of its face.
    const auto at = [&](float a, float b, float d) {
        return Vec{centre.x + a, centre.y + b * c - d * sn, centre.z + b * sn + d * c};
    };
    const Vec in = centre;
    Shape s = NewShape();
    const float h = kHalf, t = kThick;
    s.Quad(at(-h, -h, 0), at(h, -h, 0), at(h, -h, -t), at(-h, -h, -t), Stone, in);
    s.Quad(at(h, -h, 0), at(h, h, 0), at(h, h, -t), at(h, -h, -t), Stone, in);
    s.Quad(at(h, h, 0), at(-h, h, 0), at(-h, h, -t), at(h, h, -t), Stone, in);
    s.Quad(at(-h, h, 0), at(-h, -h, 0), at(-h, -h, -t), at(-h, h, -t), Stone, in);
    C3dFile model = s.Take();
    model.textureNames.push_back(std::string(kPicture));
    // The picture's part: the game shows the picture's top row at v = 1, the grid's
    // top row is row 4.
    const float u0 = static_cast<float>(column) / kColumns, v0 = static_cast<float>(row) / kRows;
    const float du = 1.0f / kColumns, dv = 1.0f / kRows;
    const float corners[2][6] = {{0, 0, 1, 0, 1, 1}, {1, 1, 0, 1, 0, 0}};
    for (const auto& face : corners) {
        const uint16_t first = static_cast<uint16_t>(model.vertices.size());
        C3dFaceTexture texture{1, 0, {}};
        for (int k = 0; k < 3; ++k) {
            const float a = face[2 * k], b = face[2 * k + 1];
            const Vec p = at(-h + 2 * h * a, -h + 2 * h * b, 0.0f);
            model.vertices.push_back({p.x, p.y, p.z});
            texture.uv[2 * k] = u0 + du * a;
            texture.uv[2 * k + 1] = v0 + dv * b;
        }
        model.faces.push_back({first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2)});
        model.layers[0].push_back(texture);
    }
    Shape back = NewShape();
    back.Quad(at(-h, -h, -t), at(h, -h, -t), at(h, h, -t), at(-h, h, -t), Door, in);
    C3dFile rear = back.Take();
    const uint16_t base = static_cast<uint16_t>(model.vertices.size());
    for (const C3dVertex& v : rear.vertices)
        model.vertices.push_back(v);
    for (size_t f = 0; f < rear.faces.size(); ++f) {
        const C3dFace& face = rear.faces[f];
        model.faces.push_back({static_cast<uint16_t>(base + face.a), static_cast<uint16_t>(base + face.b),
                               static_cast<uint16_t>(base + face.c)});
        model.layers[0].push_back(rear.layers[0][f]);
    }
    return model;
}

// The piece's flight: from the container (1) up in an arc to lie flat above the path
// (29), then standing up into its home cell (60).
C3dFile FlyingPiece(int piece)
{
    const int column = piece % kColumns, row = piece / kColumns;
    const Vec home{kGridX + kColumnX[column], kGridY + kRowY[row], kGridZ};
    const Vec flat{home.x, kFlatY, kFlatZ[row]};
    const Vec box{home.x * 0.9f, 0.0f, 1.2f};
    const auto pose = [&](unsigned frame) {
        if (frame <= 29) {
            const float t = Progress(frame, 1, 29);
            const float arc = 2.0f * std::sin(kPi * t);
            return Piece(piece, {box.x + (flat.x - box.x) * t, box.y + (flat.y - box.y) * t + arc,
                                 box.z + (flat.z - box.z) * t}, 90.0f);
        }
        const float t = Progress(frame, 29, 60);
        return Piece(piece, {flat.x + (home.x - flat.x) * t, flat.y + (home.y - flat.y) * t,
                             flat.z + (home.z - flat.z) * t}, 90.0f * (1.0f - t));
    };
    C3dFile model = Piece(piece, home, 0.0f);
    model.version = 4096;
    model.frames.clear();
    for (unsigned frame = 0; frame < Mp::kPieceFrames; ++frame)
        model.frames.push_back(pose(frame == 0 ? 1 : frame).vertices);
    model.vertices.clear();
    return model;
}

}  // namespace

std::optional<C3dFile> MovePuzzleShapes::Named(std::string_view name)
{
    if (name == Mp::kStatic.file)
        return Static();
    if (name == Mp::kContainer.file)
        return Container();
    for (size_t piece = 0; piece < Mp::kPieces.size(); ++piece)
        if (name == Mp::kPieces[piece].file)
            return FlyingPiece(static_cast<int>(piece));
    return std::nullopt;
}
